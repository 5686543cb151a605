#pragma once

#include "persistence/ExpeditionData.h"
#include "persistence/records/ExpeditionSaveData.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Text;
}

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class ExpeditionShipIcon;

// A row of the Current tab: one running run with its countdown, its ships and the button that
// finishes it for crystals.
class CurrentExpedition : public platform::Component {
public:
    int index = 0;  // the definition's Index
    platform::DateTime completeTime;
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::ui::Text> timerText;
    platform::Ref<platform::ui::Text> completeNowText;
    platform::Ref<platform::GameObject> shipIconContainer;
    platform::Template<ExpeditionShipIcon> iconTemplate;

    // `data` is null when the definition left the table.
    void InitCurrentExpedition(const ExpeditionSaveData& run, const ExpeditionData* data);
    void CompleteNow();
    void Remove();

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
