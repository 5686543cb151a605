/*
 * Checks the level rules of craftable items: which bonus a level brings, how many units the next
 * level needs, what a queue copy keeps and when a build is done. The bonus table calls
 * GetLevelBonus directly, while the queue copy test sees the same bonus stored for the level after
 * the source's. Build times are measured from a simulated clock, so they can be compared exactly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "persistence/ItemData.h"
#include "platform/clock/Clock.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts::Plans;
using A = LevelBonusAttribute;
using T = LevelBonusTypes;

// Price 50 and build time 120 stay the same for all recipes, so the table can expect a coin bonus
// of 50 / 5 = 10 and a time bonus of 120 / 5 = 24.
ItemData Recipe(int mineral, int gas, int organic, int radioactive) {
    ItemData item;
    item.MineralAmount = mineral;
    item.GasAmount = gas;
    item.OrganicAmount = organic;
    item.RadioactiveAmount = radioactive;
    item.PricePerUnit = 50;
    item.BuildTimeInSeconds = 120;
    return item;
}

// The text in what also becomes the name of the generated test, so it has to be unique and made of
// letters, digits or underscores.
struct BonusCase {
    const char* what;
    int level;
    ItemData item;
    std::optional<LevelBonus> expected;
};

class LevelBonusTable : public ::testing::TestWithParam<BonusCase> {};

TEST_P(LevelBonusTable, NamesTheFieldAndTakesAFifthOfIt) {
    const BonusCase& c = GetParam();
    std::optional<LevelBonus> got = c.item.GetLevelBonus(c.level);
    // This has to stop the test on a mismatch, since the lines below read both optionals.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) return;
    EXPECT_EQ(got->attribute, c.expected->attribute) << c.what;
    EXPECT_EQ(got->type, c.expected->type) << c.what;
    EXPECT_EQ(got->amount, c.expected->amount) << c.what;
}

// A fifth is rounded to the nearest whole: 13 minerals give 2.6, so 3. At level 16 the first
// material present wins in the order radioactive, organic, gas, mineral. Level 12 falls back from
// organic to mineral, but level 8 without gas gives no bonus at all.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelBonusTable,
    ::testing::Values(
        BonusCase{"level1", 1, Recipe(100, 10, 10, 10), std::nullopt},
        BonusCase{"level2", 2, Recipe(13, 0, 0, 0), LevelBonus{3, T::Reduce, A::Mineral}},
        BonusCase{"level4", 4, Recipe(100, 0, 0, 0), LevelBonus{10, T::Increase, A::Coin}},
        BonusCase{"level6", 6, Recipe(100, 0, 0, 0), LevelBonus{24, T::Reduce, A::Time}},
        BonusCase{"level8gas", 8, Recipe(100, 40, 0, 0), LevelBonus{8, T::Reduce, A::Gas}},
        BonusCase{"level8noGas", 8, Recipe(100, 0, 0, 0), std::nullopt},
        BonusCase{"level12organic", 12, Recipe(100, 0, 30, 0), LevelBonus{6, T::Reduce, A::Organic}},
        BonusCase{"level12noOrganic", 12, Recipe(100, 0, 0, 0), LevelBonus{20, T::Reduce, A::Mineral}},
        BonusCase{"level16radioactive", 16, Recipe(100, 5, 5, 15), LevelBonus{3, T::Reduce, A::Radioactive}},
        BonusCase{"level16organic", 16, Recipe(100, 5, 25, 0), LevelBonus{5, T::Reduce, A::Organic}},
        BonusCase{"level16gas", 16, Recipe(100, 45, 0, 0), LevelBonus{9, T::Reduce, A::Gas}},
        BonusCase{"level16mineral", 16, Recipe(100, 0, 0, 0), LevelBonus{20, T::Reduce, A::Mineral}},
        BonusCase{"level20", 20, Recipe(100, 0, 0, 0), LevelBonus{10, T::Increase, A::Coin}},
        BonusCase{"level21", 21, Recipe(100, 0, 0, 0), std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ItemLevels, TheLevelStopsAtTwenty) {
    ItemData item = Recipe(100, 0, 0, 0);
    item.Category = 4;
    item.ItemLevel = 19;
    item.LevelUp();
    EXPECT_EQ(item.ItemLevel, 20);
    // Category 4 starts at 7 units and adds 5 per level, so level 20 needs 7 + 5 * 20 = 107.
    EXPECT_EQ(item.NextLevelCount, 7 + 100);
    item.LevelUp();
    EXPECT_EQ(item.ItemLevel, 20);
}

TEST(ItemLevels, UnitsNeededGrowByCategory) {
    ItemData item;
    for (auto [category, level, units] : {std::tuple{0, 0, 8},
                                          {0, 1, 10},
                                          {0, 2, 13},
                                          {4, 0, 7},
                                          {4, 1, 12},
                                          {4, 2, 17},
                                          {6, 3, 18},
                                          {9, 2, 10},
                                          {-1, 0, 5}}) {
        item.Category = category;
        item.ItemLevel = level;
        EXPECT_EQ(item.CalculateNextLevelCount(), units) << "category " << category << " level " << level;
    }
}

TEST(ItemLevels, TheQueueCopyCarriesWhatTheQueueNeeds) {
    ItemData source = Recipe(30, 20, 10, 5);
    source.Id = 7;
    source.ItemName = "SteelBeam";
    source.ItemLevel = 3;
    source.Count = 4;
    source.RequiredItemId = -1;
    source.IsUnlocked = false;
    source.BuldTimeInSeconds = 99;

    // The copy differs from its source on purpose: organic 10 becomes 0, the second time value 99
    // becomes 0, and the locked item comes out unlocked because its required id is -1.
    ItemData copy = ItemData::QueueCopy(source);
    EXPECT_EQ(copy.Id, 7);
    EXPECT_EQ(copy.ItemName, "SteelBeam");
    EXPECT_EQ(copy.MineralAmount, 30);
    EXPECT_EQ(copy.GasAmount, 20);
    EXPECT_EQ(copy.OrganicAmount, 0);
    EXPECT_EQ(copy.BuildTimeInSeconds, 120);
    EXPECT_EQ(copy.BuldTimeInSeconds, 0);
    EXPECT_TRUE(copy.IsUnlocked) << "an item without a predecessor is always makeable";
    ASSERT_TRUE(copy.bonus.has_value());
    EXPECT_EQ(copy.bonus->attribute, A::Coin);  // what level 4 brings
}

class BuildTime : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::UseSimulated(start); }
    void TearDown() override { platform::Clock::UseReal(); }
    // The item comes in by value, so what SetCompletedTime writes to it does not reach the caller.
    double SecondsFor(ItemData item, float perk) {
        item.SetCompletedTime(perk);
        return (item.CompletedTime - start).TotalSeconds();
    }
    platform::DateTime start{2025, 3, 1, 12, 0, 0, platform::DateTimeKind::Local};
};

TEST_F(BuildTime, TheCraftingPerkShortensTheBuild) {
    ItemData item;
    item.BuildTimeInSeconds = 60;
    EXPECT_DOUBLE_EQ(SecondsFor(item, 0), 60);
    // A perk of 25 leaves three quarters of the time: 60 * 0.75 = 45. From 100 upwards no time is
    // left.
    EXPECT_DOUBLE_EQ(SecondsFor(item, 25), 45);
    EXPECT_LE(SecondsFor(item, 100), 0) << "done at once";
    EXPECT_LE(SecondsFor(item, 150), 0);
}

TEST_F(BuildTime, WithoutABuildTimeTheSecondValueIsTakenAndKept) {
    ItemData item;
    item.BuldTimeInSeconds = 30;
    // Called on the item itself and not through SecondsFor, whose private copy would hide that 30
    // is written back to BuildTimeInSeconds.
    item.SetCompletedTime(0);
    EXPECT_DOUBLE_EQ((item.CompletedTime - start).TotalSeconds(), 30);
    EXPECT_EQ(item.BuildTimeInSeconds, 30);

    ItemData copy = ItemData::QueueCopy(ItemData{});
    EXPECT_DOUBLE_EQ(SecondsFor(copy, 0), 0) << "the queue's copy has no second value: finished at once";
}

}  // namespace
