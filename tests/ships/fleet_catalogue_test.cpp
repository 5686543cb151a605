/*
 * Checks the component catalogue of each drone kind, the levels, ratings and flight figures built
 * on it, and the queries for drone arms and idle workers. Research() sets whether shielding is
 * available, LoadShipComponents() merges the catalogue into the component lists held in the save,
 * and UpdateComponentLevel() then changes entries of those lists. Tests that need live ships also
 * call MakeWorld() and then LoadShips(nullptr), in that order, since MakeWorld() is what sets
 * `fleet`.
 */
#include <string>
#include <tuple>

#include "fleet_fixture.h"
#include "persistence/records/ResearchItem.h"
#include "ships/CombatDrone.h"
#include "ships/DroneControl.h"
#include "ships/mining/MiningDrone.h"
#include "ships/worker/WorkerDrone.h"

namespace shipstest {
namespace {

using S::Ships::ShipComponentData;
using S::Ships::ShipComponentType;
using C = ShipComponentType;

// Each test starts with a fresh save but no world, so `station` and `fleet` are null until the
// test calls MakeWorld().
class FleetCatalogue : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        NewSave();
    }

    static std::vector<ShipComponentData>& Components(ShipType kind) {
        return *ShipManager::GetShipData(kind)->components;
    }

    // Gives the first entry of the type, or null. GetShipComponentLevel() goes by the last one, so
    // the two can disagree on a list that holds a type twice. The pointer leads into the vector
    // and may dangle once the list is loaded again or replaced.
    static const ShipComponentData* Find(ShipType kind, C type) {
        for (const ShipComponentData& c : Components(kind))
            if (c.componentType == type) return &c;
        return nullptr;
    }

    // Keeps list order and duplicates, so comparing the result checks the order of the catalogue
    // and catches an entry added twice.
    static std::vector<C> Types(ShipType kind) {
        std::vector<C> out;
        for (const ShipComponentData& c : Components(kind)) out.push_back(c.componentType);
        return out;
    }

    // Replaces the whole topic list with twelve entries whose Index equals their position. Entry 0
    // is the one that decides whether shielding is offered; the others stay as constructed.
    static void Research(bool shielding) {
        auto& topics = *SaveSystem::data->researchItems;
        topics.assign(12, S::Research::ResearchItem{});
        for (int i = 0; i < 12; ++i) topics[i].Index = i;
        topics[0].IsUnlocked = shielding;
    }
};

TEST_F(FleetCatalogue, EachKindListsItsComponentsLockedAtLevelZeroOnTheirTiles) {
    Research(false);
    ShipManager::LoadShipComponents();
    EXPECT_EQ(Types(ShipType::WorkerDrone), (std::vector<C>{C::Propulsion, C::Crafting}));
    EXPECT_EQ(Types(ShipType::MiningDrone),
              (std::vector<C>{C::Propulsion, C::OreHold, C::Scanning, C::MiningEfficiency}));
    EXPECT_EQ(Types(ShipType::CombatDrone),
              (std::vector<C>{C::Propulsion, C::Scanning, C::WeaponImprovement}));
    // A sentry has data and a component list like the drones, but the catalogue puts nothing into
    // it.
    EXPECT_FALSE(ShipManager::GetShipData(ShipType::Sentry)->components->size());

    const ShipComponentData& hold = *Find(ShipType::MiningDrone, C::OreHold);
    EXPECT_EQ(hold.title, "Ore Hold");
    EXPECT_EQ(hold.description, "Increases the amount of ore and gas the drone can carry.");
    EXPECT_EQ(hold.boxLocation, (std::vector<float>{-219, -44, 0}));
    EXPECT_EQ(hold.shipType, ShipType::MiningDrone);
    for (ShipType kind : {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone})
        for (const ShipComponentData& c : Components(kind)) {
            EXPECT_TRUE(c.isLocked);
            EXPECT_EQ(c.level, 0);
        }
    EXPECT_EQ(Find(ShipType::CombatDrone, C::Scanning)->description, "Increase range to locate anomolies.");
}

