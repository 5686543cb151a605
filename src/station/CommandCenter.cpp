/*
 * Shows the command center's body and antennas from stored levels: the module record picks one
 * body, and the station's rounded Communications level sets how many antennas are raised. Start
 * and LevelUp both redraw from that data, so a new level must be stored before LevelUp is called.
 * Damage clicks and repairs go straight to the base class.
 */
#include "station/CommandCenter.h"

#include "persistence/records/StationModuleData.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts {

int CommandCenter::BodyIndex(int moduleLevel) {
    if (moduleLevel < 5) return 0;
    if (moduleLevel < 12) return 1;
    return 2;
}

// Checked from the highest threshold down, so the first match wins: level 13 fails 19 and 14,
// passes 9 and gives 2.
int CommandCenter::AntennaCount(int communicationsLevel) {
    if (communicationsLevel >= 19) return 4;
    if (communicationsLevel >= 14) return 3;
    if (communicationsLevel >= 9) return 2;
    if (communicationsLevel >= 1) return 1;
    return 0;
}

void CommandCenter::ShowBody() {
    const StationModuleData* data = ModuleData();
    // Without a record the level counts as 0, which shows body 0.
    const int shown = BodyIndex(data ? data->moduleLevel : 0);
    for (size_t i = 0; i < modules.size(); ++i) SetShown(modules[i], static_cast<int>(i) == shown);
}

void CommandCenter::ShowAntennas() {
    const SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    const int count = AntennaCount(
        platform::RoundToInt(station->GetStationAttributeLevel(StationAttribyteTypes::Communications)));
    for (size_t i = 0; i < comms.size() && static_cast<int>(i) < count; ++i) SetShown(comms[i], true);
}

void CommandCenter::LevelUp() {
    ShowBody();
    ShowAntennas();
}

void CommandCenter::ClickDamage() { StationModule::ClickDamage(); }
void CommandCenter::ConfirmRepair() { StationModule::ConfirmRepair(); }
void CommandCenter::CancelRepair() { StationModule::CancelRepair(); }

void CommandCenter::Start() {
    ShowBody();
    ShowAntennas();
    InitModule();
}

void CommandCenter::Update() {
    CheckDamage();
    DisplayDamagePanel();
}

}  // namespace com::Kelmora::Farholm::Scripts
