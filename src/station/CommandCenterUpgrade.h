#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The command center's panel: the kind every station has.
class CommandCenterUpgrade : public StationModuleBase {
public:
    CommandCenterUpgrade() { moduleType = StationModuleTypes::CommandCenter; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
