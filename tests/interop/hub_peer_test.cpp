#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Peer.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/Guest.h"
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

void Play(const fs::path& dir, const std::string& args) {
    interop::PlayGame(dir / "data", "--seed 1 --size 1080x1920 " + args);
}

using testsupport::DumpedObject;

// Each of the overlay's panels: the bar button that opens it, the panel, and the button that closes it.
struct Panel {
    std::string button, panel, close;
};

const std::vector<Panel> kPanels = {
    {"StationButton", "Canvas/StationUI", "Canvas/StationUI/Header/CloseButton"},
    {"BuildButton", "Canvas/BuildUI", "Canvas/BuildUI/Header/CloseButton"},
    {"DroneButton", "Canvas/DronePanel", "Canvas/DronePanel/Arms/Header/CloseButton"},
    {"ModulesButton", "Canvas/ModulePanels", "Canvas/ModulePanels/Header/CloseButton"},
    {"ExpeditionButton", "Canvas/ExpeditionUI", "Canvas/ExpeditionUI/TabBar/CloseButton"},
    {"ResearchButton", "Canvas/ResearchUI", "Canvas/ResearchUI/CloseButton"},
    {"PersonnelButton", "Canvas/PersonnelUI", "Canvas/PersonnelUI/CloseButton"},
    {"MapButton", "Canvas/MapUI", "Canvas/MapUI/Header/CloseButton"},
    {"PauseButton", "Canvas/PauseUI", "Canvas/PauseUI/Content/Column/ResumeButton"},
};

const std::string kSlider = "Canvas/PauseUI/Content/Column/MusicVolumeSlider";

}  // namespace

