#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// One module's line in the station panel; tapping it opens the module's upgrade panel.
class StationModuleRow : public platform::Component {
public:
    platform::Ref<platform::ui::Text> nameText, levelText, stateText;
    platform::Ref<platform::ui::Button> button;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
