#pragma once

#include "persistence/ExpeditionData.h"
#include "persistence/records/ExpeditionSaveData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class ExpeditionShipIcon;

// A row of the Completed tab: one finished run with what it brought and the button that claims it.
class CompletedExpedition : public platform::Component {
public:
    int saveId = 0;  // the run's id
    platform::Ref<platform::ui::Text> titleText;
    platform::Ref<platform::GameObject> rewardContainer;
    platform::Ref<platform::ui::Button> claim;
    platform::Ref<platform::ui::Text> claimText;
    platform::Ref<platform::ui::Image> claimImage;
    platform::Template<ExpeditionShipIcon> iconTemplate;

    // `data` is null when the definition left the table.
    void InitCompletedExpedition(const ExpeditionSaveData& run, const ExpeditionData* data);
    void ClaimClick();
    void Remove();

private:
    void AddIcon(const std::string& name, const std::string& text);
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
