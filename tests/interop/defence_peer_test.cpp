/*
 * Takes a save through three separate runs of the game and one edit made in the test's own
 * process. The first run creates the save, the edit adds resources and unlocks the sentry, a
 * scripted session builds, places and arms one, and a last run starts from the result. The peer
 * then reads the station file, so the check does not rest on the game's own reader.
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
#include "persistence/records/ResearchEnums.h"
#include "persistence/records/ResearchItem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/io/Application.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using nlohmann::json;

namespace {

// Every run uses the same folder, seed and screen size; the tap position in the script depends on
// that size.
void Play(const fs::path& dir, const std::string& args) {
    interop::PlayGame(dir / "data", "--seed 1 --size 1080x1920 " + args);
}

}  // namespace

// A session in the sentry view, opened from the drone panel: a sentry built, placed by a tap right of the
// station and given beams; after leaving and starting again, the runtime's own serialiser finds the
// sentry at its place with its beams.
TEST(DefencePeer, ASentryPlacedByTapAndArmedWithBeamsSurvivesARestart) {
    const fs::path dir = testsupport::MakeTempDir("farholm-defence-peer");
    Play(dir, "--run 1");
    // Points the save system in this process at the folder the game has just written.
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = station.radioactive = 5000;
    auto& research = S::SaveSystem::data->researchItems;
    // The research list is optional in the save, so it is created before the loop reads it.
    if (!research) research.emplace();
    bool found = false;
    for (auto& item : *research)
        if (item.Index == static_cast<int>(S::Research::ResearchTypes::Sentry)) found = item.IsUnlocked = true;
    // Without an existing entry to unlock, one is added.
    if (!found) {
        S::Research::ResearchItem item;
        item.Index = static_cast<int>(S::Research::ResearchTypes::Sentry);
        item.IsUnlocked = true;
        research->push_back(item);
    }
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    // The game goes on to change the file in its own process, so the copy held here is dropped.
    S::SaveSystem::data.reset();

    const std::string view = "Canvas/SentryPanel/Sentries/";
    const std::string row = view + "SentryList/Content/SentryItem/";
    // Right of the middle, clear of the edge icons' square: 400 pixels right of the station.
    std::ofstream(dir / "s.txt") << "click Canvas/ContinueButton\nframes 5\n"
                                 << "click Canvas/MainOverlay/NavBar/DroneButton\nframes 2\n"
                                 << "click Canvas/DronePanel/Arms/ArmView/SentryButton\nframes 2\n"
                                 << "click Canvas/SentryPanel/SentryTutorial/Panel1/SkipButton\nframes 1\n"
                                 << "click " << view << "Build/BuildButton\nframes 2\n"
                                 << "click " << view << "SentryList/Content/SentryItem\nframes 1\n"
                                 << "click " << row << "MoveButton\nframes 1\n"
                                 << "tap 940 960\nframes 2\n"
                                 << "click " << row << "WeaponButton\nframes 1\n"
                                 << "click " << row << "WeaponSelector/BeamsButton\nframes 1\n"
                                 << "click Canvas/SentryPanel/Header/CloseButton\nframes 2\nquit\n";
    // The tap at 940, 960 is 1080 / 2 + 400 across and 1920 / 2 down.
    Play(dir, "--script " + (dir / "s.txt").string());
    Play(dir, "--run 2");

    const json after = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    const json& ships = after.at("starSystems").at(0).at("spaceStation").at("shipList");
    // The sentry is expected as the fourth ship, so the size is checked before index 3 is read.
    ASSERT_EQ(ships.size(), 4u);
    const json& sentry = ships.at(3);
    EXPECT_EQ(sentry.at("shipType"), 7);
    EXPECT_EQ(sentry.at("weapon0Type"), 1);
    // 400 pixels at 2 × 400 × tan 30° world units per 1920 pixels.
    const json& home = sentry.at("homePos");
    // One pixel is about 461.9 / 1920 = 0.24 units, so 400 pixels give 96.2 and the tolerance
    // allows about two pixels.
    EXPECT_NEAR(home.at(0).get<double>(), 96.2, 0.5);
    EXPECT_NEAR(home.at(2).get<double>(), 0, 0.5);
    // 800 of the 5000 put in above are gone after the session.
    EXPECT_EQ(after.at("starSystems").at(0).at("spaceStation").at("mineral"), 4200);
    // With an error code, a failed cleanup does not throw. A fatal check above returns first and
    // leaves the folder in place.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
