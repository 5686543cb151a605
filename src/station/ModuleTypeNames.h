#pragma once

#include <string>

#include "persistence/records/GlobalEnums.h"

namespace com::Kelmora::Farholm::Scripts {

// The kind's enumeration name ("CommandCenter"); empty for a value that is not a module kind.
const char* ModuleTypeName(StationModuleTypes type);
// The name as the player reads it (" Command Center").
std::string ModuleDisplayName(StationModuleTypes type);
bool IsModuleType(int value);
bool IsAttributeType(int value);

}  // namespace com::Kelmora::Farholm::Scripts
