#pragma once

#include <optional>

#include "platform/clock/DateTime.h"
#include "traffic/npc/Market.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

struct StarSystemData;

// A neighbouring star system, home of visitors. Nothing in the game fills these in yet; they are kept
// so a visitor can carry its origin.
class StarSystem {
public:
    float distanceInLightYears = 0;
    bool isDiscovered = false;
    int agriculturalLevel = 0;
    int commerceLevel = 0;
    int technologyLevel = 0;
    int securityLevel = 0;
    int miningLevel = 0;
    double money = 0;
    std::optional<Market> market;
    platform::DateTime nextMarketRecalculation;

    void Init(const StarSystemData& data);
};

}  // namespace com::Kelmora::Farholm::Scripts::NPC
