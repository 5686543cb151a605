/*
 * Pins down how saved records are brought up to date with the game's own definitions, and how
 * numbers, names and countdowns become text. The merge tests hand a saved list and a definition to
 * an Add function, which changes the list in place: a match takes some fields and keeps the
 * others, and a definition without a match is appended. BuiltIn and Saved give two differing
 * copies of item 5 for this. The countdown tests need the simulated clock of their fixture, and
 * the last one also switches the shared language, which it resets before and after.
 */
#include "persistence/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persistence/ItemData.h"
#include "persistence/records/BuildQueueData.h"
#include "persistence/records/ModuleComponentData.h"
#include "persistence/records/ResearchItem.h"
#include "persistence/records/ShipData.h"
#include "platform/clock/Clock.h"
#include "ui/LocalizationSystem.h"

namespace {

using com::Kelmora::Farholm::Scripts::Extensions;
using com::Kelmora::Farholm::Scripts::Plans::ItemData;

// Count, ItemLevel and the unlock flags are left unset here, so the values expected for them after
// a merge have to come from the saved copy.
ItemData BuiltIn() {
    ItemData item;
    item.Id = 5;
    item.ItemName = "HullPlating";
    item.Description = "new text";
    item.Category = 3;
    item.MineralAmount = 13;
    item.GasAmount = 7;
    item.BuildTimeInSeconds = 100;
    item.PricePerUnit = 35;
    item.RequiredItemId = 2;
    item.RequiredItemLevel = 3;
    item.FabricationModuleLevelRequired = 2;
    return item;
}

// What the player's copy of item 5 looks like after playing an older version of the game.
ItemData Saved(int level) {
    ItemData item;
    item.Id = 5;
    item.ItemName = "OldName";
    item.ItemLevel = level;
    // No bonus turns 13, 7, 100 or 35 into 999, so a cost that wrongly survives from the save
    // shows at once.
    item.MineralAmount = 999;
    item.GasAmount = 999;
    item.BuildTimeInSeconds = 999;
    item.PricePerUnit = 999;
    item.Count = 41;
    item.ProgressCount = 6;
    item.NextLevelCount = 19;
    // A different field from BuildTimeInSeconds, despite the spelling: this one keeps its saved 12
    // through a merge, while the other is replaced by the definition's time.
    item.BuldTimeInSeconds = 12;
    item.IsUnlocked = true;
    item.IsDisplayed = true;
    return item;
}

TEST(ExtensionsAddItem, ASavedItemTakesTheBuiltInValuesWithItsLevelBonusesAppliedAgain) {
    struct Case {
        int level;
        int mineral, gas, seconds, price;
    };
    // Built-in: 13 mineral, 7 gas, 100 s, price 35. Level 2 takes a fifth of the minerals, 4/10/14/20 add
    // a fifth to the price, 6/18 cut the time, 8 the gas, 12 the minerals (no organic), 16 the gas (no
    // radioactive or organic); each fifth is taken of the value the lower levels left.
    for (const Case& c :
         {Case{0, 13, 7, 100, 35}, Case{1, 13, 7, 100, 35}, Case{2, 10, 7, 100, 35}, Case{4, 10, 7, 100, 42},
          Case{12, 8, 6, 80, 50}, Case{20, 8, 5, 64, 72}, Case{25, 8, 5, 64, 72}}) {
        std::vector<ItemData> catalog{Saved(c.level)};
        // The two copies share the Id but not the name, so the match has to be made on Id for the
        // catalog to stay at one entry.
        Extensions::AddItem(catalog, BuiltIn());

        ASSERT_EQ(catalog.size(), 1u);
        const ItemData& item = catalog[0];
        EXPECT_EQ(item.MineralAmount, c.mineral) << "level " << c.level;
        EXPECT_EQ(item.GasAmount, c.gas) << "level " << c.level;
        EXPECT_EQ(item.BuildTimeInSeconds, c.seconds) << "level " << c.level;
        // Each step starts from the rounded result of the one before: 35 becomes 42, then 50 (from
        // 50.4), 60 and 72. Rounding once at the end would give 73. Level 25 equals level 20
        // because no further bonus falls between them.
        EXPECT_EQ(item.PricePerUnit, c.price) << "level " << c.level;
        EXPECT_EQ(item.ItemName, "HullPlating");
        EXPECT_EQ(item.Description, "new text");
        EXPECT_EQ(item.Category, 3);
        EXPECT_EQ(item.RequiredItemId, 2);
        EXPECT_EQ(item.RequiredItemLevel, 3);
        EXPECT_EQ(item.FabricationModuleLevelRequired, 2);
        EXPECT_EQ(item.ItemLevel, c.level);
        EXPECT_EQ(item.Count, 41);
        EXPECT_EQ(item.ProgressCount, 6);
        EXPECT_EQ(item.NextLevelCount, 19);
        EXPECT_EQ(item.BuldTimeInSeconds, 12);
        EXPECT_TRUE(item.IsUnlocked);
        EXPECT_TRUE(item.IsDisplayed);
    }
}

TEST(ExtensionsAddItem, ANewItemIsAppendedAsDefinedAndOthersStay) {
    ItemData gone = Saved(3);
    gone.Id = 99;
    ItemData fresh = BuiltIn();
    fresh.ItemLevel = 4;  // appended as it is: no bonus is applied to a definition
    std::vector<ItemData> catalog{gone};

    Extensions::AddItem(catalog, fresh);

    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[0].Id, 99);
    EXPECT_EQ(catalog[0].MineralAmount, 999);
    EXPECT_EQ(catalog[1].Id, 5);
    // With the bonuses of level 4 applied, this would be 10 minerals and the price below 42.
    EXPECT_EQ(catalog[1].MineralAmount, 13);
    EXPECT_EQ(catalog[1].PricePerUnit, 35);
}

