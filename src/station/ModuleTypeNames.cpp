/*
 * Maps module kinds to their names and tells whether a raw integer lies in the range of known
 * kinds or attributes.
 */
#include "station/ModuleTypeNames.h"

#include "persistence/Extensions.h"

namespace com::Kelmora::Farholm::Scripts {

// ModuleUpgrade puts this string into icon paths and activity entries, so changing one here also
// changes which sprite it loads.
const char* ModuleTypeName(StationModuleTypes type) {
    switch (type) {
        case StationModuleTypes::CommandCenter:
            return "CommandCenter";
        case StationModuleTypes::DroneControl:
            return "DroneControl";
        case StationModuleTypes::Industry:
            return "Industry";
        case StationModuleTypes::PowerModule:
            return "PowerModule";
        case StationModuleTypes::AgricultureHub:
            return "AgricultureHub";
        case StationModuleTypes::Habitation:
            return "Habitation";
        case StationModuleTypes::Drydock:
            return "Drydock";
    }
    return "";
}

std::string ModuleDisplayName(StationModuleTypes type) { return Extensions::Expand(ModuleTypeName(type)); }

// A pure range test: it is right only while CommandCenter has the lowest value, Drydock the
// highest, and none between is unused.
bool IsModuleType(int value) {
    return value >= static_cast<int>(StationModuleTypes::CommandCenter) &&
           value <= static_cast<int>(StationModuleTypes::Drydock);
}

bool IsAttributeType(int value) {
    return value >= static_cast<int>(StationAttribyteTypes::Communications) &&
           value <= static_cast<int>(StationAttribyteTypes::FleetControl);
}

}  // namespace com::Kelmora::Farholm::Scripts
