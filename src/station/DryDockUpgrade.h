/*
 * Gives the shared module panel the Drydock kind on construction, ahead of any call to its
 * StartKind override.
 */
#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The drydock's panel.
class DryDockUpgrade : public StationModuleBase {
public:
    DryDockUpgrade() { moduleType = StationModuleTypes::Drydock; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
