#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using testsupport::DumpedText;
using testsupport::ReadDump;

// A player's first morning: the welcome scene, the first day's reward claimed, on to the station,
// played headless by the real binary.
TEST(WelcomeClaimRun, TheClaimedRewardShowsInTheResourceBar) {
    // Its own folder, whoever else runs the tests on this machine at the same time.
    const fs::path dir = fs::temp_directory_path() / ("farholm-run-welcome-claim-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path before = dir / "before.json", after = dir / "after.json", script = dir / "s.txt";
    std::ofstream(script) << "dump " << before.string() << "\nclick Canvas/Calendar/Day1\n"
                          << "click Canvas/ContinueButton\nframes 2\ndump " << after.string() << "\n";
    const testsupport::CommandRun run = testsupport::RunGame("--headless --seed 1 --now \"2026-03-01 08:00:00\" --data-dir " +
                                                             (dir / "data").string() + " --script " + script.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json welcome = ReadDump(before);
    EXPECT_EQ(DumpedText(welcome, "Canvas/Title"), "Continuous Daily Login Bonus (Week 1)");
    EXPECT_EQ(DumpedText(welcome, "Canvas/Calendar/Day1/AmountText"), "100");
    const nlohmann::json station = ReadDump(after);
    EXPECT_EQ(station["scene"], "MainView");
    // A new station's 1500 minerals and the first day's 100.
    EXPECT_EQ(DumpedText(station, "Canvas/MainOverlay/ResourceBar/Mineral/Text"), "1.6K");
    fs::remove_all(dir);
}

}  // namespace
