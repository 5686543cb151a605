#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// The language button: shows the language in its own name and goes on to the next one when tapped.
class LanguageSelector : public platform::Component {
public:
    platform::Ref<platform::ui::Text> label;

    void Click();
    void Update() override;

private:
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
