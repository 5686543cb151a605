#pragma once

#include <cstdint>
#include <string>

#include "persistence/records/PerkEnums.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

// A short-lived boost the station is offered from time to time. Its quality scales both how long it runs
// and how strong it is. Never saved: the schedule starts again with every game.
struct Perk {
    PerkQuality perkQuality = PerkQuality::Common;
    PerkType perkType = PerkType::SpeedIncrease;
    int timeInSeconds = 0;
    std::string description;
    float modifier = 0;
    platform::DateTime nextFireTime;

    int QualityFactor() const { return static_cast<int>(perkQuality) + 1; }
    // Seconds it runs once bought, and its strength.
    double EffectiveDuration() const { return static_cast<double>(timeInSeconds) * QualityFactor(); }
    float EffectiveModifier() const { return modifier * static_cast<float>(QualityFactor()); }
};

// "SpeedIncrease", "Legendary" and so on.
const char* PerkTypeName(PerkType type);
const char* PerkQualityName(PerkQuality quality);

}  // namespace com::Kelmora::Farholm::Scripts::Perks
