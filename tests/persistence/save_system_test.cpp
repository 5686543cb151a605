/*
 * Drives SaveSystem against files in a data folder and checks what loads, saves and the activity
 * log leave on disk and in memory. The tests place files or assign SaveSystem::data directly, call
 * LoadStation or SaveStation, and then look at the record, the folder and the log. That state is
 * static, and a load replaces the record in memory, so a change has to be saved before the next
 * load if it is to last. The clock moves only when a test advances it, which is why exact times
 * appear in log lines and in the names of kept copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/File.h"
#include "platform/serial/nrbf/StringStream.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace {

using com::Kelmora::Farholm::Scripts::SaveSystem;
using com::Kelmora::Farholm::Scripts::SpaceStationData;
using com::Kelmora::Farholm::Scripts::Plans::BuildQueueData;
using com::Kelmora::Farholm::Scripts::Saves::SaveData;
using com::Kelmora::Farholm::Scripts::Saves::StarSystem;

class SaveSystemTest : public testsupport::SaveFixture {
protected:
    // A record with one star system and its station, as the station view leaves it after a new game.
    static SaveData GameWithStation(double money) {
        SaveData game;
        game.money = money;
        StarSystem system;
        system.spaceStation.emplace();
        // A recognisable amount, which the test of the selected station uses to tell that it got
        // this station.
        system.spaceStation->mineral = 1500;
        system.jumpGates.emplace();
        game.starSystems->push_back(std::move(system));
        return game;
    }

    // Reads the log again through LoadActivity on each call and drops the dates, so it shows the
    // entries as the game would read them, not the raw lines.
    std::vector<std::string> ActivityTexts() {
        std::vector<std::string> texts;
        for (const auto& item : SaveSystem::LoadActivity()) texts.push_back(item.content);
        return texts;
    }
};

TEST_F(SaveSystemTest, TheFirstRunLogsTheNewStationOnceAndSavesIt) {
    SaveData* fresh = SaveSystem::LoadStation();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->money, 100);
    EXPECT_TRUE(fresh->starSystems && fresh->starSystems->empty());
    EXPECT_EQ(fresh->saveTime, Start());
    // The load itself writes this entry, before any save, because it found no station file. The
    // second load below finds one and must not add another.
    EXPECT_EQ(ActivityTexts(), std::vector<std::string>{"Space Station Created."});

    // The welcome view saves; the station view loads again and finds the record.
    ASSERT_TRUE(SaveSystem::SaveStation());
    // Added after the save, so the file still holds an empty list and the next load can show which
    // of the two wins.
    SaveSystem::data->starSystems->push_back(StarSystem{});
    SaveData* again = SaveSystem::LoadStation();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->starSystems->empty()) << "the load replaces what was only in memory";
    EXPECT_EQ(ActivityTexts(), std::vector<std::string>{"Space Station Created."});
    EXPECT_EQ(platform::File::ReadAllLines(PathOf("/Activity.kmv")),
              std::vector<std::string>{"5/1/2024 9:30:15 AM|Space Station Created."});
}

TEST_F(SaveSystemTest, AfterTheFirstStationFrameTheLogHoldsOneEntryAndTheFileOneStarSystem) {
    // The welcome view loads and saves; then the station view starts on the same data folder.
    SaveSystem::LoadStation();
    ASSERT_TRUE(SaveSystem::SaveStation());
    // The component starts on a record that was saved without a star system. Its first frame has
    // to add one and save it, without logging the creation a second time.
    platform::GameObject::Create("Station")->AddComponent<com::Kelmora::Farholm::Scripts::SpaceStation>();
    platform::Engine::RunFrame(1.0f / 60);

    EXPECT_EQ(platform::File::ReadAllLines(PathOf("/Activity.kmv")),
              std::vector<std::string>{"5/1/2024 9:30:15 AM|Space Station Created."});
    // Reads the bytes directly instead of calling LoadStation, so the check sees what the frame
    // wrote and has no side effects on the record in memory.
    SaveData onDisk = com::Kelmora::Farholm::Scripts::Saves::ReadSaveData(
        platform::File::ReadAllBytes(PathOf("/station.kmv")));
    ASSERT_TRUE(onDisk.starSystems.has_value());
    EXPECT_EQ(onDisk.starSystems->size(), 1u);
    EXPECT_TRUE(onDisk.starSystems->at(0).spaceStation.has_value());
}

TEST_F(SaveSystemTest, AStationFileThatCannotBeReadIsKeptAndANewGameStarts) {
    std::vector<uint8_t> good = com::Kelmora::Farholm::Scripts::Saves::WriteSaveData(GameWithStation(4321));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The cases fail at different depths: no bytes, bytes that are no stream, a well-formed stream
    // whose root is a string instead of a record, and a real save that ends halfway.
    std::vector<Case> cases = {
        {"empty", {}},
        {"garbage", {0x42, 0x00, 0xFF, 0x13, 0x37}},
        {"root is a string", platform::nrbf::WriteStringStream("{\"money\":5}")},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock does not move between cases, so a copy left from the last one would claim the
        // same name and this one would get a numbered suffix.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        WriteBytes(PathOf("/station.kmv"), c.bytes);
        platform::File::WriteAllText(PathOf("/catalog.kmv"), "catalog");
        platform::File::WriteAllText(PathOf("/Activity.kmv"), "5/1/2024 9:00:00 AM|Upgraded Industry\n");

        SaveData* game = SaveSystem::LoadStation();

        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->money, 100);
        EXPECT_TRUE(game->starSystems->empty());
        EXPECT_FALSE(platform::File::Exists(PathOf("/catalog.kmv")));
        EXPECT_FALSE(platform::File::Exists(PathOf("/Activity.kmv")));
        // A first run logs the creation of the station, but here a game existed before, so the new
        // log starts empty and the old one lives on in its copy.
        EXPECT_TRUE(ActivityTexts().empty()) << "no creation entry for a replaced game";
        EXPECT_EQ(platform::File::ReadAllText(PathOf("/catalog.kmv.unreadable-20240501-093015")), "catalog")
            << "the companions are kept with the station";
        EXPECT_EQ(platform::File::ReadAllLines(PathOf("/Activity.kmv.unreadable-20240501-093015")).size(), 1u);
        auto kept = FilesStartingWith("station.kmv.unreadable-");
        ASSERT_EQ(kept, std::vector<std::string>{"station.kmv.unreadable-20240501-093015"});
        // FilesStartingWith gives bare names, so the folder is put in front before reading.
        EXPECT_EQ(ReadBytes((dataDir / kept[0]).string()), c.bytes);
        EXPECT_TRUE(LogMentions("station.kmv.unreadable-20240501-093015"));

        // After the old file is set aside, the new game must save and load under the normal name
        // like any other.
        ASSERT_TRUE(SaveSystem::SaveStation());
        EXPECT_EQ(SaveSystem::LoadStation()->money, 100);
    }
}

TEST_F(SaveSystemTest, AKeptCopyNeverReplacesAnEarlierOne) {
    const std::string stem = "station.kmv.unreadable-20240501-093015";
    for (int round = 0; round < 3; ++round) {
        // One byte, a, b or c by round, is no readable station and marks which round a copy came
        // from. All rounds fall in the same second, so the names clash and the second and third
        // copies get -1 and -2.
        WriteBytes(PathOf("/station.kmv"), {static_cast<uint8_t>('a' + round)});
        SaveSystem::LoadStation();
    }
    auto kept = FilesStartingWith("station.kmv.unreadable-");
    ASSERT_EQ(kept, (std::vector<std::string>{stem, stem + "-1", stem + "-2"}));
    EXPECT_EQ(ReadBytes((dataDir / kept[0]).string()), std::vector<uint8_t>{'a'});
    EXPECT_EQ(ReadBytes((dataDir / kept[1]).string()), std::vector<uint8_t>{'b'});
    EXPECT_EQ(ReadBytes((dataDir / kept[2]).string()), std::vector<uint8_t>{'c'});
}

// A failed save must cost neither the file on disk nor the record in memory: the old bytes stay,
// and the 9999 is still there to be written once writes work again.
TEST_F(SaveSystemTest, AFailedSaveLeavesThePreviousFileAndTheNextOneSucceeds) {
    SaveSystem::data = GameWithStation(250);
    ASSERT_TRUE(SaveSystem::SaveStation());
    std::vector<uint8_t> before = ReadBytes(PathOf("/station.kmv"));

    SaveSystem::data->money = 9999;
    platform::File::SetFailWritesForTesting(true);
    EXPECT_FALSE(SaveSystem::SaveStation());
    EXPECT_EQ(ReadBytes(PathOf("/station.kmv")), before);
    // The empty prefix lists the whole folder, so any leftover file, whatever its name, breaks the
    // comparison.
    EXPECT_EQ(FilesStartingWith(""), (std::vector<std::string>{"backups", "log.txt", "station.kmv"}))
        << "no temporary file is left behind";

    platform::File::SetFailWritesForTesting(false);
    ASSERT_TRUE(SaveSystem::SaveStation());
    EXPECT_EQ(SaveSystem::LoadStation()->money, 9999);
}

// With no record in memory the save writes a default one. The load then finds a file, so it does
// not log a creation and the activity list stays empty.
TEST_F(SaveSystemTest, SavingWithNothingLoadedWritesANewRecord) {
    ASSERT_TRUE(SaveSystem::SaveStation());
    SaveData* game = SaveSystem::LoadStation();
    EXPECT_EQ(game->money, 100);
    EXPECT_TRUE(game->firstExpeditionStarted.has_value());
    EXPECT_TRUE(ActivityTexts().empty());
}

// The lookup needs a loaded record, a star system list, a valid systemIndex and a station in that
// system. The test takes these away one at a time, and each gap must give a null pointer.
TEST_F(SaveSystemTest, TheSelectedStationNeedsAStarSystemAtTheIndex) {
    EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData(), nullptr) << "nothing loaded";
    SaveSystem::data.emplace();
    EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData(), nullptr) << "no star system";

    SaveSystem::data = GameWithStation(0);
    SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->mineral, 1500);
    // The list has one entry, so 1 is the first index past its end and -1 lies before its start.
    for (int index : {1, -1}) {
        SaveSystem::data->systemIndex = index;
        EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData(), nullptr) << index;
    }
    SaveSystem::data->systemIndex = 0;
    (*SaveSystem::data->starSystems)[0].spaceStation.reset();
    EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData(), nullptr) << "system without a station yet";
    SaveSystem::data->starSystems.reset();
    EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData(), nullptr) << "no star system list";
}

TEST_F(SaveSystemTest, TheCraftingQueueIsTakenFromTheScreenOnlyWhileOneIsShown) {
    platform::DateTime due = Start().AddMinutes(3);
    SaveSystem::data = GameWithStation(0);
    // The returned pointer leads into SaveSystem::data itself, so this assignment changes the
    // record that the next save writes.
    SaveSystem::GetSelectedSpaceStationData()->buildQueueItems = std::vector<BuildQueueData>{{7, due}};

    // The welcome scene shows no queue: its save must not drop the one the record holds.
    ASSERT_TRUE(SaveSystem::SaveStation());
    // Copied out of the record, because the later loads replace it.
    auto saved = SaveSystem::LoadStation()->starSystems->at(0).spaceStation->buildQueueItems;
    ASSERT_TRUE(saved && saved->size() == 1);
    EXPECT_EQ((*saved)[0].itemId, 7);
    EXPECT_EQ((*saved)[0].completedTime, due);

    // A queue on screen replaces the stored one as a whole: item 7 goes, and 3 and 4 take its
    // place in order. The lambda refers to the local due, so it must not be called after the test
    // ends.
    SaveSystem::buildQueueSource = [&] {
        return std::vector<BuildQueueData>{{3, due}, {4, due.AddMinutes(1)}};
    };
    ASSERT_TRUE(SaveSystem::SaveStation());
    saved = SaveSystem::LoadStation()->starSystems->at(0).spaceStation->buildQueueItems;
    ASSERT_TRUE(saved && saved->size() == 2);
    EXPECT_EQ((*saved)[0].itemId, 3);
    EXPECT_EQ((*saved)[1].itemId, 4);

    // A source that throws must not stop the save. The record then gets an empty queue, not the
    // two items saved before.
    SaveSystem::buildQueueSource = []() -> std::vector<BuildQueueData> {
        throw std::runtime_error("icon gone");
    };
    ASSERT_TRUE(SaveSystem::SaveStation());
    EXPECT_TRUE(SaveSystem::LoadStation()->starSystems->at(0).spaceStation->buildQueueItems->empty());
}

TEST_F(SaveSystemTest, ActivityEntriesAreAppendedInOrderWithTheirTimes) {
    SaveSystem::AddActivity("Built Industry");
    // 18001 seconds move the clock from 9:30:15 AM to 2:30:16 PM, so the second entry also takes a
    // time past noon through the text format and back.
    platform::Clock::Advance(3600 * 5 + 1);
    SaveSystem::AddActivity("Upgraded CommandCenter");

    auto log = SaveSystem::LoadActivity();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].content, "Built Industry");
    EXPECT_EQ(log[0].date, Start());
    EXPECT_EQ(log[1].content, "Upgraded CommandCenter");
    EXPECT_EQ(log[1].date, Start().AddSeconds(3600 * 5 + 1));
}

TEST_F(SaveSystemTest, ActivityLinesAreReadByTheirFirstTwoPieces) {
    // Six lines give four entries: the typed line and the empty one have no bar and are dropped.
    // Further pieces are ignored, so "Sold 5|ShippingContainer|x" keeps only "Sold 5", and the
    // carriage return goes with the last piece.
    platform::File::WriteAllText(PathOf("/Activity.kmv"),
                                 "5/1/2024 9:30:15 AM|Built Industry\n"
                                 "a line someone typed\n"
                                 "\n"
                                 "not a date|Upgraded Habitation\n"
                                 "5/2/2024 1:02:03 PM|Sold 5|ShippingContainer|x\r\n"
                                 "5/3/2024 11:00:00 PM|\n");
    auto log = SaveSystem::LoadActivity();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].content, "Built Industry");
    EXPECT_EQ(log[1].content, "Upgraded Habitation");
    EXPECT_EQ(log[1].date, platform::DateTime()) << "an unreadable date is the first day of the calendar";
    EXPECT_EQ(log[2].content, "Sold 5");
    EXPECT_EQ(log[2].date, platform::DateTime(2024, 5, 2, 13, 2, 3));
    // A bar with nothing after it still makes an entry, with empty text; only a line without a bar
    // is skipped.
    EXPECT_EQ(log[3].content, "");

    SaveSystem::AddActivity("Mining Drone Purchased.");
    EXPECT_EQ(ActivityTexts(), (std::vector<std::string>{"Built Industry", "Upgraded Habitation", "Sold 5",
                                                         "", "Mining Drone Purchased."}));
}

// An entry whose append the machine died in leaves part of a line at the end: the log reads without
// it, and the next entry cuts it off and starts a line of its own rather than running on from it.
TEST_F(SaveSystemTest, AnActivityAppendCutShortIsSkippedAndReplacedByTheNextEntry) {
    SaveSystem::AddActivity("Built Industry");
    // With this switch on, an append writes part of its line and then stops, which stands in for
    // the machine dying in the middle of it.
    platform::File::SetFailWritesForTesting(true);
    SaveSystem::AddActivity("Upgraded CommandCenter");
    platform::File::SetFailWritesForTesting(false);
    const std::string path = PathOf("/Activity.kmv");
    ASSERT_FALSE(platform::File::ReadAllText(path).ends_with("\n")) << "half of the second line was written";
    EXPECT_EQ(ActivityTexts(), std::vector<std::string>{"Built Industry"});

    // Torn after its bar, a line would read as an entry with a shortened text.
    platform::File::WriteAllText(path, Start().ToString() + "|Built Industry\n" + Start().ToString() + "|Upgr");
    // The torn line has a valid date and a bar, so only the missing line end shows that it is
    // incomplete.
    EXPECT_EQ(ActivityTexts(), std::vector<std::string>{"Built Industry"});

    SaveSystem::AddActivity("Mining Drone Purchased.");
    EXPECT_EQ(platform::File::ReadAllText(path),
              Start().ToString() + "|Built Industry\n" + Start().ToString() + "|Mining Drone Purchased.\n");
}

TEST_F(SaveSystemTest, ClearingRemovesTheCatalogAndTheActivityLog) {
    SaveSystem::AddActivity("Built Industry");
    platform::File::WriteAllText(PathOf("/catalog.kmv"), "x");
    SaveSystem::ClearCatalog();
    SaveSystem::ClearActivity();
    // The second call finds no log any more; clearing must accept a missing file.
    SaveSystem::ClearActivity();
    EXPECT_FALSE(platform::File::Exists(PathOf("/catalog.kmv")));
    EXPECT_TRUE(SaveSystem::LoadActivity().empty());
}

}  // namespace
