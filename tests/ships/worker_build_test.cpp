/*
 * Follows a worker drone that attends a module upgrade: it starts near the module, flies to its
 * orbit, circles until the upgrade is due and flies home. The tests steer this through the
 * completion time in the module's record, written either into the running scene or into the save
 * before the scene starts. They then run frames or move the clock and read the drone's state name.
 * A drone counts as free again once it is back home and idle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drones_fixture.h"
#include "platform/clock/Clock.h"
#include "platform/core/Transform.h"
#include "ships/states/ReturnToStation.h"

namespace dronestest {
namespace {

using platform::Vector3;

constexpr auto kCommand = StationModuleTypes::CommandCenter;
// How close a flight's end comes to its aim point.
constexpr float kArrival = 0.8f;

// Leaves out the height, so that the radius of an orbit and its level can be checked separately.
float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class WorkerBuildTest : public DronesFixture {
protected:
    // Only writes the completion time. No drone is sent by this, so the tests call AttendUpgrade
    // themselves.
    static void StartUpgrade(StationModuleTypes type, double minutes) {
        ModuleRecord(type).upgradeCompleteTime = platform::Clock::Now().AddMinutes(minutes);
    }
};

TEST_F(WorkerBuildTest, ADroneAttendsAnUpgradeBesideTheModuleCirclesItUntilDoneAndFliesHome) {
    NewStation();
    StartScene(false);
    Frame();
    StationModule& module = ModuleObject(kCommand);
    // The flight and the orbit are measured from the look-at point, while the starting place below
    // is measured from the module's own position.
    const Vector3 center = module.lookAt->transform.position();
    StartUpgrade(kCommand, 30);

    WorkerDrone* drone = WorkerDrone::AttendUpgrade(module);
    ASSERT_EQ(drone, &Worker());
    EXPECT_EQ(drone->transform()->position(), (module.transform()->position() + Vector3{20, 0, 0}));
    EXPECT_EQ(drone->targetPos, center);
    EXPECT_EQ(drone->targetModule.get(), &module);
    EXPECT_EQ(drone->targetTransform.get(), module.gameObject());
    EXPECT_TRUE(drone->isActive);
    // The scene's one worker drone is taken, so there is none to hand out.
    EXPECT_EQ(ShipManager::instance->GetNextWorkerDrone(), nullptr);

    ASSERT_TRUE(RunUntil([&] { return StateOf(*drone) == "Orbit"; }, 180));
    // The flight ends 20 units along x from the center, which is already on the orbit's radius, so
    // the circling can begin from there.
    EXPECT_LE(platform::Distance(drone->transform()->position(), center + Vector3{20, 0, 0}), kArrival);
    float turned = 0;
    const Vector3 start = drone->transform()->position() - center;
    for (int i = 0; i < static_cast<int>(20 / kFrame); ++i) {
        Frame();
        const Vector3 p = drone->transform()->position();
        ASSERT_NEAR(Horizontal(p, center), 20, kArrival);
        ASSERT_NEAR(p.y, center.y, kArrival);
        // The angle between two directions falls again after half a turn, so the largest value
        // seen is kept rather than the last one.
        turned = std::max(turned, platform::Angle(start, p - center));
    }
    EXPECT_GT(turned, 10);
    EXPECT_EQ(StateOf(*drone), "Orbit");

    // Thirty minutes are 1800 seconds, which brings the clock to the completion time. One frame is
    // then enough for the drone to leave its orbit.
    AdvanceClock(30 * 60);
    Frame();
    EXPECT_EQ(StateOf(*drone), "Returning to Station");
    EXPECT_FALSE(drone->isActive);
    ASSERT_TRUE(RunUntil([&] { return StateOf(*drone) == "Idle"; }, 300));
    EXPECT_LE(platform::Distance(drone->transform()->localPosition, drone->homePos),
              S::StateMachines::ReturnToStation::kDockRadius);
    EXPECT_EQ(ShipManager::instance->GetNextWorkerDrone(), drone);
}

TEST_F(WorkerBuildTest, WithoutAFreeWorkerDroneNoneIsSent) {
    NewStation();
    StartScene(false);
    Frame();
    StartUpgrade(kCommand, 30);
    WorkerDrone* busy = WorkerDrone::AttendUpgrade(ModuleObject(kCommand));
    ASSERT_NE(busy, nullptr);
    // Taken after the drone was sent, so the last check shows that the two refused requests did
    // not move it.
    const Vector3 where = busy->transform()->position();
    EXPECT_EQ(WorkerDrone::AttendUpgrade(ModuleObject(StationModuleTypes::DroneControl)), nullptr);
    // Resuming follows the same rule as a new request: a busy drone is not pulled away from its
    // module.
    EXPECT_EQ(WorkerDrone::ResumeUpgrade(ModuleObject(StationModuleTypes::DroneControl)), nullptr);
    EXPECT_EQ(busy->targetModule.get(), &ModuleObject(kCommand));
    EXPECT_EQ(busy->transform()->position(), where);
}

TEST_F(WorkerBuildTest, AStartWithAModuleStillUpgradingSendsADroneBackToIt) {
    NewStation();
    // Has to be in the save before StartScene, because the drone is sent while the scene starts;
    // the checks below run without a single frame.
    ModuleRecordInSave(kCommand).upgradeCompleteTime = platform::Clock::Now().AddMinutes(20);
    StartScene(false);
    WorkerDrone& drone = Worker();
    StationModule& module = ModuleObject(kCommand);
    // The command center stands at the station's origin; the drone aims at its look-at point instead,
    // as a drone sent by the upgrade itself does.
    ASSERT_EQ(module.transform()->position(), platform::vec3::zero);
    const Vector3 center = module.lookAt->transform.position();
    EXPECT_TRUE(drone.isActive);
    EXPECT_EQ(drone.targetPos, center);
    EXPECT_EQ(drone.targetModule.get(), &module);
    // A resumed drone begins 25 units from the look-at point, not 20 from the module's position as
    // a newly sent one does. It still ends up on the orbit of 20.
    EXPECT_EQ(drone.transform()->position(), (center + Vector3{25, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Orbit"; }, 180));
    EXPECT_NEAR(Horizontal(drone.transform()->position(), center), 20, kArrival);
}

TEST_F(WorkerBuildTest, AnUpgradeThatCameDueWhileClosedSendsNoDrone) {
    NewStation();
    // A negative offset puts the completion time five minutes into the past by the time the scene
    // starts.
    ModuleRecordInSave(kCommand).upgradeCompleteTime = platform::Clock::Now().AddMinutes(-5);
    StartScene(false);
    Frame();
    EXPECT_EQ(StateOf(Worker()), "Idle");
    EXPECT_EQ(ShipManager::instance->GetNextWorkerDrone(), &Worker());
}

}  // namespace
}  // namespace dronestest
