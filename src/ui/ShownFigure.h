#pragma once

#include <optional>
#include <utility>

#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// What a text showing a figure was last written from, with the language it was written in, so a panel
// that runs every frame formats the text again only when the figure or the language has changed.
template <typename Figure>
class ShownFigure {
public:
    // Whether a text showing `figure` must be written again; remembers `figure` as shown when it must.
    bool Changes(const Figure& figure) {
        const int revision = LocalizationSystem::revision;
        if (shown_ && shown_->first == figure && shown_->second == revision) return false;
        shown_.emplace(figure, revision);
        return true;
    }
    // Notes a text written elsewhere from `figure`, in the language of now.
    void Remember(const Figure& figure) { shown_.emplace(figure, LocalizationSystem::revision); }

private:
    std::optional<std::pair<Figure, int>> shown_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
