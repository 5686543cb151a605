/*
 * Turns the perk enums into fixed English words, which the other perk code uses in sprite paths,
 * in the texts it has localised and in its Describe output.
 */
#include "research/Perk.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

// The words are also parts of sprite paths: SpeedIncrease leads to Icons/SpeedIncreaseIcon.
const char* PerkTypeName(PerkType type) {
    switch (type) {
        case PerkType::SpeedIncrease:
            return "SpeedIncrease";
        case PerkType::HoldIncrease:
            return "HoldIncrease";
        case PerkType::EntertainmentIncrease:
            return "EntertainmentIncrease";
        case PerkType::DrillIncrease:
            return "DrillIncrease";
        case PerkType::CraftingSpeedIncrease:
            return "CraftingSpeedIncrease";
    }
    // Reached only by a value without a case above; callers get an empty string, not null.
    return "";
}

const char* PerkQualityName(PerkQuality quality) {
    switch (quality) {
        case PerkQuality::Common:
            return "Common";
        case PerkQuality::Uncommon:
            return "Uncommon";
        case PerkQuality::Rare:
            return "Rare";
        case PerkQuality::Epic:
            return "Epic";
        case PerkQuality::Legendary:
            return "Legendary";
    }
    return "";
}

}  // namespace com::Kelmora::Farholm::Scripts::Perks
