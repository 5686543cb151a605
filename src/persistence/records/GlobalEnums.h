#pragma once

#include <cstdint>

// The enumerations the game declares outside its namespace; save files name them without one.

enum class StationModuleTypes : int32_t {
    CommandCenter = 0,
    DroneControl = 1,
    Industry = 2,
    PowerModule = 3,
    AgricultureHub = 4,
    Habitation = 5,
    Drydock = 6,
};

enum class StationAttribyteTypes : int32_t {
    Communications = 0,
    Power = 1,
    Storage = 2,
    Crafting = 3,
    Commerce = 4,
    Entertainment = 5,
    Hotels = 6,
    Restaurants = 7,
    PowerRegulator = 8,
    PowerEfficiency = 9,
    RoboticController = 10,
    Composter = 11,
    LivestockPens = 12,
    Scanning = 13,
    SentryControl = 14,
    Shielding = 15,
    Armor = 16,
    DataAnalysis = 17,
    FleetControl = 18,
};

// Only the shape matters: the one list that could hold construction items stays empty.
enum class ConstructionTypes : int32_t {
    Module = 0,
    Ship = 1,
};

enum class AttributeType : int32_t {
    Mineral = 0,
    Gas = 1,
    Organic = 2,
    Radioactive = 3,
    Blueprint = 4,
    Goldprint = 5,
    Crystal = 6,
    Money = 7,
};

enum class DailyRewardIcon : int32_t {
    Mineral = 0,
    Gas = 1,
    Organic = 2,
    Radioactive = 3,
    Coin = 4,
    Crystal = 5,
};
