#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "drones_fixture.h"
#include "ships/worker/WorkerDroneControlDisplay.h"

namespace dronestest {
namespace {

// A few game minutes of the main view's station, fleet and belt, frame by frame as the headless runner
// plays them.
class DronesHeadlessTest : public DronesFixture {};

TEST_F(DronesHeadlessTest, AStartedMiningDroneFliesItsLoopEarningAtItsRateAndWearingByItsStates) {
    NewStation(0, 0);
    StartScene();
    Frame();
    MiningDrone& drone = Miner();
    const float rate = drone.GetDamageModifier();
    ASSERT_FLOAT_EQ(rate, 12.5f);
    const std::map<std::string, float> wear = {
        {"Moving to Target", 1}, {"Mining", 3}, {"Returning to Station", 1}, {"Unloading hold", 0.2f}};

    drone.Action();
    std::vector<std::string> states{StateOf(drone)};
    // Worked out the way the drone wears, in single precision, so the rounding matches to the last bit.
    float expected = 1;
    const int frames = static_cast<int>(5 * 60 / kFrame);
    for (int i = 0; i < frames; ++i) {
        // The state a frame starts in is the one that works, and wears the drone, in that frame.
        if (auto it = wear.find(StateOf(drone)); it != wear.end())
            expected -= drone.durabilityDecrease * it->second * kFrame;
        Frame();
        if (StateOf(drone) != states.back()) states.push_back(StateOf(drone));
    }

    const std::vector<std::string> loop = {
        "Surveying", "Rotate To", "Moving to Target", "Mining", "Returning to Station", "Unloading hold"};
    ASSERT_GE(states.size(), 2 * loop.size() + 1) << "fewer than two rounds in five minutes";
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], loop[i % loop.size()]) << "step " << i;
    EXPECT_TRUE(drone.isActive);
    EXPECT_NEAR(Station().Mineral(), rate / 60.0 * frames * kFrame, 1e-6);
    EXPECT_EQ(Station().Gas(), 0);
    EXPECT_FLOAT_EQ(drone.durability, expected);
    EXPECT_LT(expected, 0.97f);
}

TEST_F(DronesHeadlessTest, AutoRepairBringsADamagedModuleBackToAHundredForMineralsAndGas) {
    NewStation(500, 300);
    StartScene();
    Frame();
    ModuleRecord(StationModuleTypes::DroneControl).structuralIntegrity = 90;
    auto* strip = platform::GameObject::Create("Strip")->AddComponent<S::Ships::WorkerDroneControlDisplay>();
    strip->ship = &Worker();
    strip->ToggleTapped();

    int repairFrames = 0;
    const bool done = RunUntil(
        [&] {
            repairFrames += StateOf(Worker()) == "Repair";
            return StateOf(Worker()) == "Idle" && repairFrames > 0;
        },
        5 * 60);
    ASSERT_TRUE(done);
    const float integrity = ModuleRecord(StationModuleTypes::DroneControl).structuralIntegrity;
    EXPECT_GE(integrity, 100);
    EXPECT_LT(integrity, 100.005f);
    // A two-hundredth of a point a frame, each frame a hundredth of minerals and of gas.
    const double spent = 500 - Station().Mineral();
    EXPECT_NEAR(spent, 10 / 0.005 * 0.01, 0.05);
    EXPECT_NEAR(300 - Station().Gas(), spent, 1e-9);
}

}  // namespace
}  // namespace dronestest
