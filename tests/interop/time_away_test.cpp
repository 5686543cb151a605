/*
 * Plays the game binary headless on a station file in a throwaway folder, then checks what the
 * screen showed and what was left on disk. The offline test has the peer write a station before
 * Play, while the tutorial test starts from an empty data folder. Play hands the binary a script
 * that must end in quit, because the station file is read back after the process has exited.
 * Screen texts come from a dump the script asks for, and saved values come through the peer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"

#include "Peer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game run headless on station files the runtime's own serialiser reads and writes.
class TimeAway : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the pattern has to be a writable string, and dir
        // is taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "farholm-away-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    void Play(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(FARHOLM_BINARY) +
                                " --headless --seed 1 --dt 0.1 --now \"2026-03-01 08:00:00\" --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>&1";
        const testsupport::CommandRun run = testsupport::RunCommand(cmd);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    json Station() { return interop::PeerDump(dir / "data/station.kmv", dir).at("root"); }

    std::string Text(const std::string& path) {
        return testsupport::DumpedText(testsupport::ReadDump(dir / "dump.json"), path, "(absent)");
    }

    fs::path dir;
};

TEST_F(TimeAway, AStationQuitFortyFiveMinutesAgoCollectsTheYieldOfTheFormulas) {
    interop::PeerRun run = interop::RunPeer({"write", "away-45-minutes", (dir / "data/station.kmv").string()}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Play("click Canvas/ContinueButton\nframes 3\ndump " + (dir / "dump.json").string() + "\nquit\n");

    // One drone at (20 + 5 x kind level 1) x (0.5 x drone control level 1) = 12.5 a minute, the hub 10.
    // The welcome scene's frames add a few tenths of a second to the 45 minutes, which tips the
    // drone's 562.5 over to 563.
    EXPECT_EQ(Text("Canvas/OfflineReport/Dialog/Mineral/Amount"), "563");
    EXPECT_EQ(Text("Canvas/OfflineReport/Dialog/Gas/Amount"), "0");
    // Ten a minute for 45 minutes makes 450; the extra tenths of a second add less than 0.1 and
    // vanish in the rounding.
    EXPECT_EQ(Text("Canvas/OfflineReport/Dialog/Organic/Amount"), "450");
    EXPECT_EQ(Text("Canvas/OfflineReport/Dialog/TimeText"), "Minutes: 45m 0s (Max. 60m)");

    const json station = Station().at("starSystems").at(0).at("spaceStation");
    EXPECT_EQ(station.at("mineral"), 1563);
    // At ten a minute the hub grows about 0.17 a second, so the 0.1 tolerance covers roughly 0.6
    // seconds of play.
    EXPECT_NEAR(station.at("organic").get<double>(), 500, 0.1);  // and what the hub grew since
    EXPECT_EQ(station.at("shipList").at(1).at("isActive"), false);  // the miner is home
}

TEST_F(TimeAway, TheClaimedTutorialRunShowsInTheStationFile) {
    const std::string panel = "Canvas/ExpeditionUI/Tabs/";
    // The wait has to outlast the expedition, since the claim is clicked on its entry in the
    // completed list.
    Play("click Canvas/ContinueButton\nframes 3\n"
         "click Canvas/MainOverlay/NavBar/ExpeditionButton\nframes 2\n"
         "click " + panel + "AvailablePanel/Offers/ExpeditionList/Content/Expedition\nframes 2\n"
         "click " + panel + "AvailablePanel/Details/DetailList/Content/ShipList/AvailableShips/Ship\n"
         "click " + panel + "AvailablePanel/Details/GoButton\nframes 2\nwait 301\n"
         "click Canvas/ExpeditionUI/TabBar/CompletedButton\nframes 2\n"
         "click " + panel + "CompletedPanel/CompletedList/Content/CompletedExpedition/ClaimButton\nframes 2\nquit\n");
    const json save = Station();
    EXPECT_EQ(save.at("money"), 125);  // 100 to start with and the run's 25 coins
    EXPECT_EQ(save.at("firstExpeditionStarted"), true);
    const json station = save.at("starSystems").at(0).at("spaceStation");
    const json worker = station.at("shipList").at(0);
    EXPECT_EQ(worker.at("shipType"), 6);
    // at() throws on a missing key, so the freed ship must still have the field, written as null.
    EXPECT_TRUE(worker.at("expeditionId").is_null());
    EXPECT_EQ(worker.at("isAssigned"), false);
    EXPECT_EQ(worker.at("isActive"), false);
    EXPECT_TRUE(station.at("currentExpeditions").empty());
    // Fatal on a wrong size, because the checks below index the first entry.
    ASSERT_EQ(station.at("completedExpeditions").size(), 1u);
    EXPECT_EQ(station.at("completedExpeditions").at(0).at("isClaimed"), true);
    EXPECT_EQ(station.at("completedExpeditions").at(0).at("coins"), 25);
}

}  // namespace
