/*
 * Tests how the saved catalog and the built-in table become one list, and how expedition data is
 * loaded. LoadCatalog takes progress from the file and definitions from the table, and SaveCatalog
 * writes the result as one JSON string. The fixture puts a table of three items in place, and
 * tests that need another swap it before loading. Files that cannot be read, tables of the wrong
 * shape and failing writes are covered as well; they must end in a fallback, an empty list or a
 * false result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/io/File.h"
#include "platform/serial/nrbf/StringStream.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace {

using com::Kelmora::Farholm::Scripts::SaveSystem;
using com::Kelmora::Farholm::Scripts::SpaceStation;
using com::Kelmora::Farholm::Scripts::SpaceStationData;
using com::Kelmora::Farholm::Scripts::Plans::ItemData;

// Three built-in items; item 2 is the one the player has levelled.
const char* kBuiltIn = R"([
  {"ItemName":"SteelBeam","Category":3,"Id":1,"MineralAmount":30,"PricePerUnit":39,"BuildTimeInSeconds":30,
   "RequiredItemId":-1,"NextLevelCount":7,"IsUnlocked":true},
  {"ItemName":"HullPlating","Description":"v2","Category":3,"Id":2,"MineralAmount":13,"GasAmount":7,
   "PricePerUnit":35,"BuildTimeInSeconds":100,"RequiredItemId":1,"RequiredItemLevel":2,"NextLevelCount":7},
  {"ItemName":"FusionCore","Category":3,"Id":3,"MineralAmount":150,"RequiredItemId":2,"RequiredItemLevel":3,
   "Perks":[{"Level":5,"TypeId":4,"DetailId":0,"Delta":0.05}]}
])";

class SaveCatalogTest : public testsupport::SaveFixture {
protected:
    // The base set-up goes first, then the small table takes the place of catalog_base. The
    // expected ids and numbers in the tests below come from that table.
    void SetUp() override {
        SaveFixture::SetUp();
        UseContent("catalog_base", kBuiltIn);
    }

    // Keeps the order of the list, so comparing ids also checks the order of the merge.
    static std::vector<int> Ids(const std::vector<ItemData>& list) {
        std::vector<int> ids;
        for (const ItemData& item : list) ids.push_back(item.Id);
        return ids;
    }
};

TEST_F(SaveCatalogTest, WithoutASavedCatalogTheBuiltInOneIsUsed) {
    auto catalog = SaveSystem::LoadCatalog();
    EXPECT_EQ(Ids(catalog), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(catalog[1].ItemName, "HullPlating");
    EXPECT_EQ(catalog[2].Perks.at(0).Delta, 0.05f);
}

// Saves item 2 with values that clash with the table, and item 99, which the table lacks. Level,
// count, progress and unlocking must come from the file; name, description and costs must come
// from the table, adjusted to the saved level. Item 99 has no definition to take over and stays as
// it was saved.
TEST_F(SaveCatalogTest, TheSavedCatalogKeepsProgressAndTakesTheBuiltInDefinitions) {
    ItemData levelled;
    levelled.Id = 2;
    levelled.ItemName = "OldHull";
    levelled.ItemLevel = 4;
    levelled.MineralAmount = 500;
    levelled.PricePerUnit = 500;
    levelled.Count = 41;
    levelled.ProgressCount = 6;
    levelled.IsUnlocked = true;
    levelled.IsDisplayed = true;
    ItemData retired;
    retired.Id = 99;
    retired.ItemName = "Retired";
    retired.Count = 3;
    ASSERT_TRUE(SaveSystem::SaveCatalog({levelled, retired}));

    auto catalog = SaveSystem::LoadCatalog();

    EXPECT_EQ(Ids(catalog), (std::vector<int>{2, 99, 1, 3})) << "new built-in items follow in table order";
    const ItemData& hull = catalog[0];
    EXPECT_EQ(hull.ItemName, "HullPlating");
    EXPECT_EQ(hull.Description, "v2");
    // The saved 500 is dropped and the cost is worked out again from the table. A fifth of 13 is
    // 2.6, which leaves 10.4, expected here as 10. The level-2 change still counts at level 4.
    EXPECT_EQ(hull.MineralAmount, 10) << "13 less the level-2 fifth";
    // A fifth of 35 is 7, and 35 + 7 = 42.
    EXPECT_EQ(hull.PricePerUnit, 42) << "35 and the level-4 fifth";
    // Gas and build time stay as in the table, so the changes made by level touch just some of the
    // amounts.
    EXPECT_EQ(hull.GasAmount, 7);
    EXPECT_EQ(hull.BuildTimeInSeconds, 100);
    EXPECT_EQ(hull.ItemLevel, 4);
    EXPECT_EQ(hull.Count, 41);
    EXPECT_EQ(hull.ProgressCount, 6);
    EXPECT_TRUE(hull.IsUnlocked);
    EXPECT_EQ(catalog[1].ItemName, "Retired");
    EXPECT_EQ(catalog[1].Count, 3);
}

TEST_F(SaveCatalogTest, TheCatalogFileIsOneStringOfCompactJson) {
    auto catalog = SaveSystem::LoadCatalog();
    ASSERT_TRUE(SaveSystem::SaveCatalog(catalog));

    std::string text = platform::nrbf::ReadStringStream(platform::File::ReadAllBytes(PathOf("/catalog.kmv")));
    // Searching backwards from position 0 can match at the very start alone, so this tests how the
    // text begins. The empty description is written out although the table gives none for this
    // item.
    EXPECT_EQ(text.rfind(R"({"ItemData":[{"ItemName":"SteelBeam","Description":"","Category":3,"Id":1,)", 0),
              0u)
        << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find(R"("Perks":[{"Level":5,"TypeId":4,"DetailId":0,"Delta":0.05}])"), std::string::npos);
    // None of the three items has such a time, and then the name is left out of the text
    // altogether.
    EXPECT_EQ(text.find("CompletedTime"), std::string::npos);

    auto back = SaveSystem::LoadExistingCatalog(PathOf("/catalog.kmv"));
    EXPECT_EQ(Ids(back), (std::vector<int>{1, 2, 3}));
}

// Three kinds of unreadable file: bytes that are no stream, an empty file, and a proper stream
// whose JSON lacks the ItemData list. Each is renamed and not deleted, and the built-in items are
// used in its place.
TEST_F(SaveCatalogTest, AnUnreadableCatalogIsKeptAsideAndTheBuiltInOneUsed) {
    for (const std::string& content : {std::string("garbage"), std::string()}) {
        // Does nothing if the file is already gone, which is the normal case once a load has moved
        // it aside.
        std::filesystem::remove(PathOf("/catalog.kmv"));
        WriteBytes(PathOf("/catalog.kmv"), std::vector<uint8_t>(content.begin(), content.end()));
        EXPECT_EQ(Ids(SaveSystem::LoadCatalog()), (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(platform::File::Exists(PathOf("/catalog.kmv")));
    }
    // A well-formed file whose text is no catalog counts as unreadable too.
    WriteBytes(PathOf("/catalog.kmv"), platform::nrbf::WriteStringStream("{\"Items\":[]}"));
    EXPECT_EQ(Ids(SaveSystem::LoadCatalog()), (std::vector<int>{1, 2, 3}));

    // The clock does not move during this test, so the three files are set aside at the same time
    // and each still needs a name of its own.
    EXPECT_EQ(FilesStartingWith("catalog.kmv.unreadable-").size(), 3u);
}

// Provokes two failures at different stages: first the write to the disk, then the making of the
// text. Neither may touch the file that is already there.
TEST_F(SaveCatalogTest, AFailedCatalogSaveLeavesThePreviousFile) {
    ASSERT_TRUE(SaveSystem::SaveCatalog(SaveSystem::LoadCatalog()));
    auto before = ReadBytes(PathOf("/catalog.kmv"));

    platform::File::SetFailWritesForTesting(true);
    EXPECT_FALSE(SaveSystem::SaveCatalog({}));
    // Has to be lowered before the next attempt, or that one would fail for the same reason as the
    // first and the bad text would go untested.
    platform::File::SetFailWritesForTesting(false);
    ItemData unwritable;
    unwritable.ItemName = "\xC3";  // cut-off UTF-8: the text cannot be made at all
    EXPECT_FALSE(SaveSystem::SaveCatalog({unwritable}));

    EXPECT_EQ(ReadBytes(PathOf("/catalog.kmv")), before);
}

// The flag on the station is the request to write the catalog back. It goes up when a table was
// read and merged, and stays down when the table has no list.
TEST_F(SaveCatalogTest, ReadingTheBuiltInTableSchedulesTheMergedCatalogsWriteBack) {
    auto* station = platform::GameObject::Create("Station")->AddComponent<SpaceStation>();
    // Adding the component is what makes it the current instance, and LoadCatalog reaches the
    // station without being handed it.
    ASSERT_EQ(SpaceStation::instance, station);
    SaveSystem::LoadCatalog();
    EXPECT_TRUE(station->catalogChanged);

    // Cleared by hand, because otherwise the flag left from the first load would hide what the
    // second one does.
    station->catalogChanged = false;
    UseContent("catalog_base", "{}");
    SaveSystem::LoadCatalog();
    EXPECT_FALSE(station->catalogChanged) << "a table without a list is nothing to write back";
}

TEST_F(SaveCatalogTest, ABuiltInTableThatCannotBeReadGivesAnEmptyCatalog) {
    // An object where a list is expected, an id of the wrong type, JSON that breaks off, and a
    // bare number. In the second case one bad item is enough to give up the whole table.
    for (const char* table : {"{}", "[{\"Id\":\"one\"}]", "[", "5"}) {
        UseContent("catalog_base", table);
        EXPECT_TRUE(SaveSystem::LoadNewCatalog().empty()) << table;
    }
    // Points the content root at a directory that is not there, so the table is missing and not
    // merely malformed. No catalog was saved in this test either, which leaves LoadCatalog with
    // nothing to return.
    platform::Resources::SetRoot((dataDir / "nowhere").string());
    EXPECT_TRUE(SaveSystem::LoadCatalog().empty());
    EXPECT_TRUE(LogMentions("Data/catalog_base"));
}

TEST_F(SaveCatalogTest, ExpeditionsLoadIntoAStationReadyToRunThem) {
    UseContent("expeditions", R"([{"Title":"First Contact","Index":0,"MinimumPower":10},
                                 {"Title":"Salvage Run","Index":7,"ParentId":1,"IsRepeatable":true}])");
    SaveSystem::data.emplace();
    SaveSystem::data->starSystems->emplace_back();
    // A reference into the loaded save, so the checks at the end see what loading did to this
    // station. Adding another star system after this line could move the element and leave the
    // reference dangling.
    SpaceStationData& station = SaveSystem::data->starSystems->at(0).spaceStation.emplace();
    // Both lists are set to null, so finding them present and empty afterwards shows that
    // LoadExpeditionData created them.
    station.currentExpeditions.reset();
    station.completedExpeditions.reset();

    auto table = SaveSystem::LoadExpeditionData();

    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].Title, "Salvage Run");
    EXPECT_TRUE(table[1].IsRepeatable);
    EXPECT_TRUE(SaveSystem::ExpeditionsLoaded);
    EXPECT_TRUE(station.currentExpeditions && station.currentExpeditions->empty());
    EXPECT_TRUE(station.completedExpeditions && station.completedExpeditions->empty());
}

// An empty result alone does not tell a failed load from a table without entries, so the flag is
// checked each time as well. The cases are an object in place of a list, an index of the wrong
// type, and a missing file, whose path must appear in the log.
TEST_F(SaveCatalogTest, AnExpeditionTableThatCannotBeReadLeavesTheFlagDown) {
    for (const char* table : {"{}", "[{\"Index\":true}]"}) {
        UseContent("expeditions", table);
        EXPECT_TRUE(SaveSystem::LoadExpeditionData().empty()) << table;
        EXPECT_FALSE(SaveSystem::ExpeditionsLoaded);
    }
    platform::Resources::SetRoot((dataDir / "nowhere").string());
    EXPECT_TRUE(SaveSystem::LoadExpeditionData().empty());
    EXPECT_FALSE(SaveSystem::ExpeditionsLoaded);
    EXPECT_TRUE(LogMentions("Data/expeditions"));
}

}  // namespace
