#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The drones' home module: its arms, each with four docks, and one look-at point per dock. More arms
// show as the module's level grows (one more every five levels).
class DroneControl : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> droneArms;
    // Parallel lists, one pair per dock in dock order: dock k belongs to arm k / 4.
    std::vector<platform::Ref<platform::GameObject>> shipDockPoints;
    std::vector<platform::Ref<platform::GameObject>> lookatPoints;

    // Shows arm i exactly when the module's level / 5 is at least i; no arm without the module's record.
    void DisplayArm();

    void LevelUp() override;
    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
