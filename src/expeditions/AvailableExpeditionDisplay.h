#pragma once

#include "persistence/ExpeditionData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class AvailableExpeditions;

// An entry of the offer list; tapping it opens the definition's details.
class AvailableExpeditionDisplay : public platform::Component {
public:
    int index = 0;  // the definition's Index
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> typeText;
    platform::Ref<AvailableExpeditions> owner;

    void InitExpedition(const ExpeditionData& data);
    void Click();
    void Remove();
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
