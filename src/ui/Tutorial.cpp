#include "ui/Tutorial.h"

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/core/GameObject.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

bool* Tutorial::FlagOf(Saves::SaveData& data, TutorialTypes type) {
    switch (type) {
        case TutorialTypes::Main:
            return &data.mainTutorial;
        case TutorialTypes::Drones:
            return &data.droneTutorial;
        case TutorialTypes::Crafting:
            return &data.craftingTutorial;
        case TutorialTypes::Map:
            return &data.mapTutorial;
        case TutorialTypes::Construction:
            return &data.constructionTutorial;
        case TutorialTypes::TradeStart:
            return &data.tradeStartTutorial;
        case TutorialTypes::TradePanel:
            return &data.tradePanelTutorial;
        case TutorialTypes::ExpeditionButton:
            return &data.expeditionButtonTutorial;
        case TutorialTypes::ExpeditionPanel:
            return &data.expeditionTutorial;
        case TutorialTypes::SentryPanel:
            return &data.sentryTutorial;
    }
    return nullptr;
}

bool Tutorial::IsPending(TutorialTypes type) {
    if (!SaveSystem::data) return false;
    const bool* flag = FlagOf(*SaveSystem::data, type);
    return flag && *flag;
}

void Tutorial::Start() {
    // Without a save there is nowhere to record that it was seen, and an overlay of a kind we do not
    // know has no flag: neither is shown, rather than shown for ever.
    if (!IsPending(tutorialType)) {
        Remove();
        return;
    }
    index = 0;
    ShowOnly(0);
}

void Tutorial::Describe(Fields& out) const { out.emplace_back("modal", "true"); }

void Tutorial::NextPanel() {
    if (index >= 0 && index < static_cast<int>(panels.size()) && panels[static_cast<size_t>(index)])
        panels[static_cast<size_t>(index)]->SetActive(false);
    ++index;
    if (index >= static_cast<int>(panels.size())) {
        SetAsViewed();
        return;
    }
    ShowOnly(index);
}

void Tutorial::Skip() { SetAsViewed(); }

void Tutorial::SetAsViewed() {
    if (SaveSystem::data)
        if (bool* flag = FlagOf(*SaveSystem::data, tutorialType)) *flag = false;
    // Written with the next save; asking for one now means a phone that dies before any other change
    // does not show the overlay again.
    if (SpaceStation::instance) SpaceStation::instance->dataChanged = true;
    Remove();
}

void Tutorial::Remove() { platform::Destroy(gameObject()); }

void Tutorial::ShowOnly(int shown) {
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == shown);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