TEST_F(FleetCatalogue, AReloadKeepsLevelsLocksAndTitlesWhileTextsAndTilesFollowTheCatalogue) {
    Research(false);
    ShipData& mining = *ShipManager::GetShipData(ShipType::MiningDrone);
    // The saved entry differs from what a fresh load gives, level 7 instead of 0 and unlocked
    // instead of locked, so the checks below show which side won for each field.
    ShipComponentData saved;
    saved.shipType = ShipType::MiningDrone;
    saved.componentType = C::MiningEfficiency;
    saved.title = "Drill";
    saved.description = "old text";
    saved.level = 7;
    saved.isLocked = false;
    saved.boxLocation = std::vector<float>{1, 2, 3};
    mining.components->push_back(saved);

    // Loading twice shows that the merge can be repeated: the saved entry is matched by its type
    // and not added again, so the list ends with the four mining components that need no research.
    ShipManager::LoadShipComponents();
    ShipManager::LoadShipComponents();

    const ShipComponentData& drill = *Find(ShipType::MiningDrone, C::MiningEfficiency);
    EXPECT_EQ(drill.level, 7);
    EXPECT_FALSE(drill.isLocked);
    EXPECT_EQ(drill.title, "Drill");
    EXPECT_EQ(drill.description, "Improved mining rate.");
    EXPECT_EQ(drill.boxLocation, (std::vector<float>{293, -136, 0}));
    EXPECT_EQ(Components(ShipType::MiningDrone).size(), 4u);
}

TEST_F(FleetCatalogue, ShieldingIsOfferedOnlyOnceResearchedAndASavedEntryGoesWithoutIt) {
    Research(true);
    ShipManager::LoadShipComponents();
    const std::tuple<ShipType, float, float> tiles[] = {{ShipType::WorkerDrone, 113.73f, 157},
                                                        {ShipType::MiningDrone, 333, 15},
                                                        {ShipType::CombatDrone, -70, 208}};
    for (auto [kind, x, y] : tiles) {
        const ShipComponentData* shield = Find(kind, C::Shielding);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->boxLocation, (std::vector<float>{x, y, 0}));
    }
    // The first call unlocks the entry and the second sets level 2, so there is a real level to
    // lose when the topic is closed again.
    ShipManager::UpdateComponentLevel(ShipType::MiningDrone, C::Shielding, 0);
    ShipManager::UpdateComponentLevel(ShipType::MiningDrone, C::Shielding, 2);

    Research(false);
    ShipManager::LoadShipComponents();
    for (auto [kind, x, y] : tiles) EXPECT_EQ(Find(kind, C::Shielding), nullptr);
    // With the entry gone the level reads as 0, the same answer as for a component that was never
    // bought.
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::MiningDrone, C::Shielding), 0);
}

TEST_F(FleetCatalogue, TheWorkerCatalogueDropsEntriesOfOtherKinds) {
    Research(false);
    ShipComponentData stray;
    // The entry sits in the worker's list but names the mining drone as its kind, and loading must
    // remove it.
    stray.shipType = ShipType::MiningDrone;
    stray.componentType = C::OreHold;
    ShipManager::GetShipData(ShipType::WorkerDrone)->components->push_back(stray);
    ShipManager::LoadShipComponents();
    EXPECT_EQ(Types(ShipType::WorkerDrone), (std::vector<C>{C::Propulsion, C::Crafting}));
}

