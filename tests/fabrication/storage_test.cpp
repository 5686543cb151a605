/*
 * Checks how the storage manager books purchases, sales and deliveries against the catalog's
 * counts, the station's money and the ledger, and how the storage view shows the stock. The
 * trading tests put an item in the catalog, set the station's money, trade, then read both back.
 * The view tests swap the fixture's services for those the scene builder creates and redirect the
 * fixture's pointers to them, so the same stocking helpers serve both groups. Layout is checked by
 * changing the canvas width and then either reopening the view or running one frame.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <utility>

#include "FabricationFixture.h"
#include "fabrication/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainViewContext.h"
#include "scenes/fabrication/FabricationBuilder.h"
#include "ui/LocalizationSystem.h"

namespace fabtest {
namespace {

using Scripts::Plans::InventoryItem;
using Scripts::Plans::InventoryItemData;
using Scripts::Plans::StorageItem;
using Scripts::Plans::StorageManager;

class Storage : public FabricationFixture {
protected:
    // Price and count are set on a local copy before it is handed over. The reference passed back
    // is the one Catalogued returns, not one to the local.
    ItemData& Stocked(int id, int price, int count) {
        ItemData item = Item(id);
        item.PricePerUnit = price;
        item.Count = count;
        return Catalogued(item);
    }
};

// An id that was never catalogued counts as 0.
TEST_F(Storage, InventoryCountIsTheCatalogCount) {
    Stocked(4, 10, 7);
    EXPECT_EQ(storage->GetInventoryCount(4), 7);
    EXPECT_EQ(storage->GetInventoryCount(5), 0);
}

// One purchase, with the expected outcome: `bought` is the rise in stock, `spent` the amount
// BuyFrom returns. `what` serves both as failure message and, stripped, as test name, so it must
// stay unique after stripping.
struct BuyCase {
    const char* what;
    int price;
    int asked;
    double money;
    int bought;
    float spent;
};

class Buying : public Storage, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, PaysTheCatalogPriceForWhatTheMoneyCovers) {
    const BuyCase& c = GetParam();
    // Starting from 2 rather than 0 shows that a purchase adds to the stock: 10 bought must give
    // 12.
    Stocked(1, c.price, 2);
    station->SetMoney(c.money);
    // The line carries 1 as its third argument while the catalog says 30, and 10 units must still
    // cost 300.
    InventoryItem line(1, c.asked, 1);

    EXPECT_FLOAT_EQ(storage->BuyFrom(line), c.spent) << c.what;
    EXPECT_EQ(storage->GetInventoryCount(1), 2 + c.bought) << c.what;
    EXPECT_DOUBLE_EQ(station->Money(), c.money - c.spent) << c.what;
    // BuyFrom writes the quantity it really bought back into the line, so an order of 10 reads 8
    // after 250 was cut to 8 units. The cases that buy nothing leave the line's count unchecked.
    if (c.bought > 0) {
        EXPECT_EQ(line.count, c.bought) << c.what;
    }
}

// Only whole units are sold: 250 / 30 is 8.33, so 8 units go for 240 and 10 stays with the
// station, while 29.5 buys none. Negative quantities and prices must buy nothing, or a purchase
// could take stock away or pay the buyer.
INSTANTIATE_TEST_SUITE_P(Cases, Buying,
                         ::testing::Values(BuyCase{"all of it", 30, 10, 500, 10, 300},
                                           BuyCase{"cut to what 250 pays", 30, 10, 250, 8, 240},
                                           BuyCase{"less than one unit", 30, 10, 29.5, 0, 0},
                                           BuyCase{"exactly one unit", 30, 10, 30, 1, 30},
                                           BuyCase{"a line of nothing", 30, 0, 250, 0, 0},
                                           BuyCase{"a negative line", 30, -5, 250, 0, 0},
                                           BuyCase{"a negative price", -30, 5, 250, 0, 0}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts no spaces in a test name, so "cut to what 250
                             // pays" becomes "cuttowhat250pays". The cast is needed because
                             // isalnum is undefined for negative char values.
                             std::erase_if(
                                 name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return name;
                         });

TEST_F(Storage, BuyingAnItemOutsideTheCatalogBuysNothing) {
    station->SetMoney(1000);
    InventoryItem line(42, 3);
    EXPECT_EQ(storage->BuyFrom(line), 0);
    EXPECT_DOUBLE_EQ(station->Money(), 1000);
}

// Five are offered but three are in stock, so the sale earns 1.15 * 20 * 3 = 69. Money starts at
// 0, which lets the balance be compared directly with the returned amount.
TEST_F(Storage, SellingIsCappedAtTheStockAndEarnsTheMarkup) {
    Stocked(1, 20, 3);
    station->SetMoney(0);

    float earned = storage->SellTo(InventoryItem(1, 5));
    EXPECT_FLOAT_EQ(earned, 1.15f * 20 * 3);
    EXPECT_EQ(storage->GetInventoryCount(1), 0);
    EXPECT_DOUBLE_EQ(station->Money(), earned);

    EXPECT_EQ(storage->SellTo(InventoryItem(1, 2)), 0) << "nothing left to sell";
}

// A sale of -4 must not turn into a purchase that raises the stock from 3 to 7, and an id outside
// the catalog must earn nothing.
TEST_F(Storage, SellingANegativeLineOrAnUnknownItemChangesNothing) {
    Stocked(1, 20, 3);
    station->SetMoney(100);
    EXPECT_EQ(storage->SellTo(InventoryItem(1, -4)), 0);
    EXPECT_EQ(storage->SellTo(InventoryItem(9, 4)), 0);
    EXPECT_EQ(storage->GetInventoryCount(1), 3);
    EXPECT_DOUBLE_EQ(station->Money(), 100);
}

// The stock starts one below the largest int. The money covers all 10 units at price 1, so it is
// the range that limits the count here. A plain int addition would overflow, which is undefined
// behaviour.
TEST_F(Storage, HugeStocksStopAtTheEndOfTheRange) {
    Stocked(1, 1, std::numeric_limits<int>::max() - 1);
    station->SetMoney(100);
    InventoryItem line(1, 10);
    storage->BuyFrom(line);
    EXPECT_EQ(storage->GetInventoryCount(1), std::numeric_limits<int>::max());
    // A direct catalog update stops at the same limit: 5 more on a full count changes nothing.
    fabrication->UpdateCatalogItem(*fabrication->GetCatalogItem(1), 5);
    EXPECT_EQ(storage->GetInventoryCount(1), std::numeric_limits<int>::max());
}

// Repeated bookings of one id merge into a single ledger line, 2 + 5 = 7 for item 3, and lines
// keep the order in which their ids first arrived.
TEST_F(Storage, BookingsReachTheLedgerAndTheStationRecord) {
    storage->StorageIn(3, 2);
    storage->StorageIn(3, 5);
    storage->StorageIn(8, 1);
    ASSERT_EQ(storage->storage.size(), 2u);
    EXPECT_EQ(storage->storage[0].id, 3);
    EXPECT_EQ(storage->storage[0].count, 7);
    EXPECT_TRUE(station->dataChanged);

    // What the next start rebuilds the ledger from.
    auto reloaded = StorageManager::ConvertStorageData(*record().storage);
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[0].count, 7);
    EXPECT_EQ(reloaded[1].id, 8);
}

TEST_F(Storage, LedgerFromTheSaveSkipsEmptyLines) {
    std::vector<InventoryItemData> saved{{1, 4, 10}, {2, 0, 10}, {3, -2, 10}};
    auto items = StorageManager::ConvertStorageData(saved);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].pricePerUnit, 10);
}

// The arguments are tile count, tiles per row and row height. The row count is rounded up: 13
// tiles at 12 per row need 2 rows, 2 * 155 = 310. A row size of 0 is treated as 1, so 2 tiles give
// 2 rows of 100 instead of a division by zero.
TEST_F(Storage, ContentHeightGrowsPerStartedRow) {
    EXPECT_EQ(StorageManager::ContentHeight(0, 12, 155), 0);
    EXPECT_EQ(StorageManager::ContentHeight(1, 12, 155), 155);
    EXPECT_EQ(StorageManager::ContentHeight(12, 12, 155), 155);
    EXPECT_EQ(StorageManager::ContentHeight(13, 12, 155), 310);
    EXPECT_EQ(StorageManager::ContentHeight(25, 12, 155), 465);
    EXPECT_EQ(StorageManager::ContentHeight(7, 3, 100), 300);
    EXPECT_EQ(StorageManager::ContentHeight(2, 0, 100), 200) << "no row holds fewer than one tile";
}

// The storage view as the scene builds it.
class StorageView : public Storage {
protected:
    void SetUp() override {
        Storage::SetUp();
        // The services of the fixture make way for the scene's own.
        platform::Destroy(fabrication->gameObject());
        platform::Destroy(storage->gameObject());
        platform::Engine::RunFrame(0.01f);
        scenes::MainViewContext ctx;
        ctx.world = platform::GameObject::Create("World");
        ctx.canvas = platform::GameObject::Create("Canvas");
        platform::ui::RectTransform::Of(ctx.canvas)->sizeDelta = {1080, 1920};
        scenes::BuildFabrication(ctx);
        // The fixture's pointers still refer to the destroyed services at this point, so both must
        // be redirected before a test uses them.
        fabrication = Scripts::Plans::FabricationManager::instance;
        storage = StorageManager::instance;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise dereference null.
        ASSERT_NE(fabrication, nullptr);
        ASSERT_NE(storage, nullptr);
    }

    std::vector<StorageItem*> ShownTiles() const {
        return storage->inventoryContent->GetComponentsInChildren<StorageItem>();
    }

    // Thirteen leaves a partly filled last row at both tested widths: 4 full rows and one tile at
    // three per row, 1 full row and three tiles at ten.
    void StockThirteenItems() {
        for (int id = 1; id <= 13; ++id) {
            ItemData item = Item(id);
            item.Count = 1;
            Catalogued(item);
        }
    }

    // Cell height plus vertical gap, read from the grid itself so that the expected heights follow
    // its settings.
    float RowHeight() const {
        const auto* grid = storage->inventoryContent->GetComponent<platform::ui::GridLayoutGroup>();
        return grid->cellSize.y + grid->spacing.y;
    }
};

TEST_F(StorageView, OpeningTwiceShowsEachStockedItemOnce) {
    ItemData beam = Item(1);
    beam.ItemName = "SteelBeam";
    beam.Count = 4;
    Catalogued(beam);
    Catalogued(Item(2));  // none in stock
    ItemData cell = Item(3);
    cell.Count = 1;
    Catalogued(cell);

    // Two openings without a frame between them: tiles of the first must not be found beside those
    // of the second.
    fabrication->ShowStorage();
    fabrication->ShowStorage();
    auto tiles = ShownTiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->itemIndex, 1);
    EXPECT_EQ(tiles[0]->title->text, "Steel Beam");
    EXPECT_EQ(tiles[0]->countText->text, "4");
    EXPECT_EQ(tiles[1]->itemIndex, 3);

    // The count must also hold after a frame, when the engine has had a chance to finish any
    // deferred work.
    platform::Engine::RunFrame(0.01f);
    EXPECT_EQ(ShownTiles().size(), 2u);
    EXPECT_TRUE(storage->storageUI->activeSelf());

    // In another language the tile names the item in it, and the catalog keeps the English name.
    using L = Scripts::Localizations::LocalizationSystem;
    L::Reset();
    L::SetLanguage(L::Language::Russian);
    fabrication->ShowStorage();
    EXPECT_EQ(ShownTiles()[0]->title->text, "Стальная балка");
    EXPECT_EQ(fabrication->GetCatalogItem(1)->ItemName, "SteelBeam");
    // The language is static state and would carry over into later tests.
    L::Reset();
}

// The tiles fill rows of as many as the view's width holds: three on a phone held upright, ten on a
// landscape canvas of 1920 x 1080 (3413 units wide), and the content is one row height per started row.
TEST_F(StorageView, ThirteenStockedItemsFillRowsOfWhatTheWidthHolds) {
    StockThirteenItems();
    auto* canvas = platform::ui::RectTransform::Of(platform::GameObject::Find("Canvas"));
    auto* content = platform::ui::RectTransform::Of(storage->inventoryContent.get());
    const float row = RowHeight();
    // Rows are rounded up: 13 tiles at three per row take 5, at ten per row 2.
    for (auto [width, rows] : {std::pair{1080.0f, 5}, std::pair{3413.0f, 2}}) {
        SCOPED_TRACE(width);
        canvas->sizeDelta = {width, 1920};
        fabrication->ShowStorage();
        EXPECT_FLOAT_EQ(content->rect().height, rows * row);
    }
}

// A phone turned with the view open: the content takes the new width's rows at the next frame, not at
// the next opening, and turning back gives the old height again.
TEST_F(StorageView, TurningThePhoneWhileOpenRenewsTheContentHeight) {
    StockThirteenItems();
    auto* canvas = platform::ui::RectTransform::Of(platform::GameObject::Find("Canvas"));
    auto* content = platform::ui::RectTransform::Of(storage->inventoryContent.get());
    const float row = RowHeight();
    fabrication->ShowStorage();
    ASSERT_FLOAT_EQ(content->rect().height, 5 * row);
    // There is no ShowStorage in this loop, so the new height can only come from the frame that
    // runs after each resize. Ending at 1080 checks growth from 2 rows back to 5 as well as
    // shrinking.
    for (auto [width, rows] : {std::pair{3413.0f, 2}, std::pair{1080.0f, 5}}) {
        SCOPED_TRACE(width);
        canvas->sizeDelta = {width, 1920};
        platform::Engine::RunFrame(0.01f);
        EXPECT_FLOAT_EQ(content->rect().height, rows * row);
    }
}

TEST_F(StorageView, OpeningAndClosingPlayTheirSoundsAndSwapTheSheets) {
    auto* audioObject = platform::GameObject::Create("Audio");
    auto* audio = audioObject->AddComponent<Scripts::AudioManager>();
    for (const char* name : {"Select", "Close"}) {
        Scripts::Sound s;
        s.name = name;
        s.audioClip = platform::Audio::Clip(name);
        audio->sounds.push_back(s);
    }
    // The sounds are added before initialisation, so the manager already has both when it sets
    // itself up.
    audio->InitAudioManager();
    auto* fabricationSheet =
        platform::GameObject::Create("FabricationUI", platform::GameObject::Find("Canvas"));
    // Both managers get the same sheet, since opening storage has to hide it and closing has to
    // bring it back.
    fabrication->fabricationUI = fabricationSheet;
    storage->fabricationUI = fabricationSheet;

    fabrication->ShowStorage();
    EXPECT_TRUE(storage->storageUI->activeSelf());
    EXPECT_FALSE(fabricationSheet->activeSelf());
    // The click goes through the button the scene built, so its wiring is tested along with the
    // closing itself.
    platform::GameObject::Find("Canvas/StorageUI/Header/CloseButton")
        ->GetComponent<platform::ui::Button>()
        ->onClick.Invoke();
    EXPECT_FALSE(storage->storageUI->activeSelf());
    EXPECT_TRUE(fabricationSheet->activeSelf());

    const auto& played = platform::Audio::PlayedForTesting();
    // Exactly two entries: each action plays its sound once.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Select");
    EXPECT_EQ(played[1].clip, "Close");
}

}  // namespace
}  // namespace fabtest
