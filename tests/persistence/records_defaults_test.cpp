/*
 * Pins the values that freshly constructed save records start with, before any game code has
 * touched them. The records separate a list that is present but empty from one that is absent, and
 * an optional holding false from one holding nothing, so the checks test presence and content
 * separately. The save time is taken from the clock during construction, which is why the first
 * test simulates the clock around it.
 */
#include <gtest/gtest.h>

#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"

using namespace com::Kelmora::Farholm::Scripts;
using platform::DateTime;
using platform::DateTimeKind;

namespace {

TEST(RecordDefaults, NewSaveData) {
    // The simulated time has to be set before the SaveData is constructed, since saveTime is
    // filled in then. The real clock can return straight afterwards because the record keeps its
    // own copy.
    platform::Clock::UseSimulated(DateTime(2025, 3, 4, 5, 6, 7, DateTimeKind::Local));
    Saves::SaveData d;
    platform::Clock::UseReal();

    EXPECT_EQ(d.money, 100);
    EXPECT_EQ(d.crystal, 0);
    EXPECT_FLOAT_EQ(d.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(d.soundVolume, 0.7f);
    EXPECT_FALSE(d.isMusicMuted || d.isSoundMuted);
    // The optional must hold a value, and that value is false; an empty optional would not compare
    // equal.
    EXPECT_EQ(d.firstExpeditionStarted, std::optional<bool>(false));
    EXPECT_TRUE(d.weeklyRewards && d.weeklyRewards->empty());
    EXPECT_TRUE(d.starSystems && d.starSystems->empty());
    EXPECT_TRUE(d.researchItems && d.researchItems->empty());
    EXPECT_EQ(d.weekCount + d.loggedDays + d.dayOfWeek + d.nextExpeditionId + d.nextShipId + d.systemIndex,
              0);
    EXPECT_EQ(d.saveTime, DateTime(2025, 3, 4, 5, 6, 7));
    EXPECT_EQ(d.saveTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(d.lastLoggedDate.Ticks(), 0);
    // A date that was never set has zero ticks and an unspecified kind, unlike saveTime, which is
    // marked as local.
    EXPECT_EQ(d.lastLoggedDate.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(d.nextVideoTime.Ticks(), 0);
    // The tutorial flags start out true, unlike the mute flags above.
    for (bool flag : {d.droneTutorial, d.mainTutorial, d.tradeStartTutorial, d.tradePanelTutorial,
                      d.constructionTutorial, d.mapTutorial, d.craftingTutorial, d.expeditionButtonTutorial,
                      d.expeditionTutorial, d.sentryTutorial})
        EXPECT_TRUE(flag);
    EXPECT_EQ(d.workerDroneData, Ships::ShipData(Ships::ShipType::WorkerDrone));
    EXPECT_EQ(d.miningDroneData, Ships::ShipData(Ships::ShipType::MiningDrone));
    EXPECT_EQ(d.combatDroneData, Ships::ShipData(Ships::ShipType::CombatDrone));
    EXPECT_EQ(d.sentryData, Ships::ShipData(Ships::ShipType::Sentry));
}

TEST(RecordDefaults, StationModuleAndShipConstructors) {
    SpaceStationData station;
    EXPECT_EQ(station.maxResource, 10000);
    EXPECT_EQ(station.location, std::vector<float>(3));
    EXPECT_EQ(station.rotation, std::vector<float>(3));
    EXPECT_TRUE(station.stationModules && station.storage && station.buildQueueItems && station.shipList &&
                station.constructionList && station.currentExpeditions && station.completedExpeditions &&
                station.guests);
    EXPECT_FALSE(station.drydockQueueItem);

    // A module made without a type has type 0 and no component list at all, whereas one made with
    // a type gets an empty list. The loop checks what the two have in common.
    StationModuleData bare;
    StationModuleData typed(StationModuleTypes::Drydock);
    for (const auto* m : {&bare, &typed}) {
        EXPECT_TRUE(m->isLocked);
        EXPECT_EQ(m->structuralIntegrity, 100);
        EXPECT_EQ(m->moduleLevel, 0);
        EXPECT_FALSE(m->upgradeCompleteTime);
        EXPECT_FALSE(m->topLocation || m->bottomLocation || m->position || m->rotation);
    }
    EXPECT_EQ(bare.moduleType, 0);
    EXPECT_FALSE(bare.components);
    EXPECT_EQ(typed.moduleType, 6);
    EXPECT_TRUE(typed.components && typed.components->empty());

    Ships::ShipData ship(Ships::ShipType::Sentry);
    EXPECT_EQ(ship.shipType, Ships::ShipType::Sentry);
    EXPECT_EQ(ship.durability, 1);
    EXPECT_TRUE(ship.isLocked);
    EXPECT_FALSE(ship.isActive || ship.isAssigned);
    EXPECT_TRUE(ship.components && ship.components->empty());
    EXPECT_FALSE(ship.expeditionId || ship.weapon0Type || ship.upgradeCompleteTime || ship.homePos);

    // The two kinds of component start out differently: a ship's component is locked, a station
    // module's is not.
    EXPECT_TRUE(Ships::ShipComponentData{}.isLocked);
    EXPECT_FALSE(StationComponents::ModuleComponentData{}.isLocked);

    Welcome::DailyReward reward(4, 250);
    // The constructor is given only the index and the amount; the coin icon and the unawarded
    // state are its defaults.
    EXPECT_EQ(reward.icon, DailyRewardIcon::Coin);
    EXPECT_EQ(reward.index, 4);
    EXPECT_EQ(reward.amount, 250);
    EXPECT_FALSE(reward.awarded);

    Attributes::Attribute gas(AttributeType::Gas, 12.5f);
    EXPECT_EQ(gas.attribute, AttributeType::Gas);
    EXPECT_EQ(gas.value, 12.5f);
    EXPECT_FALSE(gas.name);
}

}  // namespace
