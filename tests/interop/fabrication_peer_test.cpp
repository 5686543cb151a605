#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Peer.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/DateTime.h"
#include "platform/io/Application.h"
#include "support/DumpLookup.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using nlohmann::json;

namespace {

const platform::DateTime kStart(2026, 3, 1, 8, 0, 0, platform::DateTimeKind::Local);

// The research and the build take an hour and a half of play: a tenth of a second a frame, as their ends
// are stored times whatever the frame rate.
void Play(const fs::path& dir, const std::string& args) {
    interop::PlayGame(dir / "data", "--seed 5 --dt 0.1 --size 1080x1920 " + args);
}

std::string Text(const json& dump, const std::string& path) { return testsupport::DumpedText(dump, path, "(absent)"); }

bool Shown(const json& dump, const std::string& path) { return Text(dump, path) != "(absent)"; }

}  // namespace

// A station a few days in, played through the overlay: a steel beam ordered, waited for and found in
// storage with its progress; the industrial module researched, whose button then appears on the
// construction panel, where the module upgrade view builds it; a second beam ordered just before
// leaving. The runtime's own serialiser reads the stock and progress in the catalog file and the
// researched topic, the new module, the spent goldprints and the running order in the station file.
TEST(FabricationPeer, AnOrderAResearchAndAModuleBuiltFromTheConstructionPanelReachBothFiles) {
    const fs::path dir = testsupport::MakeTempDir("farholm-fabrication-peer");
    Play(dir, "--run 2");
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::SpaceStationData* station = S::SaveSystem::GetSelectedSpaceStationData();
    station->goldprints = 2;
    station->mineral = 6000;
    station->gas = 3000;
    station->organic = 2000;
    station->radioactive = 1000;
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();

    const std::string card = "Canvas/BuildUI/Cards/Content/FabricationItem";
    const std::string topic = "Canvas/ResearchUI/Content/Technologies/Scroll/Content/ModulePanel/ResearchItem";
    const std::string industry = "Canvas/ResearchUI/StationSelector/Module2";
    auto dump = [&](const char* name) { return "dump " + (dir / name).string() + "\n"; };
    std::ofstream(dir / "s.txt") << "frames 3\nclick Canvas/ContinueButton\nframes 10\n"
                                 << "click Canvas/MainOverlay/NavBar/BuildButton\nframes 2\n"
                                 << "click " << card << "\nframes 2\nwait 32\n"
                                 << "click Canvas/BuildUI/Header/StorageButton\nframes 2\n" << dump("storage.json")
                                 << "click Canvas/StorageUI/Header/CloseButton\nframes 2\n" << dump("progress.json")
                                 << "click Canvas/BuildUI/Header/CloseButton\nframes 1\n"
                                 << "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n" << dump("before.json")
                                 << "click Canvas/ResearchUI/Selectors/TechnologiesButton\n"
                                 << "click Canvas/ResearchUI/TechSelector/ModuleTab\nframes 2\n"
                                 << "click " << topic << "/UnlockPanel/UnlockButton\nframes 2\nwait 3601\n"
                                 << "click Canvas/ResearchUI/Selectors/ModulesButton\nframes 2\n" << dump("opened.json")
                                 << "click " << industry << "\nframes 2\n"
                                 << "click Canvas/ModuleUpgradePanel/Details/UpgradeButton\nframes 2\n"
                                 << "wait 1801\nframes 3\n" << dump("built.json")
                                 << "click Canvas/ResearchUI/CloseButton\nframes 2\n"
                                 << "click Canvas/MainOverlay/NavBar/BuildButton\nframes 2\n"
                                 << "click " << card << "\nframes 2\nquit\n";
    Play(dir, "--script " + (dir / "s.txt").string());

    const json storage = interop::LoadJson(dir / "storage.json");
    EXPECT_EQ(Text(storage, "Canvas/StorageUI/Content/Scroll/Content/StorageItem/Title"), "Steel Beam");
    EXPECT_EQ(Text(storage, "Canvas/StorageUI/Content/Scroll/Content/StorageItem/Count"), "1");
    EXPECT_EQ(Text(interop::LoadJson(dir / "progress.json"), card + "/ProgressText"), "1 / 7");
    // The industrial module's button waits for its research and is there once it is done.
    EXPECT_FALSE(Shown(interop::LoadJson(dir / "before.json"), industry));
    EXPECT_TRUE(Shown(interop::LoadJson(dir / "opened.json"), industry));
    EXPECT_TRUE(Shown(interop::LoadJson(dir / "built.json"), "Canvas/ModuleUpgradePanel"));

    const json root = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    const json& record = root.at("starSystems").at(0).at("spaceStation");
    bool researched = false;
    for (const json& item : root.at("researchItems"))
        if (item.at("Index") == 7) researched = item.at("IsUnlocked").get<bool>() && item.at("unlockTime").is_null();
    EXPECT_TRUE(researched);
    int industryLevel = -1;
    for (const json& module : record.at("stationModules"))
        if (module.at("moduleType") == 2) industryLevel = module.at("moduleLevel");
    EXPECT_EQ(industryLevel, 1);
    // The research's goldprint; module work on the construction panel charges none.
    EXPECT_EQ(record.at("goldprints"), 1);
    // The second beam was still being made when the player left: it waits in the file with its time.
    ASSERT_EQ(record.at("buildQueueItems").size(), 1u);
    EXPECT_EQ(record.at("buildQueueItems").at(0).at("itemId"), 1);
    const int64_t due = record.at("buildQueueItems").at(0).at("completedTime").at("ticks");
    EXPECT_GT(due, kStart.AddSeconds(3600 + 1800 + 30).Ticks());

    const json catalog = json::parse(interop::PeerDump(dir / "data/catalog.kmv", dir).at("root").get<std::string>());
    const json* beam = nullptr;
    for (const json& item : catalog.at("ItemData"))
        if (item.at("Id") == 1) beam = &item;
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->at("Count"), 1);
    EXPECT_EQ(beam->at("ProgressCount"), 1);
    EXPECT_EQ(beam->at("IsUnlocked"), true);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
