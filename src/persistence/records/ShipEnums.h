/*
 * Gives ship kinds, sizes, components and weapons fixed 32-bit numbers. ShipData keeps its survey
 * type and four weapon slots as plain ints holding these numbers, so renumbering an enumerator
 * changes what an already stored int means.
 */
#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts::Ships {

enum class ShipType : int32_t {
    Freighter = 0,
    Shuttle = 1,
    Cruise = 2,
    Resource = 3,
    CombatDrone = 4,
    MiningDrone = 5,
    WorkerDrone = 6,
    Sentry = 7,
    Fighter = 8,
    Frigate = 9,
};

enum class ShipSize : int32_t {
    Light = 0,
    Medium = 1,
    Heavy = 2,
};

enum class ShipComponentType : int32_t {
    Propulsion = 0,
    Crafting = 1,
    Scanning = 2,
    MiningEfficiency = 3,
    OreHold = 4,
    WeaponImprovement = 5,
    Armor = 6,
    Shielding = 7,
};

enum class ShipWeaponType : int32_t {
    Autocannon = 0,
    Beams = 1,
    MissilePods = 2,
};

// What a mining drone gathers.
enum class SurveyTypes : int32_t {
    Mineral = 0,
    Gas = 1,
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
