/*
 * Shows the module's arms to match its level, at start and again on a level-up, and runs the
 * damage check and panel on every update.
 */
#include "ships/DroneControl.h"

#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts {

void DroneControl::DisplayArm() {
    const StationModuleData* data = ModuleData();
    const int arms = data ? data->moduleLevel / 5 : -1;
    // The cast keeps the comparison signed, so -1 hides every arm; level 12 gives 2 and shows arms
    // 0 to 2.
    for (size_t i = 0; i < droneArms.size(); ++i)
        if (platform::GameObject* arm = droneArms[i].get()) arm->SetActive(arms >= static_cast<int>(i));
}

void DroneControl::LevelUp() { DisplayArm(); }

void DroneControl::Start() {
    DisplayArm();
    InitModule();
}

void DroneControl::Update() {
    CheckDamage();
    DisplayDamagePanel();
}

}  // namespace com::Kelmora::Farholm::Scripts
