/*
 * Checks a worker drone's repairs: how much integrity a frame restores, what it takes from the
 * station's minerals and gas, and what makes the drone stop. Most tests damage a module with
 * StartDamaged, give the order with StartRepair, run frames and read the module's record and the
 * drone's state name. A repair ends when the module reaches 100, a stock is empty, the module
 * begins an upgrade or the module is destroyed, and the drone then heads home. It takes an order
 * while idle or not yet started, but not while building or returning.
 */
#include <gtest/gtest.h>

#include "drones_fixture.h"
#include "platform/clock/Clock.h"
#include "platform/core/Transform.h"
#include "ships/states/ReturnToStation.h"
#include "ships/worker/WorkerDroneControlDisplay.h"

namespace dronestest {
namespace {

constexpr auto kCommand = StationModuleTypes::CommandCenter;
constexpr auto kControl = StationModuleTypes::DroneControl;

class WorkerRepairTest : public DronesFixture {
protected:
    // A started scene whose drones have had their first frame, with the command center damaged.
    void StartDamaged(float integrity, double mineral = 1000, double gas = 1000) {
        NewStation(mineral, gas);
        StartScene(false);
        Frame();
        ModuleRecord(kCommand).structuralIntegrity = integrity;
    }

    static float Integrity(StationModuleTypes type) { return ModuleRecord(type).structuralIntegrity; }
};

TEST_F(WorkerRepairTest, EachFrameRepairsByTheKindsCraftingLevelForAHundredthOfMineralsAndGas) {
    StartDamaged(50);
    Worker().StartRepair(&ModuleObject(kCommand));
    ASSERT_EQ(StateOf(Worker()), "Repair");
    struct Case {
        int crafting;
        float perFrame;
    };
    // From level 1 on, the step is 0.0025 times the level, so level 4 gives 0.01. Level 0 does not
    // stop the repair: it gives 0.005, the same as level 2.
    for (const Case c : {Case{0, 0.005f}, Case{1, 0.0025f}, Case{2, 0.005f}, Case{4, 0.01f}}) {
        SetComponentLevel(ShipType::WorkerDrone, ShipComponentType::Crafting, c.crafting);
        // Integrity and stocks are put back each round, so every case measures exactly one frame.
        // The price stays the same at each level: 10 falls to 9.99 and 20 to 19.99.
        ModuleRecord(kCommand).structuralIntegrity = 50;
        Station().SetMineral(10);
        Station().SetGas(20);
        Frame();
        // Near 50 a float moves in steps of about 0.000004, so the tolerance cannot be much
        // tighter.
        EXPECT_NEAR(Integrity(kCommand), 50 + c.perFrame, 1e-5f) << "crafting " << c.crafting;
        EXPECT_NEAR(Station().Mineral(), 9.99, 1e-9) << "crafting " << c.crafting;
        EXPECT_NEAR(Station().Gas(), 19.99, 1e-9) << "crafting " << c.crafting;
    }
}

// The stocks before one frame of repair, whether that frame repairs anything, and the stocks after
// it.
struct StockCase {
    double mineral, gas;
    bool repairs;
    double mineralAfter, gasAfter;
};

class WorkerRepairStockTest : public WorkerRepairTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(WorkerRepairStockTest, EitherStockAtAHundredthPaysAndBothFallStoppingAtZero) {
    const StockCase& c = GetParam();
    StartDamaged(50, c.mineral, c.gas);
    Worker().StartRepair(&ModuleObject(kCommand));
    Frame();
    EXPECT_EQ(Integrity(kCommand) > 50, c.repairs);
    EXPECT_NEAR(Station().Mineral(), c.mineralAfter, 1e-12);
    EXPECT_NEAR(Station().Gas(), c.gasAfter, 1e-12);
    // Out of either stock, the drone gives up and flies home.
    Frame();
    // A stock that is too small to pay but above zero does not count as empty. With 0.005 of each,
    // the drone stays in Repair although the frame restored nothing.
    const bool emptied = c.mineralAfter <= 0 || c.gasAfter <= 0;
    EXPECT_EQ(StateOf(Worker()), emptied ? "Returning to Station" : "Repair");
}

// In the first case gas alone covers the price: minerals stop at 0 instead of going to -0.005, and
// gas falls to 0.99. The second is its mirror. The third shows that exactly a hundredth is enough,
// and the fourth that two halves do not add up to a payment.
INSTANTIATE_TEST_SUITE_P(Stocks, WorkerRepairStockTest,
                         ::testing::Values(StockCase{0.005, 1, true, 0, 0.99},
                                           StockCase{1, 0.005, true, 0.99, 0},
                                           StockCase{0.01, 0.01, true, 0, 0},
                                           StockCase{0.005, 0.005, false, 0.005, 0.005}));

TEST_F(WorkerRepairTest, ARepairedModuleSendsTheDroneHomeWhereItIsFreeAgain) {
    StartDamaged(99.99f);
    WorkerDrone& drone = Worker();
    drone.StartRepair(&ModuleObject(kCommand));
    EXPECT_TRUE(drone.isRepairing);
    EXPECT_EQ(ShipManager::instance->GetNextWorkerDrone(), nullptr);
    // Waits for any state other than Repair, so that a wrong successor is reported by name in the
    // next check.
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) != "Repair"; }, 5));
    EXPECT_EQ(StateOf(drone), "Returning to Station");
    EXPECT_FALSE(drone.isRepairing);
    EXPECT_GE(Integrity(kCommand), 100);
    // The last step may carry the integrity past 100, but by less than 0.005, which is one step at
    // crafting level 0 or 2.
    EXPECT_LT(Integrity(kCommand), 100.005f);
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Idle"; }, 300));
    EXPECT_EQ(ShipManager::instance->GetNextWorkerDrone(), &drone);
}

