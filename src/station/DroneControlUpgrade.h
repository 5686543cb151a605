#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The drone control module's panel; its picture shows as many arms as the module has.
class DroneControlUpgrade : public StationModuleBase {
public:
    DroneControlUpgrade() { moduleType = StationModuleTypes::DroneControl; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
