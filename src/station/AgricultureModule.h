#pragma once

#include <vector>

#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

// The agriculture hub: grows organic matter every frame.
class AgricultureModule : public StationModule {
public:
    std::vector<platform::Ref<platform::GameObject>> domes;
    // Organic matter per minute before the level and the pens and composters add theirs.
    int baseOrganic = 10;

    // Organic matter per minute at the station's current attribute levels.
    double OrganicPerMinute() const;
    void ShowDomes();

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