TEST(ExtensionsMerge, ComponentsMatchOnBothKeysAndRefreshOnlyTextAndPlace) {
    using com::Kelmora::Farholm::Scripts::StationComponents::ModuleComponentData;
    // Attribute and title are the same for each component built here, which leaves the module kind
    // as the one key that can tell two of them apart.
    auto component = [](StationModuleTypes module, const char* text, float x, int level, int workers) {
        ModuleComponentData c;
        c.attributeType = StationAttribyteTypes::Storage;
        c.moduleType = module;
        c.title = "Storage";
        c.description = text;
        c.boxLocation = std::vector<float>{x, 1, 0};
        c.level = level;
        c.assignedWorkers = workers;
        return c;
    };
    std::vector<ModuleComponentData> list{component(StationModuleTypes::CommandCenter, "old", 1, 7, 2)};

    Extensions::AddComponent(list, component(StationModuleTypes::Industry, "industry", 5, 0, 0));
    ASSERT_EQ(list.size(), 2u) << "the same attribute in another module kind is another component";

    // The definition carries level 0 and no workers, so copying it whole over the saved entry
    // would wipe the player's 7 and 2.
    Extensions::AddComponent(list, component(StationModuleTypes::CommandCenter, "new", 3, 0, 0));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].description, "new");
    EXPECT_EQ(list[0].boxLocation, (std::vector<float>{3, 1, 0}));
    EXPECT_EQ(list[0].level, 7);
    EXPECT_EQ(list[0].assignedWorkers, 2);
}

TEST(ExtensionsMerge, ShipComponentsKeepTheirLevelLockAndTitle) {
    using namespace com::Kelmora::Farholm::Scripts::Ships;
    ShipComponentData saved;
    saved.shipType = ShipType::MiningDrone;
    saved.componentType = ShipComponentType::OreHold;
    saved.title = "Hold";
    saved.description = "old";
    saved.level = 4;
    saved.isLocked = false;
    // Copied from the saved record so that ship type and component type both match; the fields
    // changed below show which side wins.
    ShipComponentData definition = saved;
    definition.title = "Ore Hold";
    definition.description = "Increases the amount of ore and gas the drone can carry.";
    definition.boxLocation = std::vector<float>{-219, -44, 0};
    definition.level = 0;
    definition.isLocked = true;
    ShipComponentData otherKind = definition;
    otherKind.shipType = ShipType::WorkerDrone;
    std::vector<ShipComponentData> list{saved};

    Extensions::AddShipComponent(list, definition);
    Extensions::AddShipComponent(list, otherKind);

    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].description, definition.description);
    EXPECT_EQ(list[0].boxLocation, definition.boxLocation);
    // The title stays as saved although the definition has a new one, unlike research topics,
    // whose title is replaced.
    EXPECT_EQ(list[0].title, "Hold");
    EXPECT_EQ(list[0].level, 4);
    EXPECT_FALSE(list[0].isLocked);
    EXPECT_EQ(list[1].shipType, ShipType::WorkerDrone);
}

