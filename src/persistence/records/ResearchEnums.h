#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts::Research {

// The research topics; the save keeps them by position in this order.
enum class ResearchTypes : int32_t {
    Shielding = 0,
    Sentry = 1,
    SentryMissilePods = 2,
    SentryLasers = 3,
    ModuleArmor = 4,
    FleetControl = 5,
    DataAnalysis = 6,
    IndustrialModule = 7,
    PowerModule = 8,
    AgricultureModule = 9,
    HabitationModule = 10,
    DryDockModule = 11,
};

// The research panel's tabs.
enum class ResearchCategories : int32_t {
    General = 0,
    Module = 1,
    Drone = 2,
};

}  // namespace com::Kelmora::Farholm::Scripts::Research
