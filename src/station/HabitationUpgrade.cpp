/*
 * Takes the habitation panel's starting level from its module record, falling back to 0 when none
 * is found.
 */
#include "station/HabitationUpgrade.h"

#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void HabitationUpgrade::StartKind() {
    const StationModuleData* data = moduleData();
    level = data ? data->moduleLevel : 0;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
