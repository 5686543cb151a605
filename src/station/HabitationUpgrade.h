/*
 * Constructs the shared module panel as the Habitation kind, so StartKind already finds the kind
 * set when it runs.
 */
#pragma once

#include "station/StationModuleBase.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The habitation module's panel.
class HabitationUpgrade : public StationModuleBase {
public:
    HabitationUpgrade() { moduleType = StationModuleTypes::Habitation; }

protected:
    void StartKind() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
