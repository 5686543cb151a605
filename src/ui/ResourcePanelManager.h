#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The resource bar at the top of the main view: the player's stocks, abbreviated, and for the four raw
// resources a pop-up with the exact amount against the storage limit.
class ResourcePanelManager : public platform::Component {
public:
    platform::Ref<platform::ui::Text> moneyText, mineralText, gasText, starchText, radioactiveText,
        crystalText;
    platform::Ref<platform::ui::Text> mineralDetailText, gasDetailText, starchDetailText,
        radioactiveDetailText;
    // Mineral, gas, organic, radioactive.
    std::array<platform::Ref<platform::GameObject>, 4> detailPanels;
    int lastIndex = -1;

    void Update() override;
    // A second tap on the open pop-up closes it; another one switches to it.
    void ShowDetailPanel(int index);
    void CloseDetailPanel(int index);

private:
    // The figure each text was last formatted from: a text is formatted again only when its own
    // figure may read differently.
    std::array<std::optional<double>, 6> stockShown_;
    std::array<std::optional<double>, 4> detailShown_;
    std::optional<double> limitShown_;
    std::string limitText_;
    int languageRevision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
