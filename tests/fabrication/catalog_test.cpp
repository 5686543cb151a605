/*
 * Checks how booking units raises item levels, how a level reveals dependent items, and how the
 * visible list follows the catalog. Most tests put items into the empty catalog, book units
 * through UpdateCatalogItem and read the catalog entry again. The reveal rules run as
 * parameterised cases, one set for crafting level and one for drydock level.
 */
#include <gtest/gtest.h>

#include <string>

#include "FabricationFixture.h"

namespace fabtest {
namespace {

using ::StationModuleTypes;

class Catalog : public FabricationFixture {
protected:
    // Looks the item up on each use, so no reference is held while the catalog grows. The id must
    // be in the catalog, as the result is dereferenced unchecked.
    ItemData& At(int id) { return *fabrication->GetCatalogItem(id); }
    void Book(int id, int count = 1) { fabrication->UpdateCatalogItem(At(id), count); }
};

TEST_F(Catalog, CategoryZeroItemLevelsOnTheEighthUnitAndEarnsABlueprint) {
    ItemData item = Item(1, 0);
    item.MineralAmount = 100;
    Catalogued(item);

    // A fresh category 0 item needs 8 units, so seven bookings must leave it at level 0 with no
    // blueprint.
    for (int i = 0; i < 7; ++i) Book(1);
    EXPECT_EQ(At(1).ItemLevel, 0);
    EXPECT_EQ(At(1).ProgressCount, 7);
    EXPECT_EQ(station->Blueprints(), 0);

    Book(1);
    EXPECT_EQ(At(1).ItemLevel, 1);
    // Progress restarts at each level, while Count keeps the running total of 8.
    EXPECT_EQ(At(1).ProgressCount, 0);
    EXPECT_EQ(At(1).NextLevelCount, 10);
    EXPECT_EQ(At(1).Count, 8);
    EXPECT_EQ(At(1).MineralAmount, 100) << "level 1 brings no bonus";
    EXPECT_EQ(station->Blueprints(), 1);

    // Ten more bookings meet the new target of 10 and reach level 2, where the minerals fall from
    // 100 by 20 to 80.
    for (int i = 0; i < 10; ++i) Book(1);
    EXPECT_EQ(At(1).ItemLevel, 2);
    EXPECT_EQ(At(1).MineralAmount, 80) << "level 2 takes a fifth of the minerals";
    EXPECT_EQ(At(1).NextLevelCount, 13);
    EXPECT_EQ(station->Blueprints(), 2);
}

TEST_F(Catalog, LevelTwoBonusRoundsTheFifth) {
    ItemData item = Item(1, 0);
    item.ItemLevel = 1;
    item.MineralAmount = 13;
    // Replaces the target worked out for level 0, so that a single booking lifts the item from
    // level 1 to 2.
    item.NextLevelCount = 1;
    Catalogued(item);
    Book(1);
    EXPECT_EQ(At(1).ItemLevel, 2);
    // A fifth of 13 is 2.6, which rounds to 3, and 13 less 3 leaves 10. Rounding down would leave
    // 11.
    EXPECT_EQ(At(1).MineralAmount, 10);  // 2.6 rounds to 3
    EXPECT_FALSE(At(1).bonus.has_value()) << "level 3 brings nothing to preview";
}

TEST_F(Catalog, AMultiUnitBookingCountsOnceTowardsTheLevel) {
    Catalogued(Item(1, 0));
    Book(1, 5);
    EXPECT_EQ(At(1).Count, 5);
    // Progress counts bookings and not units, so five units booked together move it by one.
    EXPECT_EQ(At(1).ProgressCount, 1);
}

TEST_F(Catalog, BookingAnUnknownItemChangesNothing) {
    Catalogued(Item(1, 0));
    fabrication->UpdateCatalogItem(Item(99), 3);
    EXPECT_EQ(At(1).Count, 0);
    EXPECT_EQ(fabrication->GetCatalogItem(99), nullptr);
}

TEST_F(Catalog, StartRevealsOnlyItemsWithoutPredecessor) {
    Catalogued(Item(1));
    ItemData dependent = Item(2);
    dependent.RequiredItemId = 1;
    Catalogued(dependent);

    // Null means that no item has just gained a level, so only items with RequiredItemId -1 are
    // revealed.
    fabrication->CheckForItemDisplay(nullptr);
    EXPECT_TRUE(At(1).IsDisplayed);
    EXPECT_FALSE(At(2).IsDisplayed);
}

// Item 6 waits for item 5 at level 3 and may be revealed by a station whose crafting level is at most
// its FabricationModuleLevelRequired of 2.
struct RevealCase {
    int craftingLevel;
    int predecessorLevel;
    bool revealed;
};

class RevealRule : public Catalog, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealRule, PredecessorLevelMustMatchAndCraftingMustNotExceedTheItemsValue) {
    const RevealCase& c = GetParam();
    SetCraftingLevel(c.craftingLevel);
    ItemData predecessor = Item(5, 3);
    // Starts one level below the wanted one with a target of 1, so that the booking itself causes
    // the level change that triggers the reveal check.
    predecessor.ItemLevel = c.predecessorLevel - 1;
    predecessor.NextLevelCount = 1;
    Catalogued(predecessor);
    ItemData waiting = Item(6, 3);
    waiting.RequiredItemId = 5;
    waiting.RequiredItemLevel = 3;
    waiting.FabricationModuleLevelRequired = 2;
    Catalogued(waiting);

