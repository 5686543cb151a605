// The pause menu's export and import played by the real binary, headless, with the downloads folder
// of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "persistence/SaveBundle.h"
#include "platform/io/File.h"
#include "support/DumpLookup.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;
using com::Kelmora::Farholm::Scripts::SaveBundle;

namespace {

using testsupport::DumpedObject;
using testsupport::DumpedText;

// Prefixes to which the tests add an object's name. The news box is on a canvas of its own and
// serves success and failure alike; its title tells them apart: "Exported", "Imported" or "Error".
const std::string kMenu = "Canvas/PauseUI/Content/Column/";
const std::string kDialog = "Canvas/PauseUI/SaveTransferDialog/Box/";
const std::string kNews = "ErrorCanvas/ErrorPanel/Box/";

// Gives each test a folder that holds the data folders, the script, the dumps and a downloads
// folder. Play may be called several times with different data folders: they are separate
// stations, but they share the downloads, which is how an export from one reaches the other.
class SaveTransferRun : public ::testing::Test {
protected:
    void SetUp() override {
        // `dir` must be set before downloads() is used, since that path is built from it. Creating
        // the downloads folder creates `dir` as well.
        dir = fs::temp_directory_path() / ("farholm-run-transfer-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(downloads());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path downloads() const { return dir / "downloads"; }

    // Plays from the welcome scene into the station, `played` there, then `script` from the pause menu,
    // in the data folder `data`.
    void Play(const std::string& data, const std::string& script, const std::string& played = "") {
        const fs::path file = dir / "s.txt";
        // `played` goes in before the pause button is clicked, so that a wait in it is spent in
        // the station and not in the menu.
        std::ofstream(file, std::ios::trunc) << "click Canvas/ContinueButton\nframes 2\n"
                                             << played << "click Canvas/MainOverlay/NavBar/PauseButton\n" << script;
        // The command is spelled out here so that XDG_DOWNLOAD_DIR can be set in front of the
        // binary, which then offers the test's folder instead of the user's own downloads. The
        // quotes keep each path one shell word, and 2>&1 brings error messages into the output
        // shown on failure.
        const std::string cmd = "XDG_DOWNLOAD_DIR='" + downloads().string() + "' " + FARHOLM_BINARY +
                                " --headless --seed 1 --now \"2026-03-01 08:00:00\" --data-dir '" +
                                (dir / data).string() + "' --script '" + file.string() + "' 2>&1";
        const testsupport::CommandRun run = testsupport::RunCommand(cmd);
        // ASSERT macros need a function that returns void. A failure here leaves Play and marks
        // the test as failed, but the test that called Play goes on.
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // Reads back what a script line made by dumpAt with the same name has written, so it is of use
    // only after Play has returned.
    nlohmann::json Dump(const std::string& name) const { return testsupport::ReadDump(dir / name); }
    std::string dumpAt(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }

    // The directory iterator gives no particular order, so index 0 means something only once the
    // test has made sure there is a single file.
    std::vector<fs::path> Exports() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(downloads())) found.push_back(e.path());
        return found;
    }

    fs::path dir;
};

TEST_F(SaveTransferRun, TheMenuExportsIntoTheDownloadsAndAnotherStationImportsTheNewestExportThere) {
    // A station that has mined for two minutes, unlike the new one it replaces.
    Play("from", "click " + kMenu + "ExportButton\n" + dumpAt("asked.json") + "click " + kDialog + "ConfirmButton\n" +
                     dumpAt("exported.json"),
         "wait 120\n");
    const auto asked = Dump("asked.json");
    EXPECT_EQ(DumpedText(asked, kDialog + "Title"), "Export the save");
    // Before it is confirmed, the export dialog already holds the downloads folder as its target.
    EXPECT_EQ((*DumpedObject(asked, kDialog + "PathField"))["inputField"]["text"], downloads().string());
    auto exports = Exports();
    // An ASSERT, because exports[0] is used from here on.
    ASSERT_EQ(exports.size(), 1u);
    // The run starts at 08:00 and waits 120 seconds before the export, so the name carries 0802.
    EXPECT_TRUE(exports[0].filename().string().starts_with("farholm-20260301-0802")) << exports[0];
    const auto exported = Dump("exported.json");
    EXPECT_EQ(DumpedText(exported, kNews + "Title"), "Exported");
    EXPECT_EQ(DumpedText(exported, kNews + "Message"), "Saved to " + exports[0].string());
    EXPECT_EQ(DumpedObject(exported, kDialog + "Title"), nullptr) << "the dialog closed";

    // The export is unpacked here so that its station file can be compared with the one the import
    // puts on disk.
    const auto bundle = SaveBundle::Decode(platform::File::ReadAllBytes(exports[0].string()));
    const fs::path to = dir / "to";
    // The data folder "to" is new, so this is a fresh station. The dumps catch three moments: the
    // dialog before it is confirmed, the news after it, and the scene two frames after the news is
    // dismissed.
    Play("to", "click " + kMenu + "ImportButton\n" + dumpAt("import.json") + "click " + kDialog +
                   "ConfirmButton\n" + dumpAt("imported.json") + "click " + kNews + "OkButton\nframes 2\n" +
                   dumpAt("after.json"));
    EXPECT_EQ((*DumpedObject(Dump("import.json"), kDialog + "PathField"))["inputField"]["text"], exports[0].string())
        << "the newest export is offered";
    const auto imported = Dump("imported.json");
    EXPECT_EQ(DumpedText(imported, kNews + "Title"), "Imported");
    EXPECT_EQ(Dump("after.json")["scene"], "Welcome") << "the game starts again once the news is read";
    // The import writes the station file byte for byte as the bundle holds it.
    EXPECT_EQ(platform::File::ReadAllBytes((to / "station.kmv").string()), bundle.Find("station.kmv")->bytes);
    // The new station it replaced is among the backups: the newest one holds it.
    std::vector<fs::path> backups;
    for (const auto& e : fs::directory_iterator(to / "backups")) backups.push_back(e.path());
    // Directory order is not defined, so the backups are sorted by path; taking the last as the
    // newest relies on their names sorting in the order of time.
    std::sort(backups.begin(), backups.end());
    ASSERT_FALSE(backups.empty());
    const auto replaced = SaveBundle::Decode(platform::File::ReadAllBytes(backups.back().string()));
    // The replaced station had not mined for two minutes, so its file differs from the imported
    // one. Equal bytes would mean that the backup was taken after the import had overwritten the
    // station.
    EXPECT_NE(replaced.Find("station.kmv")->bytes, bundle.Find("station.kmv")->bytes);
}

TEST_F(SaveTransferRun, APlaceThatWillNotDoIsToldAndChangesNothing) {
    const fs::path junk = dir / "junk.farholm";
    std::ofstream(junk) << "not a save";
    // Three dialogs in one session: an export to a folder that does not exist, an import of a file
    // that is no save, and an import left with Escape. ClearButton removes the path the dialog
    // offers before another is typed, and each news box is dismissed before the menu is used
    // again.
    Play("data", "click " + kMenu + "ExportButton\nclick " + kDialog + "ClearButton\ntype " +
                     (dir / "missing").string() + "\nclick " + kDialog + "ConfirmButton\n" + dumpAt("export.json") +
                     "click " + kNews + "OkButton\nclick " + kMenu + "ImportButton\nclick " + kDialog +
                     "ClearButton\ntype " + junk.string() + "\nclick " + kDialog + "ConfirmButton\n" +
                     dumpAt("import.json") + "click " + kNews + "OkButton\nclick " + kMenu + "ImportButton\n" +
                     "key escape\n" + dumpAt("escaped.json"));
    const auto exportNews = Dump("export.json");
    EXPECT_EQ(DumpedText(exportNews, kNews + "Title"), "Error");
    EXPECT_EQ(DumpedText(exportNews, kNews + "Message"), "Export failed: \"" + (dir / "missing").string() + "\" is not a folder");
    EXPECT_TRUE(Exports().empty());
    const auto importNews = Dump("import.json");
    EXPECT_EQ(DumpedText(importNews, kNews + "Message"), "Import failed: not a Farholm save file");
    // The refused import leaves the game in the station, whereas a successful one goes back to the
    // welcome scene.
    EXPECT_EQ(importNews["scene"], "MainView");
    const auto escaped = Dump("escaped.json");
    EXPECT_EQ(DumpedObject(escaped, kDialog + "Title"), nullptr) << "Escape closes the dialog";
    EXPECT_NE(DumpedObject(escaped, kMenu + "ImportButton"), nullptr) << "and leaves the menu open";
}

}  // namespace
