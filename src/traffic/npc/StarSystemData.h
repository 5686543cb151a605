/*
 * Holds the plain values a star system is stored with. The market is a direct member rather than
 * an optional, so a record has one whether or not its system did.
 */
#pragma once

#include "platform/clock/DateTime.h"
#include "traffic/npc/MarketData.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

// Enough for the constructor's reference parameter; its definition needs the full class.
class StarSystem;

// The stored form of a neighbouring star system.
struct StarSystemData {
    float distanceInLightYears = 0;
    bool isDiscovered = false;
    int agriculturalLevel = 0;
    int commerceLevel = 0;
    int technologyLevel = 0;
    int securityLevel = 0;
    int miningLevel = 0;
    MarketData marketData;
    double money = 0;
    platform::DateTime nextMarketRecalculation;

    StarSystemData() = default;
    explicit StarSystemData(const StarSystem& system);
};

}  // namespace com::Kelmora::Farholm::Scripts::NPC
