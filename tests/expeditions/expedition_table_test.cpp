#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ExpeditionFixture.h"

namespace expeditionstest {
namespace {

// The shipped table against the rules that offer and decide runs: every definition can come up, and a
// fleet a player can have wins it.
class ExpeditionTable : public ExpeditionFixture {
protected:
    // The power a ship brings of each kind, as the Available tab counts it.
    static int Power(const Ship& ship, int powerType) {
        switch (powerType) {
            case 0:
                return ship.baseCargoLevel;
            case 1:
                return ship.GetCombatPowerLevel();
            case 2:
                return ship.GetMiningPowerLevel();
            default:
                return ship.GetRepairPowerLevel();
        }
    }
};

TEST_F(ExpeditionTable, EveryDefinitionIsWellFormed) {
    MakeWorld();
    const auto& table = manager->expeditionList;
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table.front().Index, 0);
    EXPECT_EQ(table.front().ExpeditionType, static_cast<int>(E::ExpeditionType::Tutorial));
    std::set<int> indices;
    for (const ExpeditionData& d : table) indices.insert(d.Index);
    EXPECT_EQ(indices.size(), table.size()) << "indices repeat";
    for (const ExpeditionData& d : table) {
        SCOPED_TRACE(d.Title);
        EXPECT_FALSE(d.Title.empty() || d.Description.empty());
        EXPECT_GT(d.CompletionTimeInMinutes, 0);
        EXPECT_GT(d.MinimumPower, 0);
        EXPECT_GE(d.Coins, 0);
        EXPECT_TRUE(d.PowerType >= 0 && d.PowerType <= 3);
        EXPECT_TRUE(d.RewardType >= 0 && d.RewardType <= 2);
        EXPECT_TRUE(d.Index == 0 || d.ExpeditionType != static_cast<int>(E::ExpeditionType::Tutorial));
        if (d.ParentId != 0) {
            EXPECT_TRUE(d.IsRepeatable) << "a parent only gates repeatable runs";
            EXPECT_TRUE(indices.contains(d.ParentId));
            EXPECT_NE(d.ParentId, d.Index);
        }
    }
}

TEST_F(ExpeditionTable, EveryDefinitionComesUpOnAStationThatKeepsPlaying) {
    SetAttribute(StationAttribyteTypes::Communications, 9);
    SaveSystem::data->firstExpeditionStarted = false;
    MakeWorld();
    std::set<int> seen;
    // Start after start, the player sends every run on offer and it comes back.
    for (int start = 0; start < 60; ++start) {
        manager->filteredExpeditions.clear();
        manager->LoadExpeditionList();
        for (const ExpeditionData& offered : std::vector<ExpeditionData>(manager->filteredExpeditions)) {
            seen.insert(offered.Index);
            manager->StartExpedition(offered, 2, {}, offered.MinimumPower);
        }
        platform::Clock::Advance(7 * 24 * 3600);
        Frame();
    }
    for (const ExpeditionData& d : manager->expeditionList) EXPECT_TRUE(seen.contains(d.Index)) << d.Title;
}

TEST_F(ExpeditionTable, EveryDefinitionIsWonByAFleetAPlayerCanHave) {
    // The starting fleet wins the tutorial; everything else is won by one arm of four drones of the
    // kind that brings the power, at kind level 5 with every component at level 5.
    for (int i = 0; i < 4; ++i)
        for (ShipType kind : {ShipType::MiningDrone, ShipType::CombatDrone, ShipType::WorkerDrone}) AddShipRecord(kind);
    MakeWorld();
    const auto& table = manager->expeditionList;
    int starting = 0;
    for (Ship* ship : {Live()[0], Live()[1], Live()[2]}) starting += Power(*ship, table.front().PowerType);
    EXPECT_GE(starting, table.front().MinimumPower);

    for (ShipType kind : {ShipType::MiningDrone, ShipType::CombatDrone, ShipType::WorkerDrone}) {
        ShipData* record = ShipManager::GetShipData(kind);
        ASSERT_NE(record, nullptr);
        record->level = 5;
        for (auto& component : *record->components) {
            component.level = 5;
            component.isLocked = false;
        }
    }
    std::map<int, int> best;  // power type -> the strongest arm
    for (int type = 0; type < 4; ++type) {
        for (ShipType kind : {ShipType::MiningDrone, ShipType::CombatDrone, ShipType::WorkerDrone}) {
            int arm = 0;
            for (Ship* ship : Live())
                if (ship->shipType == kind) arm += Power(*ship, type);
            best[type] = std::max(best[type], arm);
        }
    }
    for (const ExpeditionData& d : table) EXPECT_GE(best[d.PowerType], d.MinimumPower) << d.Title;
}

}  // namespace
}  // namespace expeditionstest
