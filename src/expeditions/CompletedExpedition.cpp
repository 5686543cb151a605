/*
 * Fills one row for a finished run and passes its claim on to ExpeditionManager.
 * InitCompletedExpedition keeps the run's id, sets the title, adds the reward icons through
 * AddIcon and then settles the claim button by how the run ended. ClaimClick hands the kept id to
 * the manager, so the row must be initialised before it can be clicked. The manager decides
 * whether anything is paid, and the row turns to its claimed look only when that succeeds.
 */
#include "expeditions/CompletedExpedition.h"

#include <algorithm>
#include <string>

#include "expeditions/ExpeditionManager.h"
#include "expeditions/ExpeditionShipIcon.h"
#include "fabrication/FabricationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

namespace {

// The member names of the reward kinds, as their icons are named.
std::string AttributeName(AttributeType type) {
    // The order must follow the numeric values of AttributeType, since the value is the index: 4
    // gives "Blueprint". A value outside 0 to 7 comes back as its own number, so 9 gives "9".
    static constexpr const char* kNames[] = {"Mineral",   "Gas",       "Organic", "Radioactive",
                                             "Blueprint", "Goldprint", "Crystal", "Money"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 8 ? kNames[i] : std::to_string(i);
}

}  // namespace

void CompletedExpedition::AddIcon(const std::string& name, const std::string& text) {
    if (!iconTemplate || !rewardContainer) return;
    if (ExpeditionShipIcon* icon = platform::Instantiate(iconTemplate, rewardContainer.get()))
        icon->InitIcon(name, text);
}

void CompletedExpedition::InitCompletedExpedition(const ExpeditionSaveData& run, const ExpeditionData* data) {
    saveId = run.id;
    if (titleText) titleText->text = data ? Localizations::LocalizationSystem::GetLocalisedValue(data->Title) : Localizations::LocalizationSystem::Format("Expedition {0}", std::to_string(run.expeditionId));
    if (run.coins > 0) AddIcon("Coin", std::to_string(run.coins));
    // Items win over resources; an empty item list falls through to the resources.
    if (run.items && !run.items->empty()) {
        Plans::FabricationManager* fabrication = Plans::FabricationManager::instance;
        for (size_t i = 0; i < run.items->size(); ++i) {
            const int id = (*run.items)[i];
            // A count list shorter than the item list shows 0 for the items past its end.
            const int count = run.countList && i < run.countList->size() ? (*run.countList)[i] : 0;
            const Plans::ItemData* item = fabrication ? fabrication->GetCatalogItem(id) : nullptr;
            AddIcon(item ? item->ItemName : std::to_string(id), std::to_string(count));
        }
    } else if (run.resources) {
        for (const Attributes::Attribute& reward : *run.resources)
            AddIcon(AttributeName(reward.attribute), platform::FormatGeneral(reward.value, Localizations::LocalizationSystem::NumberCulture()));
    }
    // Failure is tested first, so a failed run shows as failed whatever its claimed flag says.
    if (run.isFailed) {
        if (claimText) claimText->text = Localizations::LocalizationSystem::GetLocalisedValue("Failed");
        if (claim) claim->interactable = false;
        if (claimImage) claimImage->color = platform::ui::Color::red();
    } else if (run.isClaimed) {
        if (claimText) claimText->text = Localizations::LocalizationSystem::GetLocalisedValue("Claimed");
        if (claim) claim->interactable = false;
    }
}

void CompletedExpedition::ClaimClick() {
    if (AudioManager::instance) AudioManager::instance->Play("Success");
    ExpeditionManager* manager = ExpeditionManager::instance;
    // A run that is already claimed is refused by the manager, so a second click pays nothing.
    if (!manager || !manager->ClaimExpedition(saveId)) return;
    if (claimText) claimText->text = Localizations::LocalizationSystem::GetLocalisedValue("Claimed");
    if (claim) claim->interactable = false;
}

void CompletedExpedition::Remove() {
    // Out of the layout at once; the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
