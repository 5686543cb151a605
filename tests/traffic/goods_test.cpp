#include <algorithm>

#include "TrafficFixture.h"

namespace traffictest {
namespace {

class Goods : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        MakeWorld();
    }
};

// Hold lines of 1 to 14 and requests of 1 to 9, both in units of (size + 1); hold prices are the
// catalog's divided by the markup and cut to a whole number, the request pays the full price; drydock
// builds are never traded and only craftable items are asked for.
TEST_F(Goods, HoldAndRequestScaleWithTheShipsSizeAndPriceBelowAndAtTheCatalog) {
    SetCatalog({Item(1, 10), Item(2, 100, 6), Item(3, 50, 0, false)});
    struct Case {
        S::Ships::ShipSize size;
        int step;
    };
    for (const Case c : {Case{S::Ships::ShipSize::Light, 1}, Case{S::Ships::ShipSize::Medium, 2},
                         Case{S::Ships::ShipSize::Heavy, 3}}) {
        SCOPED_TRACE(c.step);
        Ship* ship = Visit(kLight);
        ship->shipSize = c.size;
        int holdMin = 1000, holdMax = 0, requestMin = 1000, requestMax = 0;
        size_t linesMin = 100, linesMax = 0;
        for (int draw = 0; draw < 400; ++draw) {
            ship->FillCargo();
            ship->FillRequestList();
            linesMin = std::min(linesMin, ship->hold.size());
            linesMax = std::max(linesMax, ship->hold.size());
            for (const auto& line : ship->hold) {
                ASSERT_NE(line.id, 2);
                ASSERT_EQ(line.count % c.step, 0);
                holdMin = std::min(holdMin, line.count);
                holdMax = std::max(holdMax, line.count);
                ASSERT_EQ(line.pricePerUnit, line.id == 1 ? 8 : 43);
            }
            ASSERT_TRUE(ship->HasRequest());
            ASSERT_EQ(ship->requestItem.id, 1);
            ASSERT_EQ(ship->requestItem.count % c.step, 0);
            ASSERT_EQ(ship->requestItem.pricePerUnit, 10);
            requestMin = std::min(requestMin, ship->requestItem.count);
            requestMax = std::max(requestMax, ship->requestItem.count);
        }
        EXPECT_EQ(linesMin, 1u);
        EXPECT_EQ(linesMax, 4u);
        EXPECT_EQ(holdMin, c.step);
        EXPECT_EQ(holdMax, 14 * c.step);
        EXPECT_EQ(requestMin, c.step);
        EXPECT_EQ(requestMax, 9 * c.step);
    }
}

TEST_F(Goods, ATraderAsksForNothingWhenNothingIsCraftable) {
    SetCatalog({Item(1, 10, 0, false), Item(2, 10, 6)});
    Ship* ship = Visit(kMedium);
    ship->FillRequestList();
    EXPECT_FALSE(ship->HasRequest());
}

// A resource hauler brings one to four lots of 500 to 1999 units of the four raw resources.
TEST_F(Goods, AResourceHaulerBringsOneToFourLotsOfRawResources) {
    Ship* ship = Visit(kResource);
    std::set<int> types;
    for (int draw = 0; draw < 300; ++draw) {
        ship->FillResources();
        ASSERT_GE(ship->resources.size(), 1u);
        ASSERT_LE(ship->resources.size(), 4u);
        for (const auto& chunk : ship->resources) {
            ASSERT_GE(chunk.amount, 500);
            ASSERT_LT(chunk.amount, 2000);
            types.insert(static_cast<int>(chunk.type));
        }
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace traffictest
