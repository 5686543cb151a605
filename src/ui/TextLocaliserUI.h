#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// Sits on a label whose text is a key: shows the key's text in the player's language, and follows the
// language when the player changes it. A text the game wrote over the label since is the game's: it is
// relabelled only when it is itself one of the table's texts (a status looked up in the old language),
// so names, numbers and texts made up of parts stay as the game left them.
class TextLocaliserUI : public platform::Component {
public:
    // The label; the text on the same object when none is set.
    platform::Ref<platform::ui::Text> textfield;

    void Start() override;
    void Update() override;

    const std::string& key() const { return key_; }

private:
    void Relabel(bool fresh);

    std::string key_, lead_;
    // What this component last put on the label.
    std::string shown_;
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
