/*
 * Adds organic matter to the station's stock every frame at a per-minute rate, which is worked out
 * afresh each time so that new levels count at once. Start shows the first dome alone before
 * setting up the module.
 */
#include "station/AgricultureModule.h"

#include "platform/core/Time.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts {

// Level 2 with pens at 2 and composter at 1 gives 20 + 5 + 5 = 30 a minute on top of baseOrganic.
double AgricultureModule::OrganicPerMinute() const {
    const SpaceStation* station = SpaceStation::instance;
    if (!station) return 0;
    const double pens = station->GetStationAttributeLevel(StationAttribyteTypes::LivestockPens);
    const double composter = station->GetStationAttributeLevel(StationAttribyteTypes::Composter);
    return baseOrganic + 10.0 * level + 2.5 * pens + 5.0 * composter;
}

void AgricultureModule::ShowDomes() {
    for (size_t i = 0; i < domes.size(); ++i) SetShown(domes[i], i == 0);
}

void AgricultureModule::LevelUp() { StationModule::LevelUp(); }
void AgricultureModule::ClickDamage() { StationModule::ClickDamage(); }
void AgricultureModule::ConfirmRepair() { StationModule::ConfirmRepair(); }
void AgricultureModule::CancelRepair() { StationModule::CancelRepair(); }

void AgricultureModule::Start() {
    ShowDomes();
    InitModule();
}

void AgricultureModule::Update() {
    DisplayDamagePanel();
    // Scaled by frame time, so the yield does not depend on the frame rate: 30 a minute adds 0.5
    // over one second.
    if (SpaceStation* station = SpaceStation::instance)
        station->SetOrganic(station->Organic() + platform::Time::deltaTime * OrganicPerMinute() / 60.0);
}

}  // namespace com::Kelmora::Farholm::Scripts