TEST_F(WorkerRepairTest, TheDroneCirclesTheModulesLookAtPointAtTwentyFiveUnits) {
    // Low enough that the repair cannot finish while the circle is measured: even at 0.01 a frame,
    // 120 frames add only 1.2.
    StartDamaged(20);
    WorkerDrone& drone = Worker();
    StationModule& module = ModuleObject(kCommand);
    drone.StartRepair(&module);
    const platform::Vector3 center = module.lookAt->transform.position();
    EXPECT_EQ(drone.targetPos, center);
    EXPECT_EQ(drone.targetTransform.get(), module.gameObject());
    for (int i = 0; i < 120; ++i) {
        // The first pass comes before any frame, so the order itself must already have put the
        // drone on the circle.
        const platform::Vector3 p = drone.transform()->position();
        EXPECT_NEAR(std::hypot(p.x - center.x, p.z - center.z), 25, 1e-2f);
        EXPECT_NEAR(p.y, center.y, 1e-3f);
        Frame();
    }
}

TEST_F(WorkerRepairTest, AModuleThatStartsAnUpgradeSendsItsRepairingDroneHome) {
    StartDamaged(40);
    WorkerDrone& drone = Worker();
    drone.StartRepair(&ModuleObject(kCommand));
    Frames(10);
    ASSERT_EQ(StateOf(drone), "Repair");
    // Writing the completion time is all it takes: the repairing drone notices it in its next
    // frame.
    ModuleRecord(kCommand).upgradeCompleteTime = platform::Clock::Now().AddMinutes(60);
    Frame();
    EXPECT_EQ(StateOf(drone), "Returning to Station");
    // Shows that the upgrade ended the repair, not a module that was already whole.
    EXPECT_LT(Integrity(kCommand), 100);
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Idle"; }, 300));
    EXPECT_LE(platform::Distance(drone.transform()->localPosition, drone.homePos),
              S::StateMachines::ReturnToStation::kDockRadius);
}

TEST_F(WorkerRepairTest, AnOrderedRepairWatchesTheOrderedModuleEvenWithAnEarlierOneDamaged) {
    StartDamaged(40);
    ModuleRecord(kControl).structuralIntegrity = 70;
    WorkerDrone& drone = Worker();
    drone.StartRepair(&ModuleObject(kControl));
    Frames(10);
    EXPECT_GT(Integrity(kControl), 70);
    // Compared exactly, since even one step spent on the command center would change the value.
    EXPECT_EQ(Integrity(kCommand), 40);
    // The upgrade goes to the ordered module. A drone watching the command center instead would
    // carry on repairing.
    ModuleRecord(kControl).upgradeCompleteTime = platform::Clock::Now().AddMinutes(60);
    Frame();
    EXPECT_EQ(StateOf(drone), "Returning to Station");
}

