/*
 * The tests here drive the static Application and Debug classes: how the data folder is chosen,
 * which links reach the opener program, and how a log line travels to an in-memory ring, to
 * log.txt and to standard error. Nearly all of this state belongs to the process, so the fixture
 * gives each test a new temporary folder and puts the launcher, opener, headless flag, clock and
 * engine back afterwards. Link tests either replace the launcher with a recording lambda or point
 * the opener at a script. Log tests that compare whole file contents first fix the clock, because
 * each line in the file carries a time stamp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Puts an environment variable back when the scope ends, also when an ASSERT leaves the test
// early. The environment is shared by the whole process, so a changed HOME would otherwise reach
// later tests.
class EnvVar {
public:
    explicit EnvVar(const char* name) : name_(name) {
        // The text is copied because a later setenv may invalidate the pointer from getenv. A null
        // pointer means the variable was not set, and saved_ then stays empty.
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    ~EnvVar() {
        // A variable that existed with an empty value still fills saved_, so it comes back as
        // empty and is not removed.
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void Set(const std::string& value) { setenv(name_, value.c_str(), 1); }
    void Unset() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

// A fresh data folder, an empty log ring and the real launcher for every test.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern then holds the name of the folder it made.
        std::string pattern = (fs::temp_directory_path() / "farholm-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Application::SetPersistentDataPath(root_ + "/data");
        Debug::ClearForTesting();
    }
    // Undoes whatever a test may have switched, in the same process that runs the next test. The
    // folder goes last, once the data path no longer points where a test left it.
    void TearDown() override {
        Application::SetLauncherForTesting(nullptr);
        Application::urlOpener = "xdg-open";
        Application::isHeadless = false;
        Application::SetPersistentDataPath(root_ + "/data");
        Clock::UseReal();
        // A quit request stays set until this reset, and QuitAndVersion begins by expecting none.
        Engine::Reset();
        fs::remove_all(root_);
    }

    std::string root_;
};

// Each change of the environment is followed by an empty path, which drops the chosen folder so
// that the next persistentDataPath() works it out again.
TEST_F(AppTest, DataFolderFollowsXdgThenHomeAndIsCreatedOnFirstUse) {
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    xdg.Set(root_ + "/xdg");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), root_ + "/xdg/farholm");
    EXPECT_TRUE(fs::is_directory(root_ + "/xdg/farholm"));

    // A relative XDG_DATA_HOME is not to be used, so the home folder decides.
    xdg.Set("relative/path");
    // HOME also points into the temporary folder, so the fallback creates nothing in the user's
    // real home.
    home.Set(root_ + "/home");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), root_ + "/home/.local/share/farholm");
    xdg.Unset();
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), root_ + "/home/.local/share/farholm");
    EXPECT_TRUE(fs::is_directory(root_ + "/home/.local/share/farholm"));

    // Choosing a folder creates nothing yet; the first persistentDataPath() does. The trailing
    // slash is dropped, so adding "/station.kmv" gives one slash and not two.
    Application::SetPersistentDataPath(root_ + "/chosen/");
    EXPECT_FALSE(fs::exists(root_ + "/chosen"));
    EXPECT_EQ(Application::persistentDataPath() + "/station.kmv", root_ + "/chosen/station.kmv");
    EXPECT_TRUE(fs::is_directory(root_ + "/chosen"));
}

// Quit only records the request, as the test itself keeps running after it. MatchesRegex must
// match the whole version, so "1.2" or "1.2.3-beta" would fail.
TEST_F(AppTest, QuitAndVersion) {
    EXPECT_FALSE(Engine::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Engine::quitRequested());
    EXPECT_THAT(Application::version(), MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST_F(AppTest, OpenUrlHandsTheWholeLinkToTheOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    Application::SetLauncherForTesting([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // Quotes, a pipe, a semicolon and command substitutions would all be acted on by a shell. The
    // link has to come out as one unchanged element of argv.
    const std::string link = "https://example.com/invite?a=1&b=$(touch${IFS}x);echo'\"|`id`";
    EXPECT_TRUE(Application::OpenURL(link));
    // The scheme is accepted in capitals too, and the link is passed on as written, not in lower
    // case.
    EXPECT_TRUE(Application::OpenURL("HTTP://EXAMPLE.COM"));
    EXPECT_THAT(launched,
                ElementsAre(ElementsAre("xdg-open", link), ElementsAre("xdg-open", "HTTP://EXAMPLE.COM")));
    EXPECT_TRUE(Debug::RecentLines().empty());
}

TEST_F(AppTest, OpenUrlRefusesAnythingButWebLinks) {
    int calls = 0;
    // The fake launcher reports success, so a link that slipped through would show up twice: as a
    // true result and in the call count.
    Application::SetLauncherForTesting([&](const std::vector<std::string>&) { return ++calls > 0; });
    // The entry with a NUL byte needs its length spelled out: 19 characters of link, the NUL and
    // the x make 21. Without it the string would end at the NUL and be an acceptable link.
    const std::vector<std::string> refused = {"",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://example.com",
                                              "mailto:someone@example.com",
                                              "https://",
                                              "https:/example.com",
                                              " https://example.com",
                                              "-https://example.com",
                                              "https://example.com/a b",
                                              "https://example.com\n--help",
                                              std::string("https://example.com\0x", 21),
                                              "xdg-open https://example.com"};
    for (const std::string& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_EQ(calls, 0);
    // One log line per refusal, in call order, so index 1 belongs to the file link. The ring must
    // have room for all 13.
    ASSERT_EQ(Debug::RecentLines().size(), refused.size());
    EXPECT_THAT(Debug::RecentLines()[1], HasSubstr("file:///etc/passwd"));
}

TEST_F(AppTest, TheRealLauncherStartsTheOpenerWithoutAShell) {
    // A stand-in opener that records how many arguments it got and the first one.
    const std::string opener = root_ + "/opener";
    // The script writes to a .tmp file and renames it at the end, so the loop below cannot find
    // the .out file half written.
    File::WriteAllText(opener,
                       "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    Application::urlOpener = opener;
    const std::string link = "https://example.com/?q=$(id)&r=;ls|cat";
    ASSERT_TRUE(Application::OpenURL(link));

    const std::string out = opener + ".out";
    // OpenURL may return before the script has finished, so the test polls for up to 500 times 20
    // ms, ten seconds in all.
    for (int i = 0; i < 500 && !File::Exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(File::Exists(out));
    EXPECT_EQ(File::ReadAllText(out), "1|" + link);

    // A program that cannot be started must be known before OpenURL returns, since the caller gets
    // false and the log its error at once.
    Application::urlOpener = root_ + "/no-such-opener";
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_THAT(Debug::RecentLines().back(), HasSubstr("Error: Could not start"));
}

TEST_F(AppTest, LogLinesGoToTheRingTheFileAndStandardErrorWhenHeadless) {
    Clock::UseSimulated(DateTime(2024, 1, 5, 15, 7, 9));
    Debug::Log("loaded");
    Debug::LogWarning("catalog missing");
    // Headless is switched on just before the third line, so the captured text holds that line
    // alone. Standard error and the ring carry no time stamp; the file does.
    Application::isHeadless = true;
    ::testing::internal::CaptureStderr();
    Debug::LogError("save failed");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: save failed\n");

    EXPECT_THAT(Debug::RecentLines(),
                ElementsAre("loaded", "Warning: catalog missing", "Error: save failed"));
    EXPECT_EQ(File::ReadAllText(Application::persistentDataPath() + "/log.txt"),
              "2024-01-05 15:07:09 loaded\n"
              "2024-01-05 15:07:09 Warning: catalog missing\n"
              "2024-01-05 15:07:09 Error: save failed\n");

    Debug::ClearForTesting();
    EXPECT_TRUE(Debug::RecentLines().empty());
}

TEST_F(AppTest, TheRingKeepsTheLatestLines) {
    // Ten lines more than fit push out "0" to "9", which leaves "10" as the oldest.
    for (size_t i = 0; i < Debug::kRecentCapacity + 10; ++i) Debug::Log(std::to_string(i));
    auto lines = Debug::RecentLines();
    ASSERT_EQ(lines.size(), Debug::kRecentCapacity);
    EXPECT_EQ(lines.front(), "10");
    EXPECT_EQ(lines.back(), std::to_string(Debug::kRecentCapacity + 9));
}

TEST_F(AppTest, LoggingSurvivesAnUnusableDataFolder) {
    // A plain file stands where a parent folder is needed, so creating the data folder fails for
    // every user, root included. Removing permissions would not stop root.
    File::WriteAllText(root_ + "/plain-file", "");
    Application::SetPersistentDataPath(root_ + "/plain-file/data");
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Debug::Log("still recorded"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(Debug::RecentLines(), ElementsAre("still recorded"));
}

// A save failing every frame says so once, with a count when something else is said or the game ends.
TEST_F(AppTest, ALineRepeatedAtOnceIsWrittenOnceWithItsCount) {
    Clock::UseSimulated(DateTime(2024, 1, 5, 15, 7, 9));
    // The first call writes the line and the other 499 are only counted. The count is written when
    // a different line arrives, so it stands before "quitting".
    for (int frame = 0; frame < 500; ++frame) Debug::LogError("Saving the station failed: Is a directory");
    Debug::Log("quitting");
    Debug::Log("quitting");
    Debug::Log("done");
    EXPECT_EQ(File::ReadAllText(Application::persistentDataPath() + "/log.txt"),
              "2024-01-05 15:07:09 Error: Saving the station failed: Is a directory\n"
              "2024-01-05 15:07:09 (the line above came 499 more times)\n"
              "2024-01-05 15:07:09 quitting\n"
              "2024-01-05 15:07:09 (the line above came 1 more time)\n"
              "2024-01-05 15:07:09 done\n");
    EXPECT_EQ(Debug::RecentLines().size(), Debug::kRecentCapacity) << "the ring still sees every line";

    // While it goes on, a count goes out every kRepeatNote repeats, so a long run is counted too.
    Debug::ClearForTesting();
    // One call more than two full rounds: the first writes the line, and each further 3600 write a
    // note. The second note again says 3600, not 7200, since the count starts over.
    for (uint64_t i = 0; i <= 2 * Debug::kRepeatNote; ++i) Debug::Log("again");
    auto lines = File::ReadAllLines(Application::persistentDataPath() + "/log.txt");
    // Guards the subtractions below, which would wrap around on a shorter list. The lines are
    // taken from the end because others may come before them.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_THAT(lines[lines.size() - 3], HasSubstr(" again"));
    EXPECT_THAT(lines[lines.size() - 2], HasSubstr("came 3600 more times"));
    EXPECT_THAT(lines.back(), HasSubstr("came 3600 more times"));
}

TEST_F(AppTest, TheLogRotatesAtItsCapKeepingOneOlderCopy) {
    const std::string log = Application::persistentDataPath() + "/log.txt";
    // With its number, time stamp and line break each entry takes more than 1000 bytes, so the
    // loop writes over three caps in total. The number keeps the lines distinct; equal ones would
    // be folded into a count.
    const std::string line(999, 'x');
    // Three caps' worth of distinct lines: the file and its one older copy stay under the cap each.
    for (uint64_t i = 0; i < 3 * Debug::kMaxLogBytes / 1000; ++i) Debug::Log(std::to_string(i) + line);
    const std::string last = std::to_string(3 * Debug::kMaxLogBytes / 1000 - 1) + line;
    EXPECT_LE(fs::file_size(log), Debug::kMaxLogBytes);
    EXPECT_LE(fs::file_size(log + ".1"), Debug::kMaxLogBytes);
    // An entry is a little over 1000 bytes, so a file that rotates only when the next one no
    // longer fits ends less than 2000 bytes below the cap.
    EXPECT_GT(fs::file_size(log + ".1"), Debug::kMaxLogBytes - 2000) << "rotated only when full";
    EXPECT_FALSE(fs::exists(log + ".2"));
    EXPECT_THAT(File::ReadAllLines(log).back(), HasSubstr(last));
}

}  // namespace
}  // namespace platform
