/*
 * Starts the real binary twice over one data folder. A two-second run makes a save, which the test
 * then loads, stocks and writes back in its own process, and a scripted run clicks through
 * building, storage, research and a module upgrade. The script writes a JSON dump after each
 * stage, and all checks on the session are made on those dumps once the binary has exited. The
 * edits reach the second run only through the save file, so they must be saved before it starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/io/Application.h"
#include "support/DumpLookup.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

namespace S = com::Kelmora::Farholm::Scripts;

using testsupport::DumpedObject;
using testsupport::DumpedText;
using testsupport::ReadDump;

// Looks a field up in steps: a path that is not in the dump, an object without "fields" or an
// unknown field name each give "", so a comparison with a real value fails instead of throwing.
// The last line converts JSON to std::string implicitly, which throws if the field is not stored
// as a JSON string.
std::string Field(const json& dump, const std::string& path, const std::string& field) {
    const json* o = DumpedObject(dump, path);
    if (!o || !o->contains("fields") || !(*o)["fields"].contains(field)) return "";
    return (*o)["fields"][field];
}


TEST(FabricationRun, TapsThroughTheBuildPanelResearchAndTheModuleView) {
    const fs::path dir = testsupport::MakeTempDir("farholm-run-fabrication");
    // An hour and a half of research and building, played at a tenth of a second a frame: the orders,
    // the research and the build end at stored times, whatever the frame rate.
    const std::string common =
        "--headless --seed 5 --dt 0.1 --now \"2026-03-01 08:00:00\" --data-dir " + (dir / "data").string();
    testsupport::CommandRun run = testsupport::RunGame(common + " --run 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // A station a few days in: a goldprint to research with and the stock for a module.
    platform::Application::SetPersistentDataPath((dir / "data").string());
    // LoadStation reads from the persistent data path, so the path has to be set to the first
    // run's folder before this call.
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::SpaceStationData* station = S::SaveSystem::GetSelectedSpaceStationData();
    ASSERT_NE(station, nullptr);
    station->goldprints = 2;
    station->mineral = 6000;
    station->gas = 3000;
    station->organic = 2000;
    station->radioactive = 1000;
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();

    const std::string card = "Canvas/BuildUI/Cards/Content/FabricationItem";
    const std::string research = "Canvas/ResearchUI/Content/Technologies/Scroll/Content/ModulePanel/ResearchItem";
    auto dump = [&](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the game is started. The waits are in seconds and each passes the end of what
    // was just started: 32 for the order, 3601 for an hour of research, 1801 for half an hour of
    // building.
    std::ofstream(dir / "script.txt")
        << "frames 3\nclick Canvas/ContinueButton\nframes 10\n"
        << "click Canvas/MainOverlay/NavBar/BuildButton\nframes 2\n"
        << "click " << card << "\nframes 2\n" << dump("queued.json") << "wait 32\n"
        << "click Canvas/BuildUI/Header/StorageButton\nframes 2\n" << dump("storage.json")
        << "click Canvas/StorageUI/Header/CloseButton\nframes 2\n" << dump("progress.json")
        << "click Canvas/BuildUI/Header/CloseButton\nframes 1\n"
        << "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
        << "click Canvas/ResearchUI/Selectors/TechnologiesButton\n"
        << "click Canvas/ResearchUI/TechSelector/ModuleTab\nframes 2\n"
        << "click " << research << "/UnlockPanel/UnlockButton\nframes 2\n" << dump("researching.json")
        << "wait 3601\n"
        << "click Canvas/ResearchUI/Selectors/ModulesButton\nframes 2\n"
        << "click Canvas/ResearchUI/StationSelector/Module2\nframes 2\n"
        << "click Canvas/ModuleUpgradePanel/Details/UpgradeButton\nframes 2\n"
        << "wait 1801\nframes 3\n" << dump("built.json") << "quit\n";
    run = testsupport::RunGame(common + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json queued = ReadDump(dir / "queued.json");
    EXPECT_EQ(Field(queued, "World/FabricationManager", "queued"), "1");
    EXPECT_NE(DumpedObject(queued, "Canvas/MainOverlay/BuildQueueView/BuildQueue/BuildQueueItem"), nullptr);

    const json storage = ReadDump(dir / "storage.json");
    EXPECT_EQ(DumpedText(storage, "Canvas/StorageUI/Content/Scroll/Content/StorageItem/Title"), "Steel Beam");
    EXPECT_EQ(DumpedText(storage, "Canvas/StorageUI/Content/Scroll/Content/StorageItem/Count"), "1");
    EXPECT_EQ(Field(storage, "World/FabricationManager", "queued"), "0");

    const json progress = ReadDump(dir / "progress.json");
    EXPECT_EQ(DumpedText(progress, card + "/ProgressText"), "1 / 7");
    EXPECT_EQ(DumpedText(progress, card + "/Count"), "1");

    const json researching = ReadDump(dir / "researching.json");
    EXPECT_EQ(Field(researching, "World/ResearchUIManager", "running"), "1");
    // The two frames after the click take 0.2 seconds at 0.1 a frame, so just under the full hour
    // is left and the button reads 59m 59s.
    EXPECT_EQ(DumpedText(researching, research + "/UnlockPanel/UnlockButton/Text"), "59m 59s");

    const json built = ReadDump(dir / "built.json");
    EXPECT_EQ(Field(built, "World/ResearchUIManager", "researched"), "1");
    // Searches for one entry inside the field, so whatever other modules the station has do not
    // matter.
    EXPECT_NE(Field(built, "World/Station", "modules").find("Industry:1"), std::string::npos)
        << Field(built, "World/Station", "modules");
    // A failed ASSERT returns before this line and leaves the script and the dumps behind to look
    // at; a failed EXPECT does not.
    fs::remove_all(dir);
}

}  // namespace
