#pragma once

#include <vector>

#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The power module; only its first solar panel is shown.
class PowerModule : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> solarPanels;

    void ShowSolarPanels();

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
