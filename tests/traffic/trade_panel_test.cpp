#include "TrafficFixture.h"
#include "fabrication/InventoryItemDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ships/visitors/PassengerShip.h"
#include "traffic/GuestPanel.h"
#include "traffic/PersonFactory.h"
#include "traffic/ResourceItem.h"
#include "traffic/TradeTransaction.h"
#include "ui/LocalizationSystem.h"

namespace traffictest {
namespace {

using S::UIs::TradeUIManager;

class TradePanel : public TrafficFixture {
protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        MakeWorld();
        SetCatalog({Item(1, 10), Item(2, 100)});
    }

    // A goods trader docked with a hold and a request of the test's choosing, its panel open.
    Ship* Trader(std::vector<S::Plans::InventoryItem> hold, S::Plans::InventoryItem request) {
        Ship* ship = Visit(kLight);
        ship->hold = std::move(hold);
        ship->requestItem = request;
        ship->timer = platform::Clock::Now().AddSeconds(120);
        S::TradeManager::instance->Open(ship);
        return ship;
    }

    S::Plans::InventoryItemDisplay& Row(size_t i) { return *trade->goodsRows()[i].get(); }
};

// The hold shows the catalog price divided by the markup (10 shows 8), but a purchase is charged the
// catalog price; the trader's hold itself stays as it was.
TEST_F(TradePanel, BuyingShowsTheLowerPriceAndChargesTheCatalogPrice) {
    Ship* ship = Trader({{1, 5, 8}}, {});
    ASSERT_EQ(trade->goodsRows().size(), 1u);
    EXPECT_EQ(Row(0).pricePerUnit, 8);
    EXPECT_EQ(Row(0).titleText->text, "Item1");
    for (int i = 0; i < 3; ++i) Row(0).MoreClick();
    EXPECT_EQ(Row(0).cost, 24);
    Frame();
    EXPECT_EQ(trade->totalText->text, "24");
    trade->BuyClick();
    EXPECT_EQ(SaveSystem::data->money, 1000 - 30);
    EXPECT_EQ(Catalog(1).Count, 3);
    EXPECT_EQ(Row(0).count, 2);
    EXPECT_EQ(ship->hold[0].count, 5);
    EXPECT_EQ(Played("Transaction"), 1);
}

// Money that does not cover the line buys what it can pay for; a purchase with nothing chosen is
// refused with the error sound.
TEST_F(TradePanel, ShortMoneyCutsThePurchaseAndAnEmptyOneIsRefused) {
    Trader({{1, 5, 8}}, {});
    trade->BuyClick();
    EXPECT_EQ(Played("Error"), 1);
    EXPECT_EQ(SaveSystem::data->money, 1000);

    SaveSystem::data->money = 25;
    for (int i = 0; i < 3; ++i) Row(0).MoreClick();
    Frame();
    // 24 shown is within 25, but the charge is the catalog's 10 a unit: two units are bought.
    EXPECT_TRUE(trade->buyButton->interactable);
    trade->BuyClick();
    EXPECT_EQ(SaveSystem::data->money, 5);
    EXPECT_EQ(Catalog(1).Count, 2);
}

// Selling a request of 5 units priced 100 shows a profit of 500 and credits 575; with too little
// stock nothing happens. A sold request is gone.
TEST_F(TradePanel, SellingTheRequestPaysTheMarkup) {
    Catalog(2).Count = 4;
    Ship* ship = Trader({}, {2, 5, 100});
    EXPECT_EQ(trade->profitText->text, "500");
    EXPECT_EQ(trade->availableCountText->text, "4");
    EXPECT_TRUE(trade->sellButton->interactable);
    trade->SellClick();
    EXPECT_EQ(SaveSystem::data->money, 1000);
    EXPECT_TRUE(ship->HasRequest());

    Catalog(2).Count = 6;
    trade->SellClick();
    EXPECT_EQ(SaveSystem::data->money, 1575);
    EXPECT_EQ(Catalog(2).Count, 1);
    EXPECT_FALSE(ship->HasRequest());
    EXPECT_FALSE(trade->requestPanel->activeSelf());
    EXPECT_EQ(Played("Transaction"), 1);
    trade->SellClick();
    EXPECT_EQ(SaveSystem::data->money, 1575);
}

// The catalog keeps its English names; the hold and the request show them in the player's language.
TEST_F(TradePanel, ItemNamesReadInThePlayersLanguage) {
    using L = S::Localizations::LocalizationSystem;
    L::Reset();
    L::SetLanguage(L::Language::German);
    Catalog(1).ItemName = "SteelBeam";
    Catalog(2).ItemName = "CargoCrate";
    Trader({{1, 5, 8}}, {2, 5, 100});
    EXPECT_EQ(Row(0).titleText->text, "Stahlträger");
    EXPECT_EQ(trade->requestNameText->text, "Frachtkiste");
    EXPECT_EQ(Catalog(1).ItemName, "SteelBeam");
    L::Reset();
}

// Resource rows start at 0 and move 10 units a tap, fewer when fewer are left; 20 gas cost 100.
TEST_F(TradePanel, ResourceRowsMoveInStepsOfTenAtTheFixedPrices) {
    Ship* ship = Visit(kResource);
    ship->resources = {{S::ResourceTypes::Gas, 25}, {S::ResourceTypes::Radioactive, 3}};
    ship->timer = platform::Clock::Now().AddSeconds(120);
    S::TradeManager::instance->Open(ship);
    ASSERT_EQ(trade->resourceRows().size(), 2u);
    S::UIs::ResourceItem& gas = *trade->resourceRows()[0].get();
    S::UIs::ResourceItem& radioactive = *trade->resourceRows()[1].get();
    EXPECT_EQ(gas.amount, 0);
    EXPECT_EQ(gas.nameText->text, "Gas");
    gas.Add();
    gas.Add();
    EXPECT_EQ(gas.amount, 20);
    EXPECT_EQ(gas.count, 5);
    EXPECT_EQ(gas.costText->text, "100");
    radioactive.Add();
    EXPECT_EQ(radioactive.amount, 3);
    radioactive.Remove();
    EXPECT_EQ(radioactive.amount, 0);
    Frame();
    EXPECT_EQ(trade->totalResourceCostText->text, "100");
    trade->BuyResourcesClick();
    EXPECT_EQ(Record().gas, 20);
    EXPECT_EQ(SaveSystem::data->money, 900);
    EXPECT_TRUE(station->dataChanged);

    const struct {
        S::ResourceTypes type;
        int price;
        const char* name;
    } prices[] = {{S::ResourceTypes::mineral, 3, "mineral"},
                  {S::ResourceTypes::Gas, 5, "Gas"},
                  {S::ResourceTypes::Organic, 25, "Organic"},
                  {S::ResourceTypes::Radioactive, 50, "Radioactive"},
                  {static_cast<S::ResourceTypes>(9), 0, ""}};
    for (const auto& p : prices) {
        EXPECT_EQ(S::UIs::ResourceItem::Price(p.type), p.price);
        EXPECT_STREQ(S::UIs::ResourceItem::Name(p.type), p.name);
    }
}

// "FULL" only when the station's guests equal its beds, not when there are more.
TEST_F(TradePanel, TheBedTextSaysFullOnlyWhenGuestsEqualBeds) {
    AddHabitation(1);  // 2 beds at the starting shares
    Frame();
    ASSERT_EQ(personnel->bedsAvailability, 2);
    auto* liner = dynamic_cast<S::Ships::PassengerShip*>(Visit(kPassenger));
    Frame();
    liner->timer = platform::Clock::Now().AddSeconds(120);
    for (const auto& [guests, text] : std::vector<std::pair<int, std::string>>{
             {1, "x 2 "}, {2, "x 2 FULL"}, {3, "x 2 "}}) {
        StationGuests().assign(static_cast<size_t>(guests), S::Personnel::PersonFactory::NewGuest());
        S::TradeManager::instance->Open(liner);
        EXPECT_EQ(trade->beddingText->text, text) << guests;
        EXPECT_EQ(trade->shipCards().size(), liner->guests.size());
        EXPECT_EQ(trade->stationCards().size(), static_cast<size_t>(guests));
    }
}

// Dismissing ends the stay at once: the panel closes, the entry goes when the trader's behaviour next
// runs, and the trader still waits its second before it turns for home. The next panel shows no rows
// of it.
TEST_F(TradePanel, ADismissedTraderLeavesItsEntryAndWaitsOneSecond) {
    Ship* ship = Visit(kLight, {0, 0, 200});
    ship->hold = {{1, 5, 8}};
    RunUntil([] { return S::TradeTransaction::OpenCount() == 1; }, 300);
    ASSERT_EQ(S::TradeTransaction::OpenCount(), 1);
    ASSERT_TRUE(fleet->tradePanel->activeSelf());
    S::TradeManager::instance->Open(ship);
    trade->DismissShip();
    EXPECT_FALSE(trade->gameObject()->activeSelf());
    Frame();
    EXPECT_EQ(S::TradeTransaction::OpenCount(), 0);
    EXPECT_FALSE(fleet->tradePanel->activeSelf());
    Frame();
    EXPECT_EQ(State(ship), "Idle");
    EXPECT_EQ(ship->transactionTimer, 1);
    RunUntil([&] { return State(ship) != "Idle"; }, 5, 0.1f);
    EXPECT_NEAR(ship->transactionTimer, 0, 0.11f);
    EXPECT_EQ(State(ship), "Rotate To");

    Ship* other = Trader({{2, 3, 86}}, {});
    ASSERT_EQ(trade->goodsRows().size(), 1u);
    EXPECT_EQ(trade->goodsRows()[0]->index, 2);
    EXPECT_EQ(trade->ship.get(), other);
}

}  // namespace
}  // namespace traffictest
