/*
 * Plays the first-time overlays in the real binary and checks that each is shown once, even after
 * a restart. Both runs of the test use the fixture's one data folder, so what the first run saves
 * when it quits is what the second starts from. The scripts write dumps under short names, and the
 * checks look up by the same names whether an overlay was on screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// First-time overlays played by scripts as a player's taps would, across a quit and a second start.
class TutorialRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: other builds may run the same test at the same time.
        std::string pattern = (fs::temp_directory_path() / "farholm-tutorial-run-XXXXXX").string();
        // mkdtemp replaces the six X's in the string's own buffer, so afterwards `pattern` holds
        // the name of the folder it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call overwrites the script but keeps the data folder, so a second call is a restart of
    // the same game. The clock starts at 08:00 again each time.
    void Play(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string(FARHOLM_BINARY) +
                                " --headless --seed 1 --now \"2026-03-01 08:00:00\" --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>&1";
        const testsupport::CommandRun run = testsupport::RunCommand(cmd);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    std::string Dump(const std::string& name) const { return "dump " + (dir / name).string() + "\n"; }

    // Whether the dump shows the object: only active objects are dumped.
    bool Shows(const std::string& name, const std::string& path) const {
        // The file is read anew on each call and only exists once Play has returned.
        return testsupport::DumpedObject(testsupport::ReadDump(dir / name), path) != nullptr;
    }

    fs::path dir;
};

// Paths of the overlays' roots: a lookup of the root tells whether the overlay is shown at all,
// and the pages and buttons are reached by adding to it.
const std::string kMain = "Canvas/MainOverlay/MainTutorial";
const std::string kDrones = "Canvas/DronePanel/DroneTutorial";
const std::string kOpenDrones = "click Canvas/MainOverlay/NavBar/DroneButton\nframes 2\n";

TEST_F(TutorialRun, AnOverlayAppearsOnTheFirstOpeningOnlyAndStaysAwayAfterARestart) {
    // The two overlays end in different ways: the main one is skipped from its first dialogue, and
    // the drone one is read through, each page having its own NextButton. The back key then closes
    // the drone panel so that it can be opened a second time.
    Play("frames 3\nclick Canvas/ContinueButton\nframes 5\n" + Dump("start.json") +
         "click " + kMain + "/Dialogue/SkipButton\nframes 2\n" + Dump("skipped.json") +
         kOpenDrones + Dump("first.json") +
         "click " + kDrones + "/Panel1/NextButton\nframes 1\n" + Dump("second-page.json") +
         "click " + kDrones + "/Panel2/NextButton\nframes 2\n" + Dump("seen.json") +
         "key back\nframes 2\n" + kOpenDrones + Dump("reopened.json") + "quit\n");
    EXPECT_TRUE(Shows("start.json", kMain + "/Dialogue"));
    EXPECT_FALSE(Shows("skipped.json", kMain));
    EXPECT_TRUE(Shows("first.json", kDrones + "/Panel1"));
    EXPECT_FALSE(Shows("first.json", kDrones + "/Panel2"));
    EXPECT_TRUE(Shows("second-page.json", kDrones + "/Panel2"));
    EXPECT_FALSE(Shows("seen.json", kDrones));
    // The panel itself has to be there, or the missing overlay in the next check would prove
    // nothing. The checks after the restart are paired in the same way.
    EXPECT_TRUE(Shows("reopened.json", "Canvas/DronePanel"));
    EXPECT_FALSE(Shows("reopened.json", kDrones));

    // The quit saved both as seen; an overlay not yet opened is still to come.
    Play("frames 3\nclick Canvas/ContinueButton\nframes 5\n" + Dump("restart.json") + kOpenDrones +
         Dump("drones.json") + "key back\nframes 2\nclick Canvas/MainOverlay/NavBar/ResearchButton\nframes 2\n" +
         Dump("research.json") + "quit\n");
    EXPECT_TRUE(Shows("restart.json", "Canvas/MainOverlay/NavBar"));
    EXPECT_FALSE(Shows("restart.json", kMain));
    EXPECT_TRUE(Shows("drones.json", "Canvas/DronePanel"));
    EXPECT_FALSE(Shows("drones.json", kDrones));
    // Seen overlays are remembered one by one: skipping the main one and finishing the drone one
    // has not used up the one that comes with the research button.
    EXPECT_TRUE(Shows("research.json", "Canvas/ConstructionTutorial/Panel1"));
}

}  // namespace