TEST_F(WorkerRepairTest, ARepairOrderIsTakenOnlyByAFreeDrone) {
    StartDamaged(40);
    WorkerDrone& drone = Worker();
    // An order without a module is ignored and leaves the drone idle.
    drone.StartRepair(nullptr);
    EXPECT_EQ(StateOf(drone), "Idle");

    // Busy with a build: the order is ignored and the build goes on.
    ModuleRecord(kControl).upgradeCompleteTime = platform::Clock::Now().AddMinutes(60);
    ASSERT_EQ(WorkerDrone::AttendUpgrade(ModuleObject(kControl)), &drone);
    drone.StartRepair(&ModuleObject(kCommand));
    EXPECT_EQ(StateOf(drone), "Rotate To");
    // A build keeps its module in targetModule and a repair in module, so null here shows that the
    // refused order left nothing behind.
    EXPECT_EQ(drone.module.get(), nullptr);

    drone.Return();
    EXPECT_EQ(StateOf(drone), "Returning to Station");
    drone.StartRepair(&ModuleObject(kCommand));
    // A drone on its way home is not free yet, so the second order is dropped as well.
    EXPECT_EQ(StateOf(drone), "Returning to Station");
}

TEST_F(WorkerRepairTest, ADroneThatHasNotStartedTakesAnOrder) {
    NewStation();
    StartScene(false);
    ModuleRecord(kCommand).structuralIntegrity = 40;
    // No frame has run since the scene started, so the drone has not entered its first state.
    ASSERT_EQ(StateOf(Worker()), "No State");
    Worker().StartRepair(&ModuleObject(kCommand));
    EXPECT_EQ(StateOf(Worker()), "Repair");
    // The drone's own start comes after the order here, and must not replace the repair with Idle.
    Frame();
    EXPECT_EQ(StateOf(Worker()), "Repair");
}

TEST_F(WorkerRepairTest, TurningAutoRepairOnStartsTheRepairInTheNextFrame) {
    StartDamaged(100);
    // The command center is whole, so the drone control is the module that the automatic repair
    // has to find.
    ModuleRecord(kControl).structuralIntegrity = 80;
    auto* strip = platform::GameObject::Create("Strip")->AddComponent<S::Ships::WorkerDroneControlDisplay>();
    strip->ship = &Worker();
    // Damage alone does not start a repair: the drone stays idle for three frames until the switch
    // is tapped.
    Frames(3);
    EXPECT_EQ(StateOf(Worker()), "Idle");
    strip->ToggleTapped();
    EXPECT_TRUE(strip->isOn);
    EXPECT_TRUE(Worker().autoRepair);
    Frame();
    EXPECT_EQ(StateOf(Worker()), "Repair");
    EXPECT_EQ(Worker().module.get(), &ModuleObject(kControl));
    strip->ToggleTapped();
    EXPECT_FALSE(Worker().autoRepair);
}

TEST_F(WorkerRepairTest, APausedGameSpendsNothingOnRepairs) {
    StartDamaged(50);
    Worker().StartRepair(&ModuleObject(kCommand));
    // Frames still run at scale zero, so the repair itself has to hold back both its progress and
    // its price. The scale is global and has to be put back to 1 before the final check.
    platform::Time::timeScale = 0;
    Frames(30);
    EXPECT_EQ(Integrity(kCommand), 50);
    EXPECT_EQ(Station().Mineral(), 1000);
    platform::Time::timeScale = 1;
    Frame();
    EXPECT_GT(Integrity(kCommand), 50);
}

TEST_F(WorkerRepairTest, ARepairWhoseModuleIsGoneEndsAtHome) {
    StartDamaged(50);
    Worker().StartRepair(&ModuleObject(kCommand));
    Frame();
    // The drone still has its order when the module disappears, and must get away from it within
    // two frames.
    platform::Destroy(ModuleObject(kCommand).gameObject());
    Frames(2);
    EXPECT_EQ(StateOf(Worker()), "Returning to Station");
}

}  // namespace
}  // namespace dronestest
