/*
 * Copies a star system from and to its stored form, field by field. A new field has to be added in
 * both directions, or it is lost between saving and loading.
 */
#include "traffic/npc/StarSystem.h"

#include "traffic/npc/StarSystemData.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

void StarSystem::Init(const StarSystemData& data) {
    distanceInLightYears = data.distanceInLightYears;
    isDiscovered = data.isDiscovered;
    agriculturalLevel = data.agriculturalLevel;
    commerceLevel = data.commerceLevel;
    technologyLevel = data.technologyLevel;
    securityLevel = data.securityLevel;
    miningLevel = data.miningLevel;
    money = data.money;
    // Replaces any market already held, so after Init the system has one even if the record's is
    // empty.
    market.emplace(data.marketData);
    nextMarketRecalculation = data.nextMarketRecalculation;
}

// A system without a market is stored with a default one: prices of 0 and no goods.
StarSystemData::StarSystemData(const StarSystem& system)
    : distanceInLightYears(system.distanceInLightYears),
      isDiscovered(system.isDiscovered),
      agriculturalLevel(system.agriculturalLevel),
      commerceLevel(system.commerceLevel),
      technologyLevel(system.technologyLevel),
      securityLevel(system.securityLevel),
      miningLevel(system.miningLevel),
      marketData(system.market ? MarketData(*system.market) : MarketData()),
      money(system.money),
      nextMarketRecalculation(system.nextMarketRecalculation) {}

}  // namespace com::Kelmora::Farholm::Scripts::NPC
