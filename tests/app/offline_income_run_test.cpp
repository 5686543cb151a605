#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/io/Application.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;

namespace {

// The defaults stand for a save that could not be read: a mineral count of -1 fails the later
// check on the mined amount.
struct Saved {
    double mineral = -1;
    bool minerMarked = true;
    platform::DateTime quit;
};

// The station file as the next start reads it.
Saved ReadSave(const fs::path& data) {
    platform::Application::SetPersistentDataPath(data.string());
    Saved out;
    if (!S::SaveSystem::LoadStation()) return out;
    const S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    out.mineral = station.mineral;
    // The times and amounts are copied out before the static data is reset, so the result does not
    // depend on the loaded save.
    out.quit = S::SaveSystem::data->lastLoggedDate;
    // Starts from false and becomes true if at least one mining drone in the list is active; other
    // kinds do not count.
    out.minerMarked = false;
    for (const S::Ships::ShipData& r : *station.shipList)
        out.minerMarked |= r.shipType == S::Ships::ShipType::MiningDrone && r.isActive;
    S::SaveSystem::data.reset();
    return out;
}

}  // namespace

// A player sends the mining drone out, then either stops it or leaves it working, and quits; the game
// opened again half an hour later pays the time away only for the drone that was still working.
TEST(OfflineIncomeRun, OnlyADroneStillMiningAtTheQuitEarnsTheTimeAway) {
    const std::string strip = "Canvas/DronePanel/Arms/Slots/Dock1/Slot/Strips/MiningDroneControl/";
    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped before quitting" : "mining at the quit");
        const fs::path dir = testsupport::MakeTempDir(std::string("farholm-run-offline-") + (stopped ? "s" : "m"));
        const std::string data = " --headless --seed 1 --data-dir " + (dir / "data").string();
        const fs::path script = dir / "s.txt";
        std::ofstream(script) << "click Canvas/ContinueButton\nframes 5\n"
                              << "click Canvas/MainOverlay/NavBar/DroneButton\nframes 2\n"
                              << "click " << strip << "StartButton\nwait 40\n"
                              << (stopped ? "click " + strip + "StopButton\nwait 60\n" : "")
                              << "quit\n";
        testsupport::CommandRun run = testsupport::RunGame(data + " --now \"2026-03-01 08:00:00\" --script " + script.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Saved atQuit = ReadSave(dir / "data");
        ASSERT_GT(atQuit.mineral, 1500) << "the drone mined while it was out";
        EXPECT_EQ(atQuit.minerMarked, !stopped);

        const platform::DateTime back(2026, 3, 1, 8, 32, 0, platform::DateTimeKind::Local);
        run = testsupport::RunGame(data + " --now \"2026-03-01 08:32:00\" --run 1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Saved after = ReadSave(dir / "data");
        // The time away at the new game's 12.5 a minute, and not a mineral for a stopped drone.
        const double away = (back - atQuit.quit).TotalMinutes();
        ASSERT_GT(away, 29);
        EXPECT_NEAR(after.mineral - atQuit.mineral, stopped ? 0 : 12.5 * away, 1);
        EXPECT_FALSE(after.minerMarked);
        fs::remove_all(dir);
    }
}
