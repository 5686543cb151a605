/*
 * Binds the shared module panel to the AgricultureHub kind in the constructor, so the kind is set
 * before StartKind runs.
 */
#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The agriculture hub's panel.
class AgricultureUpgrade : public StationModuleBase {
public:
    AgricultureUpgrade() { moduleType = StationModuleTypes::AgricultureHub; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