TEST_F(FleetCatalogue, TheFirstPurchaseOfALockedComponentOnlyUnlocksIt) {
    Research(false);
    ShipManager::LoadShipComponents();
    MakeWorld();
    // Cleared first, so that the check below proves the purchase itself marks the station's data
    // as changed.
    station->dataChanged = false;
    // While an entry is locked the requested level is ignored: this call asks for 1 and leaves
    // level 0, unlocked. The same call then gives 1, and the one after it 2.
    ShipManager::UpdateComponentLevel(ShipType::WorkerDrone, C::Crafting, 1);
    EXPECT_FALSE(Find(ShipType::WorkerDrone, C::Crafting)->isLocked);
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::WorkerDrone, C::Crafting), 0);
    EXPECT_TRUE(station->dataChanged);
    ShipManager::UpdateComponentLevel(ShipType::WorkerDrone, C::Crafting, 1);
    ShipManager::UpdateComponentLevel(ShipType::WorkerDrone, C::Crafting, 2);
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::WorkerDrone, C::Crafting), 2);
    // The other kinds' entries of the same type are theirs alone.
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::CombatDrone, C::Propulsion), 0);
}

TEST_F(FleetCatalogue, KindLevelsAndQueriesAnswerOnlyForDroneKinds) {
    // The combat drone starts at level 1 from NewSave() and goes to 2. The sentry must stay at 1,
    // and the freighter, which has no data at all, must be passed over quietly.
    ShipManager::UpdateShipLevel(ShipType::CombatDrone);
    ShipManager::UpdateShipLevel(ShipType::Sentry);
    ShipManager::UpdateShipLevel(ShipType::Freighter);
    EXPECT_EQ(ShipManager::GetShipData(ShipType::CombatDrone)->level, 2);
    EXPECT_EQ(ShipManager::GetShipData(ShipType::Sentry)->level, 1);
    // This form reports a kind without data through its return value, so a caller can ask about
    // any kind before using the pointer.
    ShipData* none = nullptr;
    EXPECT_FALSE(ShipManager::GetShipData(ShipType::Freighter, none));
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::Cruise, C::Propulsion), 0);

    // The last entry of a type counts, as a save that somehow holds two would have it.
    ShipComponentData a, b;
    a.componentType = b.componentType = C::Propulsion;
    a.level = 3;
    b.level = 5;
    ShipManager::GetShipData(ShipType::CombatDrone)->components = std::vector<ShipComponentData>{a, b};
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::CombatDrone, C::Propulsion), 5);
}

TEST_F(FleetCatalogue, PowerRatingsWeighTheKindLevelAndItsComponents) {
    Research(true);
    ShipManager::LoadShipComponents();
    MakeWorld();
    fleet->LoadShips(nullptr);
    Frame();  // the drones set their weights when they start
    // Two calls are needed because the first one on a locked entry just unlocks it, whatever level
    // it is given; with a single call the component would stay at level 0.
    auto set = [](ShipType kind, C type, int level) {
        ShipManager::UpdateComponentLevel(kind, type, 0);
        ShipManager::UpdateComponentLevel(kind, type, level);
    };
    ShipManager::GetShipData(ShipType::CombatDrone)->level = 2;
    set(ShipType::CombatDrone, C::WeaponImprovement, 3);
    set(ShipType::CombatDrone, C::Shielding, 1);
    set(ShipType::MiningDrone, C::MiningEfficiency, 2);
    set(ShipType::WorkerDrone, C::Crafting, 3);

    // LoadShips(nullptr) makes the worker, the mining drone and the combat drone in this order,
    // which the fixed indexes rely on.
    Ship* worker = Live()[0];
    Ship* miner = Live()[1];
    Ship* combat = Live()[2];
    // The sums are left open to show the weights. Combat gives 2 * 10 + 3 * 1 + 1 * 1 = 24, mining
    // 10 * 1 + 50 * 2 = 110 and repair 1 * 1 + 20 * 3 = 61. Changing a weight on a drone means
    // changing the matching factor here.
    EXPECT_EQ(combat->GetCombatPowerLevel(), 2 * 10 + 3 * 1 + 0 + 1 * 1);
    EXPECT_EQ(combat->GetMiningPowerLevel(), 0);
    EXPECT_EQ(combat->GetCargoPowerLevel(), 10);
    EXPECT_EQ(miner->GetMiningPowerLevel(), 10 * 1 + 50 * 2);
    EXPECT_EQ(miner->GetCargoPowerLevel(), 50);
    EXPECT_EQ(worker->GetRepairPowerLevel(), 1 * 1 + 20 * 3);
    EXPECT_EQ(worker->GetMiningPowerLevel(), 0);
    EXPECT_EQ(miner->GetRepairPowerLevel(), 0);
}

