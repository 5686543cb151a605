/*
 * Loads the JSON tables that ship with the game and fails when a record breaks a rule: ranges,
 * unique ids, complete sets of kinds, links that lead somewhere. The catalog and the expeditions
 * come through SaveSystem, the help texts through InfoPanel, and mail and translations through the
 * fixture's own reader. One check works on the raw JSON instead, since key names are lost once a
 * record has become a struct. ASSERT stops a test where later lines would index or dereference bad
 * data, while EXPECT goes on to report further bad records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "persistence/Email.h"
#include "persistence/ExpeditionData.h"
#include "persistence/InfoItem.h"
#include "persistence/InfoPanel.h"
#include "persistence/ItemData.h"
#include "persistence/JsonHelper.h"
#include "persistence/Localization.h"
#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "support/SaveFixture.h"

// The shipped tables, read the way the game reads them, checked for what the rules that use them need.
namespace {

namespace Scripts = com::Kelmora::Farholm::Scripts;
using Scripts::JsonHelper;
using Scripts::SaveSystem;
using Scripts::Plans::ItemData;

// What a new game holds (credits, crystals aside) and what its three drones bring to an expedition.
constexpr int kStartMineral = 1500;
constexpr int kStartGas = 500;
constexpr int kStartingCargoPower = 10 + 50 + 10;

// Both helpers are static templates: the record type picks the keys, the path picks the table, and
// nothing is kept between calls.
class ShippedTables : public testsupport::SaveFixture {
protected:
    // A missing or unparsable table is reported here and comes back as an empty vector, so callers
    // still have to check the size before they rely on a loop over it. EXPECT is used because
    // gtest's ASSERT can only return from a void function.
    template <class T>
    static std::vector<T> Read(const std::string& path) {
        auto text = platform::Resources::LoadText(path);
        EXPECT_TRUE(text.has_value()) << path;
        if (!text) return {};
        auto list = JsonHelper::FromJson<T>(JsonHelper::fixJson(*text));
        EXPECT_TRUE(list.has_value()) << path;
        return list.value_or(std::vector<T>{});
    }

    // Every record of the table spells out every key of its type, in declaration order: a misspelt key
    // would otherwise read as a silent zero.
    template <class T>
    static void ExpectEveryKey(const std::string& path) {
        // The null pointer carries nothing but its type, which selects the JsonKeys overload for
        // T. The comma fold then pushes the key names left to right, which keeps declaration
        // order.
        std::vector<std::string> expected;
        std::apply([&](const auto&... key) { (expected.push_back(key.name), ...); },
                   JsonKeys(static_cast<const T*>(nullptr)));
        auto root = Scripts::json_record::Json::parse(platform::Resources::LoadText(path).value_or("[]"));
        ASSERT_TRUE(root.is_array()) << path;
        for (size_t i = 0; i < root.size(); ++i) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : root[i].items()) keys.push_back(key);
            // Comparing the vectors whole catches a missing key, an extra one and a swapped pair
            // alike: {b, a} is not equal to {a, b}. It relies on the Json type keeping keys in
            // file order.
            EXPECT_EQ(keys, expected) << path << " record " << i;
        }
    }
};

TEST_F(ShippedTables, EveryRecordCarriesEveryKey) {
    ExpectEveryKey<ItemData>("Data/catalog_base");
    ExpectEveryKey<Scripts::Expeditions::ExpeditionData>("Data/expeditions");
    ExpectEveryKey<Scripts::UIs::InfoItem>("Data/infotext");
    ExpectEveryKey<Scripts::Emails::Email>("Data/emails");
    ExpectEveryKey<Scripts::Localizations::Localization>("Data/localizations");
}

// A fresh catalog must describe items nobody has made yet, so level, progress and count start at
// zero.
TEST_F(ShippedTables, TheCatalogIsWellFormed) {
    auto catalog = SaveSystem::LoadNewCatalog();
    ASSERT_GE(catalog.size(), 40u);
    // The map holds pointers into catalog, so catalog must not grow or be reassigned while the map
    // is in use.
    std::map<int, const ItemData*> byId;
    std::set<int> categories;
    for (const ItemData& item : catalog) {
        SCOPED_TRACE(item.ItemName);
        // emplace leaves an existing entry alone and returns false in second, which is how a
        // repeated id shows up.
        EXPECT_TRUE(byId.emplace(item.Id, &item).second) << "duplicate id " << item.Id;
        categories.insert(item.Category);
        EXPECT_GE(item.Category, 0);
        EXPECT_LE(item.Category, 7);
        ASSERT_FALSE(item.ItemName.empty());
        EXPECT_TRUE(item.ItemName[0] >= 'A' && item.ItemName[0] <= 'Z');
        EXPECT_EQ(item.ItemName.find(' '), std::string::npos) << "names are joined-up words";
        EXPECT_FALSE(item.Description.empty());
        EXPECT_EQ(item.ItemLevel, 0);
        EXPECT_EQ(item.ProgressCount, 0);
        EXPECT_EQ(item.Count, 0);
        // The table stores this number although it can be calculated, so the two must agree for an
        // item at level 0.
        EXPECT_EQ(item.NextLevelCount, item.CalculateNextLevelCount());
        // If the smallest of the four is not negative, none is. The sum below then needs at least
        // one above zero: 0, 0, 0, 0 fails there, and 5, -1, 0, 0 fails here although its sum is
        // 4.
        EXPECT_GE(std::min({item.MineralAmount, item.GasAmount, item.OrganicAmount, item.RadioactiveAmount}),
                  0);
        EXPECT_GT(item.MineralAmount + item.GasAmount + item.OrganicAmount + item.RadioactiveAmount, 0);
        EXPECT_GT(item.BuildTimeInSeconds, 0);
        EXPECT_GT(item.PricePerUnit, 0);
        EXPECT_GE(item.SpecialtyItemId, 0);
        EXPECT_LE(item.SpecialtyItemId, 10);
        EXPECT_GE(std::min({item.FabricationModuleLevelRequired, item.DrydockLevelRequired,
                            item.HydroponicsLevelRequired}),
                  0);
        EXPECT_FALSE(item.IsDisplayed) << "revealing is the game's to do";
        if (item.OrganicAmount > 0) {
            EXPECT_GE(item.HydroponicsLevelRequired, 1) << "organic needs the hub";
        }
        for (const auto& perk : item.Perks) {
            EXPECT_GE(perk.Level, 0);
            EXPECT_LE(perk.Level, ItemData::MaxLevel);
        }
    }
    // The range checks above keep out stray values; this equality also demands at least one item
    // in each category from 0 to 7.
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Walks from each item up through RequiredItemId until it meets -1, the mark of an item that needs
// no parent. Shared ancestors are walked again for each descendant, so one bad level can be
// reported several times under different traces.
TEST_F(ShippedTables, EveryItemIsRevealedThroughAChainFromAStartItem) {
    auto catalog = SaveSystem::LoadNewCatalog();
    std::map<int, const ItemData*> byId;
    // The map is filled completely first, since a parent may stand later in the table than its
    // child.
    for (const ItemData& item : catalog) byId[item.Id] = &item;

    for (const ItemData& item : catalog) {
        SCOPED_TRACE(item.ItemName);
        const ItemData* at = &item;
        for (size_t steps = 0; at->RequiredItemId != -1; ++steps) {
            // With n items, a chain without repeats makes at most n - 1 hops, so steps stays below
            // n. In a circle it reaches n, and the ASSERT ends what would otherwise be an endless
            // loop.
            ASSERT_LT(steps, catalog.size()) << "the chain runs in a circle";
            auto parent = byId.find(at->RequiredItemId);
            ASSERT_NE(parent, byId.end()) << "requires missing item " << at->RequiredItemId;
            // Levelling up is the only moment a reveal is tested, and only levels 1 to 20 are reached.
            EXPECT_GE(at->RequiredItemLevel, 1);
            EXPECT_LE(at->RequiredItemLevel, ItemData::MaxLevel);
            // A reveal only happens while the station's crafting and drydock levels are at most the
            // item's own requirements, and making the parent already needed the parent's: an item that
            // asked for less than its parent could only appear for a player who never built up.
            const ItemData& p = *parent->second;
            // A requirement of 0 is not compared with the parent's. With a parent at 2, an item at
            // 0 passes, 1 fails, and 2 or more passes.
            if (at->FabricationModuleLevelRequired > 0) {
                EXPECT_GE(at->FabricationModuleLevelRequired, p.FabricationModuleLevelRequired)
                    << at->ItemName;
            }
            if (at->DrydockLevelRequired > 0) {
                EXPECT_GE(at->DrydockLevelRequired, p.DrydockLevelRequired) << at->ItemName;
            }
            // p refers to an element of catalog, not to a local copy, so the pointer stays valid
            // after this loop body ends.
            at = &p;
        }
    }
}

TEST_F(ShippedTables, TheDrydockShipsAreTheSevenModels) {
    std::set<std::string> ships;
    for (const ItemData& item : SaveSystem::LoadNewCatalog()) {
        // Names are collected from category 6 alone, so a ship filed under another category is
        // reported below as missing.
        if (item.Category != 6) continue;
        ships.insert(item.ItemName);
        EXPECT_GE(item.DrydockLevelRequired, 1) << item.ItemName;
        EXPECT_FALSE(item.IsCraftable) << "visitors never ask for ships";
    }
    EXPECT_EQ(ships, (std::set<std::string>{"LightFreighter", "MediumFreighter", "LightFighter",
                                            "HeavyFighter", "Shuttle", "LightFrigate", "HeavyFrigate"}));
}

TEST_F(ShippedTables, ANewStationCanMakeAndLevelItemsAtOnce) {
    // Ready to make with nothing built yet: revealed at start, unlocked, no module levels needed, and a
    // first level-up paid from the starting stock alone.
    int starters = 0;
    for (const ItemData& item : SaveSystem::LoadNewCatalog()) {
        bool ready = item.RequiredItemId == -1 && item.IsUnlocked &&
                     item.FabricationModuleLevelRequired == 0 && item.DrydockLevelRequired == 0 &&
                     item.HydroponicsLevelRequired == 0 && item.OrganicAmount == 0 &&
                     item.RadioactiveAmount == 0;
        if (!ready) {
            // An item with a parent has to wait for its reveal, so it must not start out unlocked.
            EXPECT_FALSE(item.IsUnlocked && item.RequiredItemId != -1)
                << item.ItemName << " skips its reveal";
            continue;
        }
        ++starters;
        // Amounts are per unit, so the first level costs the amount times NextLevelCount. If ten
        // units are needed, an item may take up to 150 mineral (1500), 50 gas (500) and 90 seconds
        // (900, or 15 minutes). The limits apply to each starter alone, not to the starters
        // together.
        EXPECT_LE(item.MineralAmount * item.NextLevelCount, kStartMineral) << item.ItemName;
        EXPECT_LE(item.GasAmount * item.NextLevelCount, kStartGas) << item.ItemName;
        EXPECT_LE(item.BuildTimeInSeconds * item.NextLevelCount, 15 * 60) << item.ItemName;
    }
    EXPECT_GE(starters, 3);
}

TEST_F(ShippedTables, TheExpeditionsCoverEveryKindWithTheTutorialFirst) {
    SaveSystem::data.emplace();
    auto table = SaveSystem::LoadExpeditionData();
    ASSERT_TRUE(SaveSystem::ExpeditionsLoaded);
    ASSERT_GE(table.size(), 12u);

    // This refers to the first element of table itself, which lets the loop below recognise the
    // tutorial by its address.
    const auto& tutorial = table.front();
    EXPECT_EQ(tutorial.Index, 0);
    EXPECT_EQ(tutorial.ExpeditionType, 0);
    // The limit is 10 + 50 + 10 = 70, so the starting drones are enough for the tutorial.
    EXPECT_LE(tutorial.MinimumPower, kStartingCargoPower);
    EXPECT_EQ(tutorial.PowerType, 0);

    std::map<int, const Scripts::Expeditions::ExpeditionData*> byIndex;
    std::set<int> rewards, powers, types, threats;
    int repeatableWithParent = 0, repeatableAlone = 0;
    for (const auto& e : table) {
        SCOPED_TRACE(e.Title);
        EXPECT_TRUE(byIndex.emplace(e.Index, &e).second) << "duplicate index " << e.Index;
        EXPECT_FALSE(e.Title.empty());
        EXPECT_FALSE(e.Description.empty());
        EXPECT_GT(e.CompletionTimeInMinutes, 0);
        EXPECT_GT(e.MinimumPower, 0);
        EXPECT_GE(e.Coins, 0);
        rewards.insert(e.RewardType);
        powers.insert(e.PowerType);
        types.insert(e.ExpeditionType);
        threats.insert(e.ThreatLevel);
        if (&e != &tutorial) {
            EXPECT_NE(e.ExpeditionType, 0) << "only the first may be the tutorial";
        }
        // The conditional yields one of the two counters itself, not a copy, so ++ changes the
        // chosen variable.
        if (e.IsRepeatable) ++(e.ParentId != 0 ? repeatableWithParent : repeatableAlone);
        if (!e.IsRepeatable) {
            EXPECT_EQ(e.ParentId, 0) << "a parent only matters to a repeatable";
        }
    }
    // A second pass, because byIndex must hold the whole table before a parent that comes later
    // can be found. ParentId 0 means no parent, and as 0 is also the tutorial's index, the
    // tutorial cannot be named as a parent.
    for (const auto& e : table) {
        if (e.ParentId == 0) continue;
        auto parent = byIndex.find(e.ParentId);
        ASSERT_NE(parent, byIndex.end()) << e.Title;
        EXPECT_NE(parent->second, &e) << e.Title;
    }
    EXPECT_EQ(rewards, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(powers, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(threats, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(repeatableWithParent, 2);
    EXPECT_GE(repeatableAlone, 1);
}

TEST_F(ShippedTables, EveryPanelHasOneHelpText) {
    auto* object = platform::GameObject::Create("InfoPanel");
    auto* info = object->AddComponent<Scripts::UIs::InfoPanel>();
    info->LoadItems();
    // With the size and the numbering both right, an InfoIndex value is also the position of its
    // text in items.
    ASSERT_EQ(info->items.size(), static_cast<size_t>(Scripts::UIs::InfoIndex::Count));
    for (size_t i = 0; i < info->items.size(); ++i) {
        EXPECT_EQ(info->items[i].index, static_cast<int>(i)) << "numbered in order, without gaps";
        EXPECT_FALSE(info->items[i].title.empty());
        EXPECT_FALSE(info->items[i].content.empty());
    }
}

TEST_F(ShippedTables, TheMailCarriesRewardsOfKnownKinds) {
    auto mail = Read<Scripts::Emails::Email>("Data/emails");
    ASSERT_GE(mail.size(), 4u);
    int withRewards = 0;
    for (size_t i = 0; i < mail.size(); ++i) {
        const auto& m = mail[i];
        SCOPED_TRACE(m.subjectText);
        EXPECT_EQ(m.index, static_cast<int>(i)) << "a mail's index is its position";
        EXPECT_FALSE(m.subjectText.empty());
        EXPECT_FALSE(m.bodyText.empty());
        EXPECT_FALSE(m.fromText.empty());
        // The two lists are parallel: entry r of one belongs to entry r of the other. The loop
        // takes its bound from rewards but indexes both, so unequal lengths must stop the test.
        ASSERT_EQ(m.rewards.size(), m.rewardCounts.size());
        for (size_t r = 0; r < m.rewards.size(); ++r) {
            EXPECT_GE(m.rewards[r], 0);
            EXPECT_LE(m.rewards[r], 7);
            EXPECT_GT(m.rewardCounts[r], 0);
        }
        if (!m.rewards.empty()) ++withRewards;
    }
    EXPECT_GE(withRewards, 4);
}

TEST_F(ShippedTables, EveryTranslationHasAUniqueKeyAndAnEnglishText) {
    auto texts = Read<Scripts::Localizations::Localization>("Data/localizations");
    // An empty vector, which is also what a failed Read gives, ends the test here instead of
    // passing with nothing checked.
    ASSERT_FALSE(texts.empty());
    std::set<std::string> keys;
    for (const auto& t : texts) {
        EXPECT_FALSE(t.key.empty());
        EXPECT_TRUE(keys.insert(t.key).second) << "duplicate key " << t.key;
        EXPECT_FALSE(t.en.empty()) << t.key;
    }
}

}  // namespace
