/*
 * Numbers the perk types and quality grades, each value written out so that reordering the lines
 * changes none of them.
 */
#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts::Perks {

enum class PerkType : int32_t {
    SpeedIncrease = 0,
    HoldIncrease = 1,
    EntertainmentIncrease = 2,
    DrillIncrease = 3,
    CraftingSpeedIncrease = 4,
};

enum class PerkQuality : int32_t {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
};

}  // namespace com::Kelmora::Farholm::Scripts::Perks
