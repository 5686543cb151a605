#include "TrafficFixture.h"
#include "ships/visitors/LightFreighter.h"
#include "ships/visitors/PassengerShip.h"
#include "traffic/ShipIcon.h"

namespace traffictest {
namespace {

class Spawning : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        MakeWorld();
        SetCatalog({Item(1, 10)});
        gates->FillJumpGates();
    }

    static int LiveVisitors() {
        int n = 0;
        for (const auto& s : ShipManager::freighters) n += bool(s);
        return n;
    }
};

// The first visitor of a run comes 45 seconds in, every later one 50 to 150 seconds after the one
// before, however many are already about.
TEST_F(Spawning, TheFirstVisitorComesAfter45SecondsAndTheNextEvery50To150) {
    fleet->shipSpawnTimer = 45;
    const float dt = 0.25f;
    std::vector<float> arrivals;
    float played = 0;
    size_t seen = 0;
    while (played < 1500 && arrivals.size() < 8) {
        Frame(dt);
        played += dt;
        if (ShipManager::freighters.size() > seen) {
            seen = ShipManager::freighters.size();
            arrivals.push_back(played);
        }
    }
    ASSERT_EQ(arrivals.size(), 8u);
    EXPECT_NEAR(arrivals[0], 45, dt);
    for (size_t i = 1; i < arrivals.size(); ++i) {
        const float gap = arrivals[i] - arrivals[i - 1];
        EXPECT_GE(gap, 50 - dt) << i;
        EXPECT_LE(gap, 150 + dt) << i;
    }
}

// Without a habitation module the last kind, the passenger ship, never comes; with one it does.
TEST_F(Spawning, PassengerShipsComeOnlyToAStationWithAHabitationModule) {
    auto liners = [] {
        int n = 0;
        for (const auto& s : ShipManager::freighters) n += dynamic_cast<S::Ships::PassengerShip*>(s.get()) != nullptr;
        return n;
    };
    for (int i = 0; i < 200; ++i) fleet->SpawnShip();
    EXPECT_EQ(ShipManager::freighters.size(), 200u);
    EXPECT_EQ(liners(), 0);
    AddHabitation(1);
    for (int i = 0; i < 200; ++i) fleet->SpawnShip();
    EXPECT_GT(liners(), 20);
}

// A visitor stands at its gate with the gate's heading, calls it home, takes the next number and has
// its own map icon at its x and z; a light freighter shows one or two containers and brings goods.
TEST_F(Spawning, AVisitorStartsAtItsGateWithANewNumberAndItsOwnIcon) {
    // Without a habitation module the last entry is never drawn: every visitor is a light freighter.
    const auto light = fleet->shipTemplateList[kLight];
    fleet->shipTemplateList = {light, light};
    for (int i = 0; i < 3; ++i) fleet->SpawnShip();
    ASSERT_EQ(ShipManager::freighters.size(), 3u);
    const std::vector<Vector3> gatePositions = gates->GatePositions();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* ship = dynamic_cast<S::Ships::LightFreighter*>(ShipManager::freighters[i].get());
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->shipId, i);
        const Vector3 at = ship->transform()->position();
        EXPECT_EQ(ship->homePos, at);
        EXPECT_NE(std::find(gatePositions.begin(), gatePositions.end(), at), gatePositions.end());
        ASSERT_TRUE(ship->icon);
        EXPECT_EQ(ship->icon->shipId, i);
        EXPECT_EQ(ship->icon->transform()->position(), Vector3(at.x, at.z, -1));
        EXPECT_EQ(ShipManager::GetShipIconById(i), ship->icon.get());
        int shown = 0;
        for (const auto& c : ship->containers) shown += c->activeSelf();
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 2);
        EXPECT_FALSE(ship->hold.empty());
    }
    EXPECT_EQ(ShipManager::shipId, 3);
}

// No gate, or a drawn gate that is gone: no visitor, and the timer starts over as usual.
TEST_F(Spawning, WithoutAGateNoVisitorComesAndTheTimerStartsOver) {
    for (const auto& gate : gates->jumpgates) platform::Destroy(gate.get());
    Frame();
    fleet->shipSpawnTimer = 0.01f;
    Frame();
    EXPECT_EQ(ShipManager::freighters.size(), 0u);
    EXPECT_GE(fleet->shipSpawnTimer, 50 - 0.1f);
    gates->jumpgates.clear();
    fleet->SpawnShip();
    EXPECT_EQ(LiveVisitors(), 0);
}

}  // namespace
}  // namespace traffictest
