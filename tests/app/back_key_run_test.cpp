/*
 * Plays one scripted headless session of the game for each panel listed at the bottom and judges
 * it by two JSON dumps. The script leaves the welcome scene, opens the panel from the bar and
 * dumps, then presses back and dumps again. The panel must be in the first dump and gone from the
 * second, so one that never opened cannot pass as closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A panel the bar opens and the object it shows.
struct BarPanel {
    // Goes into the click path, the temp directory's name and the test's name, so it must be
    // unique in the list and plain letters or digits.
    const char* button;
    const char* panel;
};

class BackKey : public ::testing::TestWithParam<BarPanel> {};

// The phone's back key closes whichever panel the bar opened and leaves the player on the station,
// instead of saving and quitting the game from inside the panel.
TEST_P(BackKey, ClosesThePanelTheBarOpened) {
    const BarPanel& p = GetParam();
    const fs::path dir = testsupport::MakeTempDir(std::string("farholm-back-") + p.button);
    // The stream is a temporary, closed at the end of this statement, so the script is on disk
    // before the game starts.
    std::ofstream(dir / "script.txt") << "frames 3\nclick Canvas/ContinueButton\nframes 3\n"
                                      << "click Canvas/MainOverlay/NavBar/" << p.button << "\nframes 2\n"
                                      << "dump " << (dir / "open.json").string() << "\n"
                                      << "key back\nframes 2\n"
                                      << "dump " << (dir / "closed.json").string() << "\nquit\n";
    const testsupport::CommandRun run =
        testsupport::RunCommand(std::string(FARHOLM_BINARY) + " --headless --seed 1 --now \"2026-03-01 08:00:00\"" +
                                " --data-dir " + (dir / "data").string() + " --script " +
                                (dir / "script.txt").string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(testsupport::DumpedObject(testsupport::ReadDump(dir / "open.json"), p.panel), nullptr);
    // A game that quit on the back key could still exit with 0; the second dump it never wrote
    // gives it away.
    ASSERT_TRUE(fs::exists(dir / "closed.json")) << "the back key left the game";
    const auto closed = testsupport::ReadDump(dir / "closed.json");
    EXPECT_EQ(testsupport::DumpedObject(closed, p.panel), nullptr);
    // The bar's presence shows the player is still in the station view.
    EXPECT_NE(testsupport::DumpedObject(closed, "Canvas/MainOverlay/NavBar"), nullptr);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Bar, BackKey,
                         ::testing::Values(BarPanel{"StationButton", "Canvas/StationUI"},
                                           BarPanel{"BuildButton", "Canvas/BuildUI"},
                                           BarPanel{"DroneButton", "Canvas/DronePanel"},
                                           BarPanel{"ModulesButton", "Canvas/ModulePanels"},
                                           BarPanel{"ExpeditionButton", "Canvas/ExpeditionUI"},
                                           BarPanel{"ResearchButton", "Canvas/ResearchUI"},
                                           BarPanel{"MapButton", "Canvas/MapUI"},
                                           BarPanel{"PauseButton", "Canvas/PauseUI"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