    Book(5);  // the predecessor reaches c.predecessorLevel
    // Stops here if the level was not reached, since the reveal result would then say nothing
    // about the rule.
    ASSERT_EQ(At(5).ItemLevel, c.predecessorLevel);
    EXPECT_EQ(At(6).IsDisplayed, c.revealed);
}

// With the predecessor at exactly 3, crafting levels 0 to 2 reveal the item and 3 does not.
// Predecessor levels 4 and 2 fail even at crafting level 0, so the level must be equal and not
// merely high enough.
INSTANTIATE_TEST_SUITE_P(Cases, RevealRule,
                         ::testing::Values(RevealCase{0, 3, true}, RevealCase{1, 3, true},
                                           RevealCase{2, 3, true}, RevealCase{3, 3, false},
                                           RevealCase{0, 4, false}, RevealCase{0, 2, false}));

TEST_F(Catalog, ItemMissedAtItsPredecessorsLevelStaysHidden) {
    // Crafting level 3 exceeds the item's value of 2, which blocks the reveal at the one moment
    // the predecessor reaches level 3.
    SetCraftingLevel(3);
    ItemData predecessor = Item(5, 3);
    predecessor.ItemLevel = 2;
    predecessor.NextLevelCount = 1;
    Catalogued(predecessor);
    ItemData waiting = Item(6, 3);
    waiting.RequiredItemId = 5;
    waiting.RequiredItemLevel = 3;
    waiting.FabricationModuleLevelRequired = 2;
    Catalogued(waiting);

    Book(5);
    EXPECT_FALSE(At(6).IsDisplayed);
    // Levelling up set a new target, so it is put back to 1 to make the next booking reach level
    // 4.
    At(5).NextLevelCount = 1;
    Book(5);  // level 4 comes too late
    EXPECT_EQ(At(5).ItemLevel, 4);
    EXPECT_FALSE(At(6).IsDisplayed);
}

struct DrydockCase {
    int drydockLevel;  // -1: no drydock
    bool revealed;
};

class DrydockReveal : public Catalog, public ::testing::WithParamInterface<DrydockCase> {};

TEST_P(DrydockReveal, DrydockLevelMustNotExceedTheItemsValueAndIsSkippedWithoutADrydock) {
    if (GetParam().drydockLevel >= 0) AddModuleRecord(StationModuleTypes::Drydock, GetParam().drydockLevel);
    // Category 6 items are checked against the drydock level, with a limit of 2 for the dependent
    // item below.
    ItemData predecessor = Item(1, 6);
    predecessor.NextLevelCount = 1;
    Catalogued(predecessor);
    ItemData ship = Item(2, 6);
    ship.RequiredItemId = 1;
    ship.RequiredItemLevel = 1;
    ship.DrydockLevelRequired = 2;
    Catalogued(ship);

    Book(1);
    EXPECT_EQ(At(2).IsDisplayed, GetParam().revealed);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrydockReveal,
                         ::testing::Values(DrydockCase{-1, true}, DrydockCase{1, true}, DrydockCase{2, true},
                                           DrydockCase{3, false}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so the case of -1 gets a
                             // word instead of its number.
                             return info.param.drydockLevel < 0
                                        ? std::string("noDrydock")
                                        : "drydock" + std::to_string(info.param.drydockLevel);
                         });

TEST_F(Catalog, VisibleListHoldsRevealedItemsInCatalogOrderAndReportsAdditions) {
    // Ids are added as 3, 1, 2, so the expected 3 then 2 shows that catalog order is kept and not
    // id order.
    for (int id : {3, 1, 2}) Catalogued(Item(id));
    At(3).IsDisplayed = true;
    At(2).IsDisplayed = true;
    // A deliberately wrong target, which the rebuild has to replace with the calculated one.
    At(2).NextLevelCount = 999;

    EXPECT_TRUE(fabrication->BuildVisibleCatalog());
    ASSERT_EQ(fabrication->VisibleCatalog.size(), 2u);
    EXPECT_EQ(fabrication->VisibleCatalog[0].Id, 3);
    EXPECT_EQ(fabrication->VisibleCatalog[1].Id, 2);
    EXPECT_EQ(At(2).NextLevelCount, At(2).CalculateNextLevelCount()) << "a rebuild repairs the target";

    EXPECT_FALSE(fabrication->BuildVisibleCatalog()) << "nothing new";
    At(1).IsDisplayed = true;
    EXPECT_TRUE(fabrication->BuildVisibleCatalog());
}

TEST_F(Catalog, UnlockMarksTheItemInBothListsAndTheCatalogForSaving) {
    Catalogued(Item(1));
    At(1).IsDisplayed = true;
    fabrication->BuildVisibleCatalog();

    fabrication->UnlockItem(1);
    EXPECT_TRUE(At(1).IsUnlocked);
    // The visible list holds entries separate from the catalog's, so an unlock has to be written
    // to both.
    EXPECT_TRUE(fabrication->VisibleCatalog[0].IsUnlocked);
    EXPECT_TRUE(station->catalogChanged);
}

TEST_F(Catalog, StartLoadsTheBuiltInCatalogAndListsItsStarterItems) {
    // The fixture leaves the catalog empty, so what is found afterwards was loaded by this call.
    fabrication->BuildDisplay();
    ASSERT_FALSE(fabrication->catalog.empty());
    ASSERT_FALSE(fabrication->VisibleCatalog.empty());
    for (const ItemData& item : fabrication->catalog)
        EXPECT_EQ(item.IsDisplayed, item.RequiredItemId == -1) << item.ItemName;
    EXPECT_TRUE(station->catalogChanged) << "the merged catalog is written back";
}

}  // namespace
}  // namespace fabtest
