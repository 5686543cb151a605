/*
 * Plays two headless sessions on one data folder and compares what the station file holds before
 * and after the second. The first session leaves a file, which the test loads through the save
 * service, edits and saves again. A written click script then drives the second session through
 * the drone, research and module panels. Both states are read as JSON from the peer's dump, so the
 * checks do not rest on the game's own reader.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Peer.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/io/Application.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using nlohmann::json;

namespace {

// Calls given the same dir share its data folder, so a later session carries on from the file the
// earlier one left.
void Play(const fs::path& dir, const std::string& args) {
    interop::PlayGame(dir / "data", "--seed 1 " + args);
}

// The result points into the station passed in, so that JSON must outlive it; null means no module
// has the type.
const json* Module(const json& station, StationModuleTypes type) {
    for (const json& m : station.at("stationModules"))
        if (m.at("moduleType") == static_cast<int>(type)) return &m;
    return nullptr;
}

}  // namespace

// What a session with the fleet leaves in the station file, read by the runtime's own serialiser: the
// bought drone, the raised kind and the module upgrade a sponsor break brought forward.
TEST(FleetPeer, TheRuntimeReadsTheBoughtDroneTheKindLevelAndTheEarlierCompletion) {
    const fs::path dir = testsupport::MakeTempDir("farholm-fleet-peer");
    Play(dir, "--run 1");
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = 20000;
    // The upgrade has to be still running when the script reaches the ad button, so its end is set
    // well beyond the script's 77 seconds of waits.
    for (S::StationModuleData& m : *station.stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::DroneControl))
            m.upgradeCompleteTime = platform::DateTime(2026, 3, 1, 10, 0, 0, platform::DateTimeKind::Local);
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    // Taken after the edited station is saved and before the second session writes to the same
    // file.
    const json before = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    // The station reference must not be used from here on.
    S::SaveSystem::data.reset();

    const std::string panel = "Canvas/DronePanel/Arms/", sheet = "Canvas/DronePanel/NewDronePanel/";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the game reads it.
    std::ofstream(dir / "s.txt") << "click Canvas/ContinueButton\nframes 5\n"
                                 << "click Canvas/MainOverlay/NavBar/DroneButton\nframes 2\n"
                                 << "click " << panel << "Slots/Dock3/AddDroneButton\nframes 2\n"
                                 << "click " << sheet << "Kinds/MiningDrone/Resources/BuyButton\nframes 2\n"
                                 << "click " << sheet << "Header/CloseButton\nframes 2\n"
                                 << "click " << panel << "Header/CloseButton\nframes 2\n"
                                 << "click Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n"
                                 << "click Canvas/ResearchUI/Selectors/DronesButton\nframes 2\n"
                                 << "click Canvas/ResearchUI/DroneSelector/MiningButton\nframes 2\n"
                                 << "click Canvas/ResearchUI/Content/DroneContent/ShipUpgrade/Details/"
                                    "UpgradeButton\n"
                                 << "wait 61\n"
                                 << "click Canvas/ResearchUI/CloseButton\nframes 2\n"
                                 << "click Canvas/MainOverlay/NavBar/ModulesButton\nframes 2\n"
                                 << "click Canvas/ModulePanels/DronesTab\nframes 2\n"
                                 << "click Canvas/ModulePanels/Kinds/DroneControlPanel/Details/AdButton\n"
                                 << "wait 16\nquit\n";
    Play(dir, "--script " + (dir / "s.txt").string());

    const json after = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    const json& ships = after.at("starSystems").at(0).at("spaceStation").at("shipList");
    // Fatal on a mismatch, because the checks below index the fourth ship, the one added at Dock3.
    ASSERT_EQ(ships.size(), 4u);
    EXPECT_EQ(ships.at(3).at("shipType"), 5);
    EXPECT_EQ(ships.at(3).at("shipIndex"), 3);
    EXPECT_EQ(after.at("miningDroneData").at("level"), 2);
    const json* was = Module(before.at("starSystems").at(0).at("spaceStation"), StationModuleTypes::DroneControl);
    const json* now = Module(after.at("starSystems").at(0).at("spaceStation"), StationModuleTypes::DroneControl);
    ASSERT_TRUE(was && now);
    // Half an hour earlier (18 000 000 000 ticks), to within the millisecond the panel's timer works in.
    const int64_t moved = was->at("upgradeCompleteTime").at("ticks").get<int64_t>() -
                          now->at("upgradeCompleteTime").at("ticks").get<int64_t>();
    // A tick is 100 nanoseconds, so 1800 seconds make 18 000 000 000 ticks and the tolerance of 10
    // 000 is one millisecond: 10:00 must have become 9:30.
    EXPECT_NEAR(static_cast<double>(moved), 18'000'000'000.0, 10'000.0);
    EXPECT_EQ(now->at("upgradeCompleteTime").at("kind"), 2);
    // With an error code the removal does not throw, so a failed cleanup cannot fail the test.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
