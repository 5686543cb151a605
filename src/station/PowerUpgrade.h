/*
 * Sets up the shared module panel for the power module by fixing its type at construction.
 */
#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The power module's panel.
class PowerUpgrade : public StationModuleBase {
public:
    PowerUpgrade() { moduleType = StationModuleTypes::PowerModule; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
