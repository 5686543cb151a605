/*
 * Turns the save's research topics into cards: one pass destroys the cards of the last build, the
 * next makes a card for each topic under the panel of its category and fills it in. The held list
 * links one build to the next, as it names what the next must destroy.
 */
#include "research/TechResearch.h"

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/ResearchEnums.h"
#include "platform/core/Engine.h"
#include "platform/io/Debug.h"
#include "research/ResearchItemDisplay.h"

namespace com::Kelmora::Farholm::Scripts::Research {

platform::GameObject* TechResearch::PanelFor(int category) const {
    switch (static_cast<ResearchCategories>(category)) {
        case ResearchCategories::Module:
            return modulePanel.get();
        case ResearchCategories::Drone:
            return dronePanel.get();
        default:
            return generalPanel.get();
    }
}

void TechResearch::InitResearch() {
    // The old cards go before the checks below, so without a save, a topic list or a template the
    // tabs end up empty.
    for (const auto& card : cards_)
        if (card) platform::Destroy(card->gameObject());
    cards_.clear();
    if (!SaveSystem::data || !SaveSystem::data->researchItems || !researchItemTemplate) return;
    for (const ResearchItem& topic : *SaveSystem::data->researchItems) {
        // A category of 3 or -1 is logged, not dropped: PanelFor matches no case and returns the
        // general panel.
        if (topic.Category < 0 || topic.Category > static_cast<int>(ResearchCategories::Drone))
            platform::Debug::Log("Research topic " + std::to_string(topic.Index) + " has category " +
                                 std::to_string(topic.Category) + "; shown with the general ones");
        platform::GameObject* panel = PanelFor(topic.Category);
        if (!panel) continue;
        ResearchItemDisplay* card = platform::Instantiate(researchItemTemplate, panel);
        if (!card) continue;
        card->InitItem(topic);
        cards_.emplace_back(card);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Research