// A player's morning played headless through the overlay: the first day's reward claimed, every panel
// of the bar opened and closed by its own buttons, the storage reached from the build panel, a
// resource's detail toggled, then the pause menu's music slider moved and the game left from there.
// The runtime's own serialiser then finds the volume, the claimed day and the time of leaving.
TEST(HubPeer, ClaimEveryPanelThePauseMenuAndQuitReachTheStationFile) {
    const fs::path dir = testsupport::MakeTempDir("farholm-hub-peer");
    auto dump = [&](const std::string& name) { return "dump " + (dir / (name + ".json")).string() + "\n"; };

    // Where the music slider sits at this size, from a run of its own.
    {
        const fs::path probe = dir / "probe";
        fs::create_directories(probe);
        std::ofstream(probe / "s.txt") << "frames 3\nclick Canvas/ContinueButton\nframes 5\n"
                                       << "click Canvas/MainOverlay/NavBar/PauseButton\nframes 2\n"
                                       << "dump " << (dir / "probe.json").string() << "\nquit\n";
        Play(probe, "--script " + (probe / "s.txt").string());
    }
    const json probed = interop::LoadJson(dir / "probe.json");
    const json* slider = DumpedObject(probed, kSlider);
    ASSERT_NE(slider, nullptr);
    const std::vector<int> rect = (*slider)["rect"];
    const int tapX = rect[0] + rect[2] / 4, tapY = rect[1] + rect[3] / 2;

    // The welcome scene has counted today's login; a guest on board brings the personnel button.
    Play(dir, "--run 1");
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::Personnel::Guest guest;
    guest.name = "Ada Lind";
    guest.departureTime = kStart.AddDays(2);
    auto& guests = S::SaveSystem::GetSelectedSpaceStationData()->guests;
    if (!guests) guests.emplace();
    guests->push_back(guest);
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    S::SaveSystem::data.reset();

    std::ostringstream script;
    script << "frames 3\n" << dump("welcome") << "click Canvas/Calendar/Day1\nframes 1\n"
           << "click Canvas/ContinueButton\nframes 10\n" << dump("station");
    for (size_t i = 0; i < kPanels.size(); ++i) {
        script << "click Canvas/MainOverlay/NavBar/" << kPanels[i].button << "\nframes 2\n" << dump("open" + std::to_string(i))
               << "click " << kPanels[i].close << "\nframes 2\n" << dump("closed" + std::to_string(i));
    }
    script << "click Canvas/MainOverlay/NavBar/BuildButton\nframes 1\nclick Canvas/BuildUI/Header/StorageButton\n"
           << "frames 2\n" << dump("storage") << "click Canvas/StorageUI/Header/CloseButton\nframes 2\n"
           << "click Canvas/MainOverlay/ResourceBar/Radioactive\nframes 1\n" << dump("detail")
           << "click Canvas/MainOverlay/ResourceBar/Radioactive\nframes 1\n" << dump("nodetail")
           << "click Canvas/MainOverlay/NavBar/PauseButton\nframes 2\ntap " << tapX << " " << tapY << "\nframes 2\n"
           << dump("paused") << "click Canvas/PauseUI/Content/Column/QuitButton\nframes 2\n";
    std::ofstream(dir / "s.txt") << script.str();
    Play(dir, "--script " + (dir / "s.txt").string());

    const json welcome = interop::LoadJson(dir / "welcome.json");
    ASSERT_NE(DumpedObject(welcome, "Canvas/Calendar/Day1"), nullptr);
    EXPECT_TRUE((*DumpedObject(welcome, "Canvas/Calendar/Day1"))["button"]["interactable"]);
    const json station = interop::LoadJson(dir / "station.json");
    // A new station's 1500 minerals and the first day's 100.
    EXPECT_EQ((*DumpedObject(station, "Canvas/MainOverlay/ResourceBar/Mineral/Text"))["text"], "1.6K");

    for (size_t i = 0; i < kPanels.size(); ++i) {
        SCOPED_TRACE(kPanels[i].button);
        const json open = interop::LoadJson(dir / ("open" + std::to_string(i) + ".json"));
        const json closed = interop::LoadJson(dir / ("closed" + std::to_string(i) + ".json"));
        EXPECT_NE(DumpedObject(open, kPanels[i].panel), nullptr);
        // The build panel opens over the overlay; every other one hides it.
        EXPECT_EQ(DumpedObject(open, "Canvas/MainOverlay") != nullptr, kPanels[i].button == "BuildButton");
        EXPECT_EQ(DumpedObject(closed, kPanels[i].panel), nullptr);
        EXPECT_NE(DumpedObject(closed, "Canvas/MainOverlay"), nullptr);
    }
    EXPECT_NE(DumpedObject(interop::LoadJson(dir / "storage.json"), "Canvas/StorageUI"), nullptr);
    EXPECT_NE(DumpedObject(interop::LoadJson(dir / "detail.json"), "Canvas/MainOverlay/ResourceBar/Radioactive/Detail"), nullptr);
    EXPECT_EQ(DumpedObject(interop::LoadJson(dir / "nodetail.json"), "Canvas/MainOverlay/ResourceBar/Radioactive/Detail"), nullptr);

    const json paused = interop::LoadJson(dir / "paused.json");
    const json* moved = DumpedObject(paused, kSlider);
    ASSERT_NE(moved, nullptr);
    const double volume = (*moved)["slider"]["value"];
    EXPECT_NEAR(volume, 0.25, 0.06);

    const json root = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    EXPECT_NEAR(root.at("musicVolume").get<double>(), volume, 1e-6);
    EXPECT_NEAR(root.at("soundVolume").get<double>(), 0.7, 1e-6);
    EXPECT_EQ(root.at("weekCount"), 1);
    EXPECT_EQ(root.at("loggedDays"), 1);
    EXPECT_EQ(root.at("weeklyRewards").at(0).at("awarded"), true);
    EXPECT_EQ(root.at("weeklyRewards").at(1).at("awarded"), false);
    // The time of leaving, not the login's midnight: the script's frames after eight o'clock.
    const int64_t left = root.at("lastLoggedDate").at("ticks");
    EXPECT_GT(left, kStart.Ticks());
    EXPECT_LT(left, kStart.AddMinutes(2).Ticks());
    EXPECT_EQ(root.at("lastLoggedDate").at("kind"), 2);  // local time
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
