/*
 * Checks the headless binary from outside, by its exit code, its printed output and the raw text
 * of its dumps. The fixture gives each test a folder of its own, writes the scripts there and
 * supplies the options that fix the seed and the starting clock. The tests cover repeatable runs,
 * the exactness of the clock, a click that changes the scene, and the exit code 2 with a message
 * that a bad script line or bad options give.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CommandRun;
using testsupport::RunGame;

// Reads in binary mode so that two dumps are compared byte for byte. A file that cannot be opened
// gives an empty string, which then fails the searches made in it.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the folder name, so the tests of this fixture do not
        // meet in one folder.
        dir = testsupport::MakeTempDir(
            "farholm-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writing the same name again replaces the old text, which the loop over bad scripts relies
    // on. The temporary stream has closed the file by the time the path is returned.
    fs::path Script(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    // `dataDir` is a folder below the test's own; two runs with different names share no save.
    std::string Common(const std::string& dataDir) {
        return "--headless --seed 1 --now \"2026-03-01 08:00:00\" --data-dir " + (dir / dataDir).string();
    }

    fs::path dir;
};

TEST_F(HeadlessRun, SameSeedAndClockGiveTheSameDump) {
    for (const char* run : {"a", "b"}) {
        fs::path script =
            Script(std::string(run) + ".txt", "dump " + (dir / (std::string(run) + ".json")).string() + "\n");
        // The 60 seconds pass before the script's dump, which is why the clock in it reads
        // 08:01:00.
        CommandRun r = RunGame(Common(run) + " --run 60 --script " + script.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    std::string a = ReadFile(dir / "a.json");
    // These two searches come before the comparison because two empty or missing dumps would also
    // be equal.
    EXPECT_NE(a.find("\"scene\": \"MainView\""), std::string::npos) << a;
    EXPECT_NE(a.find("\"now\": \"2026-03-01 08:01:00\""), std::string::npos) << a;
    EXPECT_EQ(a, ReadFile(dir / "b.json"));
}

// Six hundred frames at the default rate are ten seconds to the tick: the step reaches the clock
// unrounded, where a single-precision sixtieth would put it five ticks ahead.
TEST_F(HeadlessRun, TheFrameStepReachesTheClockExactly) {
    fs::path first = dir / "first.json", later = dir / "later.json";
    fs::path script =
        Script("s.txt", "dump " + first.string() + "\nframes 600\ndump " + later.string() + "\n");
    CommandRun r = RunGame(Common("d") + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The key with its quotes, colon and space is 12 characters long, so the number starts at `at
    // + 12`, and stoll stops at the first character after the digits. A missing key gives -1,
    // which the ASSERT_GT below turns away.
    auto ticks = [](const std::string& dump) {
        size_t at = dump.find("\"nowTicks\": ");
        return at == std::string::npos ? -1LL : std::stoll(dump.substr(at + 12));
    };
    long long a = ticks(ReadFile(first)), b = ticks(ReadFile(later));
    ASSERT_GT(a, 0);
    // A tick is 100 nanoseconds, so ten seconds are 10 x 10,000,000 ticks.
    EXPECT_EQ(b - a, 100'000'000LL);
}

TEST_F(HeadlessRun, ClickingAButtonShowsItsEffect) {
    fs::path before = dir / "before.json", after = dir / "after.json";
    fs::path script =
        Script("s.txt", "dump " + before.string() + "\nclick Canvas/ContinueButton\nframes 1\ndump " +
                            after.string() + "\n");
    CommandRun r = RunGame(Common("d") + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(ReadFile(before).find("\"path\": \"Canvas/ContinueButton\""), std::string::npos);
    EXPECT_NE(ReadFile(after).find("\"scene\": \"MainView\""), std::string::npos);
}

// The first line of each script is valid and the second is not, so the 2 in "s.txt:2" shows that
// the message counts lines from one and names the line that failed.
TEST_F(HeadlessRun, AScriptLineThatCannotBeCarriedOutStopsTheRun) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\nclick Canvas/ContinueButon\n", "s.txt:2: no object at 'Canvas/ContinueButon'"},
        {"frames 2\nscreenshot x.png\n", "s.txt:2: screenshots need the client"},
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"wait 1\ntap 1e300 1\n", "s.txt:2: tap needs pixel coordinates from 0 to 16384, not '1e300'"},
    };
    for (const auto& c : cases) {
        fs::path script = Script("s.txt", c.script);
        CommandRun r = RunGame(Common("e") + " --script " + script.string());
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessRun, BadOptionsPrintTheUsage) {
    // The cases are a seed that is not a number, an unknown option, --headless with neither --run
    // nor --script, a date with month 13 and hour 25, and a run length far out of range.
    for (const char* args : {"--headless --seed x --run 1", "--bogus", "--headless",
                             "--headless --now \"2024-13-45 25:61:99\" --run 1", "--headless --run 1e30"}) {
        CommandRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: farholm"), std::string::npos) << r.output;
    }
}

}  // namespace
