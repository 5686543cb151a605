/*
 * Fills one row for a run under way and keeps its countdown and finishing price fresh.
 * InitCurrentExpedition copies the end time and the definition's index out of the run, so Update
 * and CompleteNow work without going back to the record. The copied time does not follow later
 * changes to the run; the manager removes the row and builds a new one instead.
 */
#include "expeditions/CurrentExpedition.h"

#include "expeditions/ExpeditionManager.h"
#include "expeditions/ExpeditionShipIcon.h"
#include "persistence/Extensions.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

void CurrentExpedition::InitCurrentExpedition(const ExpeditionSaveData& run, const ExpeditionData* data) {
    index = run.expeditionId;
    completeTime = run.completeTime;
    if (titleText) titleText->text = data ? Localizations::LocalizationSystem::GetLocalisedValue(data->Title) : Localizations::LocalizationSystem::Format("Expedition {0}", std::to_string(run.expeditionId));
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->shipList || !iconTemplate || !shipIconContainer) return;
    for (const Ships::ShipData& record : *station->shipList) {
        // Ships are tied to the run's own id, while the button below works by the definition's
        // index. A ship at home has no id and is passed over.
        if (record.expeditionId != run.id) continue;
        if (ExpeditionShipIcon* icon = platform::Instantiate(iconTemplate, shipIconContainer.get()))
            icon->InitIcon(Ships::ShipTypeName(record.shipType), "");
    }
}

void CurrentExpedition::Update() {
    if (timerText) timerText->text = Extensions::FormatTimeRemaining(completeTime);
    // The price falls as time runs down, so it is worked out again on each update.
    if (completeNowText)
        completeNowText->text = Localizations::LocalizationSystem::Format("Complete Now ({0})", std::to_string(ExpeditionManager::CompleteNowPrice(completeTime)));
}

void CurrentExpedition::CompleteNow() {
    if (ExpeditionManager* manager = ExpeditionManager::instance) manager->CompleteNow(index);
}

void CurrentExpedition::Remove() {
    // Out of the layout at once; the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