TEST_F(FleetCatalogue, CombatDroneStatsFollowItsComponentsAndWear) {
    Research(false);
    ShipManager::LoadShipComponents();
    MakeWorld();
    fleet->LoadShips(nullptr);
    Frame();
    auto* combat = dynamic_cast<S::Ships::CombatDrone*>(Live()[2]);
    ASSERT_NE(combat, nullptr);
    ShipManager::UpdateComponentLevel(ShipType::CombatDrone, C::Propulsion, 0);
    ShipManager::UpdateComponentLevel(ShipType::CombatDrone, C::Propulsion, 2);
    combat->durability = 0.5f;
    // At propulsion level 2 the speed factor is 3 and the turn factor 4. Half durability halves
    // both, leaving 1.5 times maxSpeed and twice turnSpeed.
    EXPECT_FLOAT_EQ(combat->GetSpeed(), 0.5f * combat->maxSpeed * 3);
    EXPECT_FLOAT_EQ(combat->GetTurnSpeed(), 0.5f * combat->turnSpeed * 2 * 2);
    EXPECT_EQ(combat->GetHoldSize(), combat->holdSize / 4);
    EXPECT_FLOAT_EQ(combat->damageModifier, 0.2f);
    EXPECT_EQ(combat->GetStatus(), "Idle");
    combat->Action();
    EXPECT_TRUE(combat->isActive);
    combat->Return();
    EXPECT_FALSE(combat->isActive);
    EXPECT_EQ(combat->GetStatus(), "Returning to Station");
}

TEST_F(FleetCatalogue, ArmsGrowEveryFiveModuleLevelsAndTheNextWorkerIsTheFirstIdleOne) {
    EXPECT_EQ(ShipManager::GetDroneArmCount(), 0);
    // The reference leads into the save's module list, so writing moduleLevel through it changes
    // what GetDroneArmCount() reads. Adding another module could invalidate it.
    StationModuleData& control = AddModule(StationModuleTypes::DroneControl, 1);
    MakeWorld();
    auto* module = dynamic_cast<S::DroneControl*>(PlaceModule(StationModuleTypes::DroneControl, {0, -44, 0}));
    ASSERT_NE(module, nullptr);
    // The pairs sit on both sides of each step: the count is the level divided by 5 and rounded
    // down, so 4 gives 0, 5 and 9 give 1, and 10 gives 2.
    for (auto [level, arms] : {std::pair{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {20, 4}}) {
        control.moduleLevel = level;
        EXPECT_EQ(ShipManager::GetDroneArmCount(), arms) << level;
        module->DisplayArm();
        // The count leaves out the first arm, which is shown even at level 1. Hence the <=: at
        // level 10 the count is 2 and arms 0, 1 and 2 are visible.
        for (size_t i = 0; i < module->droneArms.size(); ++i)
            EXPECT_EQ(module->droneArms[i]->activeSelf(), static_cast<int>(i) <= arms) << level << " " << i;
    }

    fleet->LoadShips(nullptr);
    auto* first = dynamic_cast<S::Ships::WorkerDrone*>(Live()[0]);
    auto* second = dynamic_cast<S::Ships::WorkerDrone*>(fleet->CreateWorkerDrone());
    EXPECT_EQ(fleet->GetNextWorkerDrone(), first);
    // Having a target is enough to make a worker busy. The two targets differ from zero in
    // different coordinates, y here and x below, so an idle check that looked at just one of them
    // would fail.
    first->targetPos = {0, -20, 0};
    EXPECT_EQ(fleet->GetNextWorkerDrone(), second);
    second->targetPos = {5, 0, 0};
    EXPECT_EQ(fleet->GetNextWorkerDrone(), nullptr);
}

}  // namespace
}  // namespace shipstest
