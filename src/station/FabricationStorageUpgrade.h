/*
 * Marks a shared module panel as the Industry kind when it is built, before its StartKind override
 * can run.
 */
#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The industrial module's panel.
class FabricationStorageUpgrade : public StationModuleBase {
public:
    FabricationStorageUpgrade() { moduleType = StationModuleTypes::Industry; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
