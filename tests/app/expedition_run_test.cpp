/*
 * Sends one expedition, waits it out and claims its reward in a single headless game session, then
 * checks the state the game dumped. The fixture gives the test its own directory for the script,
 * the save data and the dumps. One dump is taken just after the ship leaves and the other after
 * the claim, and both are read only once the game has exited with 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The tutorial run played through the expedition panel by a script, as a player's taps would.
class ExpeditionRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempDir("farholm-expedition-run");
    }
    // Runs after a failed ASSERT too, so the dumps do not outlive a failing test.
    void TearDown() override { fs::remove_all(dir); }

    // Needs the directory from SetUp. Seed, step and clock are pinned, so the exact values
    // expected below do not depend on the day the test runs.
    testsupport::CommandRun Play(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return testsupport::RunGame("--headless --seed 1 --dt 0.1 --now \"2026-03-01 08:00:00\" --data-dir " +
                                    (dir / "data").string() + " --script " + (dir / "script.txt").string());
    }

    nlohmann::json Dump(const std::string& name) { return testsupport::ReadDump(dir / name); }

    fs::path dir;
};

TEST_F(ExpeditionRun, TheTutorialRunIsSentWaitedOutAndClaimed) {
    const std::string panel = "Canvas/ExpeditionUI/Tabs/";
    // The order matters: the offer is picked before the ship, the ship before GoButton, and the
    // wait comes before the claim.
    const std::string script =
        "click Canvas/ContinueButton\nframes 3\n"
        "click Canvas/MainOverlay/NavBar/ExpeditionButton\nframes 2\n"
        "click " + panel + "AvailablePanel/Offers/ExpeditionList/Content/Expedition\nframes 2\n"
        "click " + panel + "AvailablePanel/Details/DetailList/Content/ShipList/AvailableShips/Ship\n"
        "click " + panel + "AvailablePanel/Details/GoButton\nframes 2\n"
        "dump " + (dir / "sent.json").string() + "\n"
        "wait 301\n"
        "click Canvas/ExpeditionUI/TabBar/CompletedButton\nframes 2\n"
        "click " + panel + "CompletedPanel/CompletedList/Content/CompletedExpedition/ClaimButton\nframes 2\n"
        "dump " + (dir / "claimed.json").string() + "\nquit\n";
    const testsupport::CommandRun run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json sent = Dump("sent.json");
    const nlohmann::json* manager = testsupport::DumpedObject(sent, "World/ExpeditionManager");
    ASSERT_NE(manager, nullptr);
    // Dumped fields are strings, so numbers and flags are compared as text.
    EXPECT_EQ((*manager)["fields"]["running"], "1");
    EXPECT_EQ(testsupport::DumpedObject(sent, "World/Fleet/Drones/WorkerDrone"), nullptr);  // away
    // The other drone is still listed, so the worker's absence is not just an empty fleet.
    EXPECT_NE(testsupport::DumpedObject(sent, "World/Fleet/Drones/MiningDrone"), nullptr);

    const nlohmann::json claimed = Dump("claimed.json");
    EXPECT_EQ((*testsupport::DumpedObject(claimed, "World/ExpeditionManager"))["fields"]["completed"], "1");
    EXPECT_EQ((*testsupport::DumpedObject(claimed, "World/Station"))["fields"]["Money"], "125");
    const nlohmann::json* worker = testsupport::DumpedObject(claimed, "World/Fleet/Drones/WorkerDrone");
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ((*worker)["fields"]["isActive"], "false");
    // The label under the very button the script clicked, which stays in the list after the claim.
    const nlohmann::json* claim =
        testsupport::DumpedObject(claimed, panel + "CompletedPanel/CompletedList/Content/CompletedExpedition/ClaimButton/Text");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ((*claim)["text"], "Claimed");
}

}  // namespace
