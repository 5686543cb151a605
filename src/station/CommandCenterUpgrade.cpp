/*
 * Sets the command center panel's starting level from its module record, or 0 when there is no
 * record.
 */
#include "station/CommandCenterUpgrade.h"

#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void CommandCenterUpgrade::StartKind() {
    const StationModuleData* data = moduleData();
    level = data ? data->moduleLevel : 0;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
