#pragma once

#include <vector>

#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The station's core. Its body grows with the module level and an antenna goes up at each
// communications threshold.
class CommandCenter : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> modules;  // 3 bodies
    std::vector<platform::Ref<platform::GameObject>> comms;    // 4 antennas

    // The body for a module level: 0 below 5, 1 from 5 to 11, 2 from 12.
    static int BodyIndex(int moduleLevel);
    // How many antennas a rounded communications level raises.
    static int AntennaCount(int communicationsLevel);

    void ShowBody();
    // Antennas only ever go up here.
    void ShowAntennas();

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
