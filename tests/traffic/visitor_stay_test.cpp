#include "TrafficFixture.h"
#include "ships/visitors/PassengerShip.h"
#include "traffic/PersonFactory.h"
#include "traffic/ShipIcon.h"
#include "traffic/TradeTransaction.h"

namespace traffictest {
namespace {

class VisitorStay : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        MakeWorld();
        SetCatalog({Item(1, 10)});
    }

    S::Ships::PassengerShip* Liner(int passengers) {
        auto* liner = dynamic_cast<S::Ships::PassengerShip*>(Visit(kPassenger));
        Frame();  // the liner boards its own passengers when it starts
        liner->guests.clear();
        for (int i = 0; i < passengers; ++i) {
            liner->guests.push_back(S::Personnel::PersonFactory::NewGuest());
            liner->guests.back().name = "P" + std::to_string(i);
        }
        return liner;
    }

    std::vector<std::string> StationNames() {
        std::vector<std::string> names;
        for (const Guest& g : StationGuests()) names.push_back(g.name.value_or(""));
        return names;
    }
};

// A trader flies to the station, stays 120 seconds with its entry in the trade list, waits a second,
// flies home and is gone within 60 units of its gate, its map icon marked and then removed.
TEST_F(VisitorStay, ATraderStaysTwoMinutesAndIsGoneBackAtItsGate) {
    platform::Ref<Ship> ship = Visit(kMedium);
    const int id = ship->shipId;
    RunUntil([] { return S::TradeTransaction::OpenCount() == 1; }, 300);
    ASSERT_EQ(S::TradeTransaction::OpenCount(), 1);
    ASSERT_TRUE(ship->timer);
    EXPECT_EQ(*ship->timer, platform::Clock::Now().AddSeconds(120));
    EXPECT_LT(platform::Distance(ship->transform()->position(), platform::vec3::zero), 85);
    const float stay = RunUntil([] { return S::TradeTransaction::OpenCount() == 0; }, 200);
    EXPECT_NEAR(stay, 120, 0.2f);
    EXPECT_FALSE(fleet->tradePanel->activeSelf());
    platform::Ref<S::ShipIcon> icon = ShipManager::GetShipIconById(id);
    ASSERT_TRUE(icon);
    RunUntil([&] { return !ship; }, 400);
    ASSERT_FALSE(ship);
    EXPECT_FALSE(icon);
}

// With 2 beds and 5 passengers, two come aboard 2.5 seconds apart; then the liner takes on guests
// whose stay is over, one per period, and leaves with them when its 120 seconds are up.
TEST_F(VisitorStay, ALinerFillsTheFreeBedsThenTakesLeavingGuestsHome) {
    AddHabitation(1);
    auto* liner = Liner(5);
    platform::Ref<Ship> ref = liner;
    RunUntil([&] { return !StationGuests().empty(); }, 300);
    ASSERT_EQ(StationNames(), (std::vector<std::string>{"P0"}));
    EXPECT_EQ(personnel->bedsAvailability, 2);
    const float second = RunUntil([&] { return StationGuests().size() == 2; }, 10);
    EXPECT_NEAR(second, 2.5f, 0.06f);
    EXPECT_EQ(StationNames(), (std::vector<std::string>{"P0", "P1"}));
    EXPECT_EQ(liner->guests.size(), 3u);
    EXPECT_TRUE(station->dataChanged);

    // P1's stay is over; P0 stays on.
    StationGuests()[1].departureTime = platform::Clock::Now().AddSeconds(-1);
    RunUntil([&] { return StationGuests().size() == 1; }, 10);
    EXPECT_EQ(StationNames(), (std::vector<std::string>{"P0"}));
    EXPECT_EQ(liner->guests.back().name, "P1");
    EXPECT_EQ(State(liner), "TransferGuests");
    RunUntil([&] { return State(liner) != "TransferGuests"; }, 130);
    EXPECT_EQ(State(liner), "Rotate To");
    EXPECT_EQ(liner->guests.size(), 4u);
    EXPECT_LT(platform::Clock::Now(), liner->timer->AddSeconds(1));
}

// With more free beds than passengers the liner leaves right after the last one is off.
TEST_F(VisitorStay, ALinerWithFewerPassengersThanBedsLeavesOnceItIsEmpty) {
    AddHabitation(3);  // 8 beds
    auto* liner = Liner(3);
    RunUntil([&] { return !StationGuests().empty(); }, 300);
    const float rest = RunUntil([&] { return State(liner) == "Rotate To"; }, 130);
    EXPECT_NEAR(rest, 5, 0.15f);
    EXPECT_EQ(StationNames(), (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_TRUE(liner->guests.empty());
}

// Two visitors at once: the trade list stays up until the last of them leaves.
TEST_F(VisitorStay, TheTradeListStaysUpUntilTheLastVisitorLeaves) {
    Ship* first = Visit(kLight, {0, 0, 250});
    Ship* second = Visit(kResource, {250, 0, 0});
    RunUntil([] { return S::TradeTransaction::OpenCount() == 2; }, 300);
    ASSERT_EQ(S::TradeTransaction::OpenCount(), 2);
    first->timer = platform::Clock::Now();
    Frame();
    EXPECT_EQ(S::TradeTransaction::OpenCount(), 1);
    EXPECT_TRUE(fleet->tradePanel->activeSelf());
    second->timer = platform::Clock::Now();
    Frame();
    EXPECT_EQ(S::TradeTransaction::OpenCount(), 0);
    EXPECT_FALSE(fleet->tradePanel->activeSelf());
}

}  // namespace
}  // namespace traffictest
