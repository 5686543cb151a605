/*
 * Measures how fast each state wears down the durability of its ship, and checks that a worn out
 * mining drone becomes inactive. The fixture builds a world with live ships; a test picks one by
 * type, sets its position and durability, enters a state and runs frames. The expected loss is the
 * ship's decrease rate times the state's multiplier times the elapsed time.
 */
#include <functional>

#include "fleet_fixture.h"
#include "platform/core/Transform.h"
#include "ships/mining/Mining.h"
#include "ships/mining/UnloadHold.h"
#include "ships/states/MoveTo.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"

namespace shipstest {
namespace {

namespace SM = S::StateMachines;

class StatesWear : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        NewSave();
        MakeWorld();
        fleet->LoadShips(nullptr);
        Frame();
    }

    // Gives the first live ship of the type, or null if there is none. The tests use the result
    // directly, so the world must hold a ship of each type they ask for.
    Ship* Drone(ShipType type) const {
        for (Ship* s : Live())
            if (s->shipType == type) return s;
        return nullptr;
    }
};

// Turns entering a state into a plain function of the ship, so that state types can be listed in a
// table or looped over.
template <class T>
void Enter(Ship* s) {
    s->Machine()->SetState<T>(s);
}

TEST_F(StatesWear, EachStateWearsItsShipByItsOwnMultiplier) {
    struct Case {
        const char* name;
        ShipType ship;
        std::function<void(Ship*)> enter;
        float multiplier;
    };
    const Case cases[] = {
        {"MoveTo, mining drone", ShipType::MiningDrone, Enter<SM::MoveTo>, 1},
        {"MoveTo, worker drone", ShipType::WorkerDrone, Enter<SM::MoveTo>, 0},
        {"MoveTo, combat drone", ShipType::CombatDrone, Enter<SM::MoveTo>, 0},
        {"Mining", ShipType::MiningDrone, Enter<SM::Mining>, 3},
        {"Mining, any ship", ShipType::CombatDrone, Enter<SM::Mining>, 3},
        {"ReturnToStation, mining drone", ShipType::MiningDrone, Enter<SM::ReturnToStation>, 1},
        {"ReturnToStation, worker drone", ShipType::WorkerDrone, Enter<SM::ReturnToStation>, 1},
        {"UnloadHold", ShipType::MiningDrone, Enter<SM::UnloadHold>, 0.2f},
    };
    constexpr float kDecrease = 0.01f, kDt = 0.02f;
    constexpr int kFrames = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* ship = Drone(c.ship);
        // Several cases use the same ship, so durability and rate are set anew before each one.
        ship->durability = 1;
        ship->durabilityDecrease = kDecrease;
        // Far from everything, so no state reaches its end while it is measured.
        ship->transform()->SetPosition({0, 0, -600});
        ship->targetPos = {0, 0, 600};
        c.enter(ship);
        Frames(kFrames, kDt);
        // For Mining this is 0.01 × 3 × 10 × 0.02 = 0.006. The smallest loss above zero,
        // UnloadHold's 0.0004, is still forty times the tolerance.
        EXPECT_NEAR(1 - ship->durability, kDecrease * c.multiplier * kFrames * kDt, 1e-5f);
    }
}

TEST_F(StatesWear, AWornOutDroneStopsWorkingOnItsWayHomeAndWhileUnloading) {
    for (auto enter : {Enter<SM::ReturnToStation>, Enter<SM::UnloadHold>}) {
        Ship* ship = Drone(ShipType::MiningDrone);
        ship->transform()->SetPosition({0, 0, -600});
        // So little is left that a single frame of wear uses it up. The ship is set active first,
        // so that the false below is the work of that frame.
        ship->durability = 1e-7f;
        ship->isActive = true;
        enter(ship);
        Frame();
        EXPECT_LE(ship->durability, 0);
        EXPECT_FALSE(ship->isActive);
    }
}

}  // namespace
}  // namespace shipstest
