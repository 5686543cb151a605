/*
 * Checks that a save can be carried from one data folder to another through a single exported
 * file, and that an import either replaces the whole save or changes nothing. The cases write the
 * save files, export them to a folder outside the save, and compare all files byte for byte before
 * and after an import. After a successful import SaveSystem holds back its writes until
 * LoadStation has read the new files, and several cases depend on that order.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/SaveBackups.h"
#include "persistence/SaveBundle.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaveTransfer.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/IOException.h"
#include "platform/serial/nrbf/StringStream.h"
#include "support/SaveFixture.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;

class SaveTransferTest : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        // The base class goes first, because the path below is built on the data folder it sets
        // up.
        SaveFixture::SetUp();
        outside = dataDir / "outside";
        std::filesystem::create_directories(outside);
    }

    // Writes three of the files. The catalog is a real string stream because an import checks it,
    // and read mail is left to the cases that need it.
    void WriteSave(double money, const std::string& catalog) {
        WriteBytes(PathOf("/station.kmv"), Saves::WriteSaveData(OneStationGame(money)));
        WriteBytes(PathOf("/catalog.kmv"), platform::nrbf::WriteStringStream(catalog));
        platform::File::WriteAllText(PathOf("/Activity.kmv"), "5/1/2024 9:00:00 AM|Upgraded Industry\n");
    }

    // A missing file is entered as a single '-', so it differs from an empty one and every name
    // keeps its place in the list.
    std::vector<std::vector<uint8_t>> SaveFiles() const {
        std::vector<std::vector<uint8_t>> files;
        for (const std::string& name : SaveBundle::FileNames())
            files.push_back(platform::File::Exists(PathOf("/" + name)) ? ReadBytes(PathOf("/" + name))
                                                                       : std::vector<uint8_t>{'-'});
        return files;
    }

    // Target of the exports and source of the imports, kept in a folder of its own so that its
    // files do not mix with the save.
    std::filesystem::path outside;
};

TEST_F(SaveTransferTest, AnExportImportedIntoAnEmptyDataFolderGivesTheSameFiles) {
    WriteSave(777, "{\"ItemData\":[]}");
    platform::File::WriteAllText(PathOf("/reademails.kmv"), "{\"ItemData\":[{\"index\":2,\"isRead\":true,\"isClaimed\":false}]}");
    // Loads the game first, so there is something in memory for the export to write.
    SaveSystem::LoadStation();
    SaveSystem::data->money = 778;  // in memory only: the export saves it first

    SaveTransfer::Result exported = SaveTransfer::Export(outside.string());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_EQ(exported.path, (outside / "farholm-20240501-093015.farholm").string());
    EXPECT_EQ(exported.message, "Saved to " + exported.path);
    // Taken after the export, so the station among these files already holds 778.
    auto files = SaveFiles();

    // Another player's empty data folder.
    platform::Application::SetPersistentDataPath((dataDir / "other").string());
    // Drops the state in memory, as if the other player had just started the game.
    ResetSaveSystem();
    SaveTransfer::Result imported = SaveTransfer::Import(exported.path);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(SaveFiles(), files);
    EXPECT_TRUE(SaveBackups::List().empty()) << "nothing was there to back up";

    // The game in memory is still the one from before the import, and writing it would destroy the
    // imported files. SaveStation therefore reports success without writing, until LoadStation
    // brings the memory in line with the disk.
    EXPECT_TRUE(SaveSystem::writesHeld);
    EXPECT_TRUE(SaveSystem::SaveStation()) << "held, not failed";
    EXPECT_EQ(SaveFiles(), files) << "a held write leaves the imported files";
    EXPECT_EQ(SaveSystem::LoadStation()->money, 778);
    EXPECT_FALSE(SaveSystem::writesHeld);
}

TEST_F(SaveTransferTest, AnImportBacksUpTheSaveItReplaces) {
    WriteSave(1, "{\"ItemData\":[]}");
    auto exported = SaveTransfer::Export(outside.string());
    ASSERT_TRUE(exported.ok);
    // Changes the save after the export, so that 1 can only come from the exported file and 2 only
    // from the backup.
    WriteSave(2, "{\"ItemData\":[]}");
    platform::File::WriteAllText(PathOf("/reademails.kmv"), "{}");

    ASSERT_TRUE(SaveTransfer::Import(exported.path).ok);
    // The import removes what the bundle lacks, as old read mail would otherwise be mixed with
    // another station.
    EXPECT_FALSE(platform::File::Exists(PathOf("/reademails.kmv"))) << "the export had none";
    auto backups = SaveBackups::List();
    ASSERT_EQ(backups.size(), 1u);
    SaveBundle replaced = SaveBundle::Decode(platform::File::ReadAllBytes(backups[0].path));
    EXPECT_EQ(Saves::ReadSaveData(replaced.Find("station.kmv")->bytes).money, 2);
    EXPECT_TRUE(replaced.Find("reademails.kmv"));
    EXPECT_EQ(SaveSystem::LoadStation()->money, 1);
}

TEST_F(SaveTransferTest, AFileThatDoesNotCheckWholeReplacesNothing) {
    // Builds bundles without going through Export. Their checksum is right even when the content
    // is wrong, so the checks behind the checksum are reached.
    auto bundleOf = [](std::vector<SaveBundle::Entry> files) {
        SaveBundle b;
        b.files = std::move(files);
        return b.Encode();
    };
    const auto station = Saves::WriteSaveData(OneStationGame(5));
    const auto good = bundleOf({{"station.kmv", station}});
    auto flipped = good;
    // Flips one bit without mending the checksum.
    flipped[30] ^= 1;
    auto renamed = Saves::WriteSaveData(OneStationGame(5));
    std::string text(renamed.begin(), renamed.end());
    // Offset 10 is the last letter of the member name, which becomes "starSystemr". The stream
    // still parses, but its star systems are left out.
    renamed[text.find("starSystems") + 10] = 'r';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not ours", {'P', 'K', 3, 4}, "not a Farholm save file"},
        {"damaged", flipped, "checksum"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 10), "checksum"},
        {"no station", bundleOf({{"catalog.kmv", platform::nrbf::WriteStringStream("{\"ItemData\":[]}")}}),
         "holds no station"},
        {"unknown file", bundleOf({{"station.kmv", station}, {"../evil", {1}}}), "unknown file"},
        {"a file twice", bundleOf({{"station.kmv", station}, {"station.kmv", station}}), "twice"},
        {"station partly read", bundleOf({{"station.kmv", renamed}}), "only partly understood"},
        {"station without a station", bundleOf({{"station.kmv", Saves::WriteSaveData(Saves::SaveData{})}}),
         "no star system"},
        {"catalog not a catalog", bundleOf({{"station.kmv", station}, {"catalog.kmv", {1, 2, 3}}}),
         "catalog cannot be read"},
        {"read mail not JSON", bundleOf({{"station.kmv", station}, {"reademails.kmv", {'{'}}}), "not JSON"},
    };
    // This is the save that has to survive every refused file below.
    WriteSave(9, "{\"ItemData\":[]}");
    const auto before = SaveFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (outside / "import.farholm").string();
        WriteBytes(path, c.bytes);
        SaveTransfer::Result result = SaveTransfer::Import(path);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        // Searching backwards from position 0 can only match there, so this tests that the message
        // starts with the prefix.
        EXPECT_EQ(result.message.rfind("Import failed: ", 0), 0u) << result.message;
        EXPECT_EQ(SaveFiles(), before);
        EXPECT_FALSE(SaveSystem::writesHeld);
    }
    // The bad files were refused before any backup was made, so they cannot push good backups out.
    EXPECT_TRUE(SaveBackups::List().empty());
    EXPECT_FALSE(SaveTransfer::Import(outside.string()).ok) << "a folder";
    EXPECT_FALSE(SaveTransfer::Import((outside / "missing").string()).ok);
}

TEST_F(SaveTransferTest, ADiskFailingBetweenTheImportsWritesLeavesTheOldSaveWhole) {
    WriteSave(1, "{\"ItemData\":[{\"Id\":1}]}");
    const std::string exported = SaveTransfer::Export(outside.string()).path;
    ASSERT_FALSE(exported.empty());
    // The save it replaces differs in every file, and has a read-mail file the import removes.
    WriteSave(2, "{\"ItemData\":[]}");
    platform::File::WriteAllText(PathOf("/Activity.kmv"), "5/2/2024 9:00:00 AM|Built Power\n");
    platform::File::WriteAllText(PathOf("/reademails.kmv"), "{}");
    const auto before = SaveFiles();
    // Collects the working files of an unfinished import, known by their endings, directly in the
    // data folder. An import must leave none, whether it fails or succeeds.
    auto strays = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".import") || name.ends_with(".replaced") || name.ends_with(".tmp")) found.push_back(name);
        }
        return found;
    };

    // The disk gives out right after the import's n-th change, for every n until the import gets through.
    bool failedMidCommit = false;
    SaveTransfer::Result result;
    // With failAt 1 the first change fails, with 2 the second, and so on. Once failAt is greater
    // than the number of changes, the import succeeds and the loop ends. The limit of 40 stops a
    // run that never succeeds.
    for (int failAt = 1; !result.ok && failAt < 40; ++failAt) {
        SCOPED_TRACE(failAt);
        int changes = 0;
        platform::File::afterChange = [&](const std::string& path) {
            // Throws only once per import. The changes that come after it, such as putting the old
            // files back, go through.
            if (++changes != failAt) return;
            // Looks at the disk at the moment of failure. A difference means that new files were
            // already in place and had to be undone.
            failedMidCommit |= SaveFiles() != before;
            throw platform::IOException("Could not write " + path + ": injected", path, EIO);
        };
        result = SaveTransfer::Import(exported);
        platform::File::afterChange = nullptr;
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(strays().empty()) << strays().front();
        if (result.ok) break;
        EXPECT_EQ(result.message.rfind("Import failed: ", 0), 0u) << result.message;
        EXPECT_EQ(SaveFiles(), before);
        EXPECT_FALSE(SaveSystem::writesHeld);
    }
    // Without this, the loop could pass with failures that struck only before the first file was
    // replaced.
    EXPECT_TRUE(failedMidCommit) << "some failure struck with new files already in place";
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(SaveSystem::LoadStation()->money, 1);
    EXPECT_FALSE(platform::File::Exists(PathOf("/reademails.kmv")));
    EXPECT_EQ(platform::nrbf::ReadStringStream(ReadBytes(PathOf("/catalog.kmv"))), "{\"ItemData\":[{\"Id\":1}]}");
}

TEST_F(SaveTransferTest, AnExportNeedsASaveAndAFolder) {
    EXPECT_EQ(SaveTransfer::Export(outside.string()).message, "Export failed: there is no save to export yet");
    WriteSave(3, "{\"ItemData\":[]}");
    auto result = SaveTransfer::Export((outside / "missing").string());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("is not a folder"), std::string::npos);
    // The clock stands still, so the two exports fall into the same second and the later one gets
    // "-2" in its name.
    ASSERT_TRUE(SaveTransfer::Export(outside.string()).ok);
    EXPECT_EQ(SaveTransfer::Export(outside.string()).path, (outside / "farholm-20240501-093015-2.farholm").string())
        << "an earlier export is never replaced";
}

}  // namespace
