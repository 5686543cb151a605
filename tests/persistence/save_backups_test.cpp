/*
 * Checks when backups are taken, which of them are kept and which one a restore would pick. The
 * cases write a station through SaveSystem or straight to the disk, move the simulated clock, and
 * look at the result through SaveBackups::List and the decoded bundles. File names, order and the
 * hourly limit all follow from that clock, so each case depends on the exact steps by which it is
 * advanced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/SaveBackups.h"
#include "persistence/SaveBundle.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/clock/Clock.h"
#include "platform/io/File.h"
#include "support/SaveFixture.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;

class SaveBackupsTest : public testsupport::SaveFixture {
protected:
    // Keeps the order of List, newest first, so comparing the names checks the sorting too.
    std::vector<std::string> BackupNames() const {
        std::vector<std::string> names;
        for (const auto& b : SaveBackups::List())
            names.push_back(std::filesystem::path(b.path).filename().string());
        return names;
    }

    // The bundle must contain station.kmv, as the entry found is used without a check.
    double MoneyIn(const std::string& backup) const {
        SaveBundle bundle = SaveBundle::Decode(platform::File::ReadAllBytes(backup));
        return Saves::ReadSaveData(bundle.Find("station.kmv")->bytes).money;
    }
};

TEST_F(SaveBackupsTest, TheFirstWriteOfARunAndThenOneAnHourAreBackedUpAsTheyWereBefore) {
    SaveSystem::data = OneStationGame(1);
    ASSERT_TRUE(SaveSystem::SaveStation());
    EXPECT_TRUE(SaveBackups::List().empty()) << "nothing on the disk to copy yet";
    platform::File::WriteAllText(PathOf("/reademails.kmv"), "{\"ItemData\":[]}");
    // The backup made here holds money 1 and the read mail. The activity file is written after the
    // copy, so it is not in it.
    SaveSystem::AddActivity("Upgraded Industry");  // the first write with a save on the disk

    SaveSystem::data->money = 2;
    ASSERT_TRUE(SaveSystem::SaveStation());
    // 59 minutes after the first backup is still within the hour, so the writes of 2 and 3 add
    // none.
    platform::Clock::Advance(59 * 60);
    SaveSystem::data->money = 3;
    ASSERT_TRUE(SaveSystem::SaveStation());
    ASSERT_EQ(BackupNames(), std::vector<std::string>{"save-20240501-093015.farholm"});
    SaveBundle first = SaveBundle::Decode(platform::File::ReadAllBytes(SaveBackups::List()[0].path));
    EXPECT_EQ(Saves::ReadSaveData(first.Find("station.kmv")->bytes).money, 1);
    EXPECT_TRUE(first.Find("reademails.kmv"));
    EXPECT_FALSE(first.Find("Activity.kmv")) << "copied before the activity file was first written";

    // This completes the 3600 seconds since the first backup. The next write copies the file
    // first, so the backup holds 3 while the station file goes on to hold 4.
    platform::Clock::Advance(60);
    SaveSystem::data->money = 4;
    ASSERT_TRUE(SaveSystem::SaveStation());
    auto backups = SaveBackups::List();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(MoneyIn(backups[0].path), 3) << "the newest first, as the save was before this write";
    EXPECT_TRUE(FilesStartingWith(".").empty());
}

TEST_F(SaveBackupsTest, TheNewestFewAndOneADayForAWeekAreKept) {
    SaveSystem::data = OneStationGame(0);
    // Puts a station on the disk, so that Take has something to copy.
    ASSERT_TRUE(SaveSystem::SaveStation());
    // Three backups a day, at 9:30, 13:30 and 17:30, for twelve days from 1 May.
    for (int day = 0; day < 12; ++day)
        for (int hour : {9, 13, 17}) {
            platform::Clock::UseSimulated(
                platform::DateTime(2024, 5, 1 + day, hour, 30, 0, platform::DateTimeKind::Local));
            ASSERT_TRUE(SaveBackups::Take());
        }
    // Of 36 backups ten stay: the five newest, three of 12 May and two of 11 May, and then the
    // last one of each day from 10 May back to 6 May. Together they cover seven days.
    EXPECT_EQ(BackupNames(), (std::vector<std::string>{
                                 "save-20240512-173000.farholm",
                                 "save-20240512-133000.farholm",
                                 "save-20240512-093000.farholm",
                                 "save-20240511-173000.farholm",
                                 "save-20240511-133000.farholm",
                                 "save-20240510-173000.farholm",
                                 "save-20240509-173000.farholm",
                                 "save-20240508-173000.farholm",
                                 "save-20240507-173000.farholm",
                                 "save-20240506-173000.farholm",
                             }));
    // Two in one second get their own names.
    ASSERT_TRUE(SaveBackups::Take());
    // The clock still stands at 17:30:00, hence the "-2". It must be listed first, which a plain
    // descending sort by name would not do, since '-' comes before '.' in ASCII.
    EXPECT_EQ(BackupNames().front(), "save-20240512-173000-2.farholm");
}

TEST_F(SaveBackupsTest, TheNewestReadableBackupSkipsDamagedOnes) {
    // Writes the station file directly, so Take makes the only backup. The second added afterwards
    // gives each backup its own stamp and a clear order.
    auto backUp = [&](const Saves::SaveData& game) {
        WriteBytes(PathOf("/station.kmv"), Saves::WriteSaveData(game));
        auto path = SaveBackups::Take();
        EXPECT_TRUE(path);
        platform::Clock::Advance(1);
        return path.value_or("");
    };
    std::string good = backUp(OneStationGame(10));
    backUp(Saves::SaveData{});  // no station: nothing to restore
    std::string damaged = backUp(OneStationGame(30));
    auto bytes = ReadBytes(damaged);
    // One flipped bit in the middle is enough to make the checksum fail.
    bytes[bytes.size() / 2] ^= 0x10;
    WriteBytes(damaged, bytes);

    // The search has to pass the damaged backup of 9:30:17 and the empty one of 9:30:16 to reach
    // the good one of 9:30:15. The two log checks below show that both were looked at and refused.
    auto newest = SaveBackups::NewestReadable();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->path, good);
    EXPECT_EQ(newest->taken, Start());
    EXPECT_TRUE(LogMentions("checksum"));
    EXPECT_TRUE(LogMentions("holds no star system"));
}

}  // namespace