TEST(ExtensionsMerge, ResearchTopicsTakeTheirTextsAndTimesAndKeepTheirProgress) {
    using com::Kelmora::Farholm::Scripts::Research::ResearchItem;
    ResearchItem saved;
    saved.Index = 7;
    saved.Title = "Old";
    saved.IsUnlocked = true;
    saved.unlockTime = platform::DateTime(2024, 1, 1);
    ResearchItem definition;
    definition.Index = 7;
    definition.Title = "IndustrialModule";
    definition.Description = "Unlocks the industrial module.";
    definition.Category = 2;
    definition.position = std::vector<float>{10, 20, 0};
    definition.unlockTimeInMinutes = 90;
    // Differs from the definition in Index alone, so being appended shows that an equal title does
    // not count as a match.
    ResearchItem next = definition;
    next.Index = 8;
    std::vector<ResearchItem> list{saved};

    Extensions::AddResearchItem(list, definition);
    Extensions::AddResearchItem(list, next);

    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Title, "IndustrialModule");
    EXPECT_EQ(list[0].Description, definition.Description);
    EXPECT_EQ(list[0].Category, 2);
    EXPECT_EQ(list[0].position, definition.position);
    EXPECT_EQ(list[0].unlockTimeInMinutes, 90);
    EXPECT_TRUE(list[0].IsUnlocked);
    // The moment of unlocking belongs to the player's progress and stays, while
    // unlockTimeInMinutes above is the definition's duration and is refreshed.
    EXPECT_EQ(list[0].unlockTime, platform::DateTime(2024, 1, 1));
    EXPECT_EQ(list[1].Index, 8);
}

TEST(ExtensionsStock, CountsAreAddedToTheFirstMatchingEntryOnly) {
    using com::Kelmora::Farholm::Scripts::Plans::InventoryItemData;
    std::vector<InventoryItemData> stock{{3, 5, 10}, {4, 1, 20}, {3, 2, 10}};
    EXPECT_TRUE(Extensions::Exists(stock, 4));
    EXPECT_FALSE(Extensions::Exists(stock, 5));
    Extensions::AddTo(stock, 3, 7);
    // No entry has id 5, so this must change nothing and append nothing; the call before it takes
    // the first entry from 5 to 12.
    Extensions::AddTo(stock, 5, 7);
    EXPECT_EQ(stock[0].count, 12);
    EXPECT_EQ(stock[2].count, 2);
    EXPECT_EQ(stock.size(), 3u);
}

TEST(ExtensionsText, ExpandSplitsJoinedUpNames) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Joined-up names get a space before each capital, the first included, so the result starts
    // with one. A name that already has its space comes back unchanged, without a leading one.
    for (const Case& c : {Case{"CommandCenter", " Command Center"}, Case{"MiningDrone", " Mining Drone"},
                          Case{"Mining Drone", "Mining Drone"}, Case{"", ""}, Case{"drydock", "drydock"},
                          Case{"ABC", " A B C"}})
        EXPECT_EQ(Extensions::Expand(c.in), c.out) << c.in;
}

