/*
 * Checks the flight states of the ships one at a time and then as a full worker trip. A test puts
 * a state on a ship's machine, or calls Action(), and steps frames while the state reads the
 * ship's targetPos and moves its transform. The machine swaps its state object on a change, which
 * is why tests compare state pointers or status names to see what came next. Frame lengths are
 * passed in where speed is checked, since some steps scale with time and others do not.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "fleet_fixture.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ships/mining/Mining.h"
#include "ships/states/Idle.h"
#include "ships/states/MoveTo.h"
#include "ships/states/Orbit.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/RotateTo.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"

namespace shipstest {
namespace {

namespace SM = S::StateMachines;

class StatesFlight : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        NewSave();
        AddModule(StationModuleTypes::CommandCenter, 1);
        AddModule(StationModuleTypes::DroneControl, 1);
        MakeWorld();
        // The modules and the world are set up before the ships load, so that the drones have a
        // dock to start at.
        fleet->LoadShips(nullptr);
        Frame();  // every drone starts, idle at its dock
    }

    // Gives the first live ship of the kind, or null when there is none.
    Ship* Drone(ShipType type) const {
        for (Ship* s : Live())
            if (s->shipType == type) return s;
        return nullptr;
    }

    static float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Counts frames, not seconds. The condition is tested before each frame and once more after
    // the last, so one that already holds costs no frame.
    template <class Done>
    static bool RunUntil(Done done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

TEST_F(StatesFlight, MoveToSpeedsUpOverTheFirstHalfMoreGentlyAfterAndBrakesHardAtTheEnd) {
    Ship* ship = Drone(ShipType::CombatDrone);
    // A high limit keeps the speed cap from cutting into the gains measured below.
    ship->maxSpeed = 1000;
    ship->transform()->SetPosition({0, 0, 0});
    ship->targetPos = {0, 0, 1000};
    auto* move = ship->Machine()->SetState<SM::MoveTo>(ship);
    EXPECT_FLOAT_EQ(move->totalDistance, 1000);

    constexpr float dt = 0.02f;
    int firstHalf = 0, secondHalf = 0, braking = 0;
    float before = move->speed;
    while (platform::Distance(ship->transform()->position(), move->target) > 0.8f) {
        // Taken before the frame, because the ship picks its phase from where it stands when the
        // frame begins. Of 1000 units, the gentler gain starts at 500 left and braking below 80.
        const float remaining = platform::Distance(ship->transform()->position(), move->target);
        Frame(dt);
        const float gain = move->speed - before;
        // Braking still adds the gentle gain, then takes off 6.5: from 30 this gives 30 + 0.05 -
        // 6.5 = 23.55. The result never drops below 10.5, so the ship keeps enough speed to
        // arrive.
        const float braked = std::max(before + 2.5f * dt - 6.5f, 10.5f);
        before = move->speed;
        if (remaining > 500) {
            EXPECT_NEAR(gain, 3.7f * dt, 1e-4f);
            ++firstHalf;
        } else if (remaining >= 80) {
            EXPECT_NEAR(gain, 2.5f * dt, 1e-4f);
            ++secondHalf;
        } else {
            EXPECT_NEAR(move->speed, braked, 1e-4f);
            ++braking;
        }
        // Ends the loop with a failure if the ship stalls short of its target.
        ASSERT_LT(firstHalf + secondHalf + braking, 5000);
    }
    EXPECT_GT(firstHalf, 100);
    EXPECT_GT(secondHalf, 10);
    EXPECT_GT(braking, 100);
    // No kind work follows for a combat drone: it stays put where it arrived.
    const Vector3 arrived = ship->transform()->position();
    Frames(10);
    EXPECT_EQ(ship->transform()->position(), arrived);
    EXPECT_EQ(ship->Machine()->state.get(), move);
}

TEST_F(StatesFlight, AFirstFrameInTheBrakingZoneFallsByAFixedStepPerFrameNeverBelowTheLandingSpeed) {
    Ship* ship = Drone(ShipType::CombatDrone);
    ship->maxSpeed = 1000;
    ship->transform()->SetPosition({0, 0, 0});
    ship->targetPos = {0, 0, 100};
    auto* move = ship->Machine()->SetState<SM::MoveTo>(ship);
    // Set by hand, because a ship starting this close would not have built up such a speed.
    move->speed = 30;
    ship->transform()->SetPosition({0, 0, 60});  // 40 to go: past half way and within 80
    Frame(0.02f);
    EXPECT_NEAR(move->speed, 30 + 2.5f * 0.02f - 6.5f, 1e-4f);
    // The speed runs 30, 23.55, 17.1, 10.65 and then stays at 10.5. The 6.5 is taken per frame
    // whatever its length; only the 2.5 is scaled by time.
    Frame(0.02f);
    EXPECT_NEAR(move->speed, 30 + 2 * (2.5f * 0.02f - 6.5f), 1e-4f);
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_FLOAT_EQ(move->speed, 10.5f);
}

TEST_F(StatesFlight, AMoveWithoutATargetNeverMovesNorArrives) {
    Ship* ship = Drone(ShipType::MiningDrone);
    const Vector3 at = ship->transform()->position();
    // A zero target position means that no target is set, so the state must hold the ship still
    // and wear nothing, however long it runs.
    ship->targetPos = platform::vec3::zero;
    auto* move = ship->Machine()->SetState<SM::MoveTo>(ship);
    const float durability = ship->durability;
    Frames(200);
    EXPECT_EQ(ship->Machine()->state.get(), move);
    EXPECT_EQ(ship->transform()->position(), at);
    EXPECT_FLOAT_EQ(ship->durability, durability);
}

TEST_F(StatesFlight, ALongFrameNeverCarriesAShipAcrossItsTarget) {
    Ship* ship = Drone(ShipType::CombatDrone);
    ship->transform()->SetPosition({0, 0, 0});
    ship->targetPos = {0, 0, 50};
    auto* move = ship->Machine()->SetState<SM::MoveTo>(ship);
    // At 90 units a second, a one-second frame would carry the ship far beyond the 50 units it has
    // to go, so the move has to be cut short at the target.
    move->speed = 90;
    Frame(1.0f);
    EXPECT_LE(ship->transform()->position().z, 50.0001f);
    EXPECT_TRUE(RunUntil(
        [&] {
            return ship->Machine()->state.get() != move ||
                   platform::Distance(ship->transform()->position(), move->target) < 0.8f;
        },
        10));
}

TEST_F(StatesFlight, AMiningDroneArrivingAtItsAsteroidStartsMining) {
    Ship* ship = Drone(ShipType::MiningDrone);
    ship->targetPos = ship->transform()->position() + Vector3{0, 0, 30};
    ship->Machine()->SetState<SM::MoveTo>(ship);
    ASSERT_TRUE(RunUntil([&] { return ship->GetStatus() != "Moving to Target"; }, 2000));
    auto* mining = dynamic_cast<SM::Mining*>(ship->Machine()->state.get());
    ASSERT_NE(mining, nullptr);
    EXPECT_FLOAT_EQ(mining->durabilityDecreaseModifier, 3);
    // The tolerance leaves room for a frame's time already taken off the timer.
    EXPECT_NEAR(mining->timer, 30, 0.05f);
}

TEST_F(StatesFlight, RotateToTurnsTowardsTheTargetAndThenFlies) {
    Ship* ship = Drone(ShipType::CombatDrone);
    ship->targetPos = ship->transform()->position() + Vector3{-200, 0, 5};
    auto* turn = ship->Machine()->SetState<SM::RotateTo>(ship);
    const std::shared_ptr<SM::State> keep = ship->Machine()->state;  // outlives the switch to MoveTo
    Frame();
    EXPECT_NE(turn->rot, platform::vec3::zero);
    // The yaw is a fixed 0.2 degrees per frame, and its sign depends on the side the target lies
    // on.
    EXPECT_NEAR(std::fabs(turn->deltaY), 0.2f, 1e-6f);
    ASSERT_TRUE(RunUntil([&] { return ship->GetStatus() == "Moving to Target"; }, 2000));
    // The turn's target holds a direction, not a place. The turn ends when the x parts of heading
    // and direction agree to within 0.01.
    EXPECT_LT(std::fabs(ship->transform()->forward().x - turn->target.x), 0.01f);
}

TEST_F(StatesFlight, AShipPitchedTooSteeplyToLineUpStillSetsOffAfterAFullTurn) {
    Ship* ship = Drone(ShipType::CombatDrone);
    ship->transform()->SetRotation(platform::Euler(0, 0, 40));  // rolled
    ship->targetPos = ship->transform()->position() + Vector3{500, 0, 0};
    ship->Machine()->SetState<SM::RotateTo>(ship);
    // Yawing about its tilted axis, its heading's x never passes cos 40 degrees, far from the target's 1.
    EXPECT_FALSE(RunUntil([&] { return ship->GetStatus() == "Moving to Target"; }, 1700));
    // At 0.2 degrees a frame, a full turn takes 360 / 0.2 = 1800 frames. The 1700 already run fall
    // short of it, and up to 200 more carry the ship past it.
    EXPECT_TRUE(RunUntil([&] { return ship->GetStatus() == "Moving to Target"; }, 200));
}

// A worker drone sent to an upgrade stops 20 units along +x from the point it serves, circles that
// point at that distance while the upgrade runs, and flies home when it is over.
TEST_F(StatesFlight, AWorkerDroneStopsTwentyUnitsAlongXCirclesAtThatDistanceAndGoesHome) {
    auto* drone = dynamic_cast<S::Ships::WorkerDrone*>(Drone(ShipType::WorkerDrone));
    ASSERT_NE(drone, nullptr);
    StationModuleData& record = AddModule(StationModuleTypes::Industry, 1);
    record.upgradeCompleteTime = platform::Clock::Now().AddMinutes(30);
    S::StationModule* module = PlaceModule(StationModuleTypes::Industry, {0, -80, 0});
    const Vector3 center{0, -96, 0};
    drone->targetModule = module;
    drone->targetPos = center;
    drone->Action();
    EXPECT_TRUE(drone->isActive);

    ASSERT_TRUE(RunUntil([&] { return drone->GetStatus() == "Orbit"; }, 20000));
    EXPECT_LT(platform::Distance(drone->transform()->position(), center + Vector3{20, 0, 0}), 0.8f);
    const float height = drone->transform()->position().y;
    // Height and radius are taken where the drone actually stopped, which may be up to 0.8 off the
    // ideal point. The circle must keep these values and not snap to exactly 20.
    const float radius = Horizontal(drone->transform()->position(), center);
    for (int i = 0; i < 600; ++i) {
        Frame();
        const Vector3 p = drone->transform()->position();
        ASSERT_NEAR(Horizontal(p, center), radius, 1e-3f) << i;
        ASSERT_NEAR(p.y, height, 1e-3f);
    }
    EXPECT_EQ(drone->GetStatus(), "Orbit");

    // The upgrade was set to end after 30 minutes, so 31 puts it in the past and the next frame
    // must end the orbit.
    platform::Clock::Advance(31 * 60);
    Frame();
    EXPECT_EQ(drone->GetStatus(), "Returning to Station");
    EXPECT_FALSE(drone->isActive);
    ASSERT_TRUE(RunUntil([&] { return drone->GetStatus() == "Idle"; }, 200000));
    EXPECT_LE(platform::Distance(SM::ReturnToStation::Destination(*drone), drone->transform()->position()),
              SM::ReturnToStation::kDockRadius);
    // Docking clears the target, so no old position is left for a later move, and the drone is
    // offered for work again.
    EXPECT_EQ(drone->targetPos, platform::vec3::zero);
    EXPECT_EQ(fleet->GetNextWorkerDrone(), drone);
}

TEST_F(StatesFlight, AWorkerDroneWhoseModuleIsGoneStopsCirclingAndGoesHome) {
    auto* drone = dynamic_cast<S::Ships::WorkerDrone*>(Drone(ShipType::WorkerDrone));
    // No targetModule is set, so the orbit has a point to circle but no upgrade to wait for, and
    // one frame is enough to send the drone home.
    drone->targetPos = {0, -96, 0};
    drone->transform()->SetPosition({20, -96, 0});
    drone->Machine()->SetState<SM::Orbit>(drone);
    Frame();
    EXPECT_EQ(drone->GetStatus(), "Returning to Station");
}

}  // namespace
}  // namespace shipstest