TEST(ExtensionsText, FormatNumberAbbreviatesAboveAThousand) {
    struct Case {
        double value;
        const char* text;
    };
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2. The limits are exclusive:
    // 1000 stays plain and a million is still 1,000.0K, with the next suffix starting above it.
    // Negative values and NaN read as 0.
    for (const Case& c : {Case{0, "0"}, Case{-3, "0"}, Case{0.5, "0"}, Case{1.5, "2"}, Case{2.5, "2"},
                          Case{999.5, "1000"}, Case{1000, "1000"}, Case{1001, "1.0K"}, Case{1500, "1.5K"},
                          Case{1'000'000, "1,000.0K"}, Case{2'500'000, "2.5M"}, Case{1'000'000'001, "1.0B"},
                          Case{1.5e12, "1.5a"}, Case{std::nan(""), "0"}})
        EXPECT_EQ(Extensions::FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(Extensions::FormatNumber(1500.0f), "1.5K");
}

TEST(ExtensionsText, FormatNumberKeepsTheLastSuffixForAmountsBeyondIt) {
    EXPECT_EQ(Extensions::FormatNumber(2e165), "2.0Z");
    // Z counts units of 1e165, so 3e168 is 3,000 of them: past the last suffix the number in front
    // grows instead.
    EXPECT_EQ(Extensions::FormatNumber(3e168), "3,000.0Z");
    std::string huge = Extensions::FormatNumber(std::numeric_limits<double>::infinity());
    EXPECT_EQ(huge.back(), 'Z');
}

// The expected texts are exact to the second, so the time must not move between computing a due
// time and formatting it. The clock is shared by the whole process, which is why TearDown puts the
// real one back.
class ExtensionsCountdown : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 12, 0, 0)); }
    void TearDown() override { platform::Clock::UseReal(); }
};

TEST_F(ExtensionsCountdown, FormatTimeRemainingShowsAtMostTwoParts) {
    struct Case {
        int seconds;
        const char* text;
    };
    constexpr int h = 3600, m = 60;
    // Seconds are dropped once hours and minutes are both shown, leaving the trailing space; with
    // zero minutes they move up, as in 2h 7s. Whole days fall away, so 24 hours and 30 minutes
    // reads 30m 0s. Overdue times show just their seconds part: minus 5m 3s gives -3s.
    for (const Case& c : {Case{2 * h + 5 * m + 3, "2h 5m "}, Case{2 * h + 7, "2h 7s"},
                          Case{5 * m + 3, "5m 3s"}, Case{45, "45s"}, Case{24 * h + 30 * m, "30m 0s"},
                          Case{24 * h, "0s"}, Case{-12, "-12s"}, Case{-(5 * m + 3), "-3s"}}) {
        auto due = platform::Clock::Now().AddSeconds(c.seconds);
        EXPECT_EQ(Extensions::FormatTimeRemaining(due), c.text) << c.seconds;
    }
}

// Each language writes amounts and countdowns with its own units and separators (a countdown's units
// joined to their numbers by a no-break space, so that none wraps apart); English keeps the forms above.
TEST_F(ExtensionsCountdown, NumbersAndCountdownsReadInThePlayersLanguage) {
    using com::Kelmora::Farholm::Scripts::Localizations::LocalizationSystem;
    using Language = LocalizationSystem::Language;
    struct Case {
        Language language;
        double amount;
        const char* number;
        int seconds;
        const char* countdown;
    };
    constexpr int h = 3600, m = 60;
    const Case cases[] = {
        {Language::German, 1500, "1,5k", 2 * h + 5 * m + 3, "2\u00a0h 5\u00a0min "},
        {Language::German, 1'000'000, "1.000,0k", 5 * m + 3, "5\u00a0min 3\u00a0s"},
        {Language::Russian, 1'000'000, "1\u00a0000,0к", -12, "-12\u00a0с"},
        {Language::Russian, 999.5, "1000", 2 * h + 7, "2\u00a0ч 7\u00a0с"},
        {Language::French, 2'500'000, "2,5M", 45, "45\u00a0s"},
        {Language::Spanish, 1'000'000'001, "1,0MM", 5 * m, "5\u00a0min 0\u00a0s"},
        {Language::Portuguese, 1.5e12, "1,5a", h, "1\u00a0h 0\u00a0s"},
        {Language::English, 1'000'000, "1,000.0K", 2 * h + 5 * m, "2h 5m "},
    };
    LocalizationSystem::Reset();
    for (const Case& c : cases) {
        // The formatters take no language argument and read the shared setting, so it has to be
        // switched before both checks of a case.
        LocalizationSystem::SetLanguage(c.language);
        EXPECT_EQ(Extensions::FormatNumber(c.amount), c.number) << LocalizationSystem::Code(c.language);
        EXPECT_EQ(Extensions::FormatTimeRemaining(platform::Clock::Now().AddSeconds(c.seconds)), c.countdown)
            << LocalizationSystem::Code(c.language);
    }
    // Reached even when a case fails, since EXPECT does not leave the test, so the last language
    // set does not carry over into later tests.
    LocalizationSystem::Reset();
}

}  // namespace
