/*
 * Runs the File functions against a real directory on disk and checks both what they return and
 * which files they leave behind. The fixture gives each test a fresh directory, so a listing of it
 * shows what the calls under test created, replaced or forgot to clear away. File also keeps state
 * that outlives a test, the afterChange hook and the switch that makes writes fail, and whatever a
 * test sets there has to be put back before the next one runs.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/IOException.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer; afterwards the
        // pattern holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "farholm-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Runs after a fatal assertion too, so a test that stops early with the switch on does not
        // break the writes of those after it.
        File::SetFailWritesForTesting(false);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Hidden names are listed as well, which is how a leftover dot-file temporary shows up. The
    // order is unspecified, so compare a single name, a count, or a sorted copy.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir_;
};

TEST_F(FileTest, TextAndBytesRoundTrip) {
    const std::string path = Path("station.kmv");
    EXPECT_FALSE(File::Exists(path));
    // The longer text goes first: if the second write did not truncate, its tail would still be
    // there after "second".
    File::WriteAllText(path, "first version, longer than the second");
    File::WriteAllText(path, "second");
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllText(path), "second");

    // Zeros, a line feed and a carriage return would expose C-string handling or newline
    // translation.
    const std::vector<uint8_t> bytes = {0x00, 0x01, 0xFF, 0x00, 0x0A, 0x0D};
    File::WriteAllBytes(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);

    File::Delete(path);
    EXPECT_FALSE(File::Exists(path));
    // Deleting a file that is already gone is not an error.
    EXPECT_NO_THROW(File::Delete(path));
    EXPECT_FALSE(File::Exists(dir_));  // a folder is not a file
}

TEST_F(FileTest, AMoveReplacesTheFileAtItsTarget) {
    File::WriteAllText(Path("new"), "new");
    File::WriteAllText(Path("old"), "old");
    std::vector<std::string> changed;
    // The hook captures a local by reference, so it has to be cleared before this test returns.
    File::afterChange = [&](const std::string& path) { changed.push_back(path); };
    File::Move(Path("new"), Path("old"));
    File::afterChange = nullptr;
    EXPECT_EQ(File::ReadAllText(Path("old")), "new");
    EXPECT_THAT(Entries(), ElementsAre("old"));
    // One move reports one change, under the target's path and not the source's.
    EXPECT_THAT(changed, ElementsAre(Path("old")));
    EXPECT_THROW(File::Move(Path("new"), Path("old")), IOException) << "nothing left to move";
}

TEST_F(FileTest, AppendCreatesThenExtends) {
    const std::string path = Path("Activity.kmv");
    File::AppendAllText(path, "a|1\n");
    File::AppendAllText(path, "b|2\n");
    EXPECT_EQ(File::ReadAllText(path), "a|1\nb|2\n");
}

TEST_F(FileTest, LinesSplitAtEveryLineEnding) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // In the longest case the lone \r ends "a", \r\n counts as one ending after "b", the next \n
    // closes an empty line, and "c" needs no ending. A final ending opens no further line, so "\n"
    // is one empty line while empty text has none.
    for (const Case& c : {
             Case{"", {}},
             Case{"one", {"one"}},
             Case{"a\nb\n", {"a", "b"}},
             Case{"a\r\nb", {"a", "b"}},
             Case{"a\rb\r\n\nc", {"a", "b", "", "c"}},
             Case{"\n", {""}},
             Case{"\xEF\xBB\xBFwith mark\n", {"with mark"}},
         }) {
        File::WriteAllText(Path("lines.txt"), c.text);
        EXPECT_EQ(File::ReadAllLines(Path("lines.txt")), c.lines) << c.text;
    }
    File::WriteAllText(Path("bom.txt"), "\xEF\xBB\xBF{}");
    EXPECT_EQ(File::ReadAllText(Path("bom.txt")), "{}");
    // Three bytes of mark and two of braces: the mark is dropped only when reading as text, not
    // from the file.
    EXPECT_EQ(File::ReadAllBytes(Path("bom.txt")).size(), 5u);
}

TEST_F(FileTest, FailuresThrowWithThePathAndTheReason) {
    const std::string missing = Path("missing.kmv");
    try {
        File::ReadAllText(missing);
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_EQ(e.error(), ENOENT);
        EXPECT_THAT(e.what(), HasSubstr(missing));
        EXPECT_THAT(e.what(), HasSubstr("No such file"));
    }
    EXPECT_THROW(File::ReadAllBytes(missing), IOException);
    EXPECT_THROW(File::ReadAllLines(missing), IOException);
    // Parent folders are not created on the way, by any of the three kinds of write.
    EXPECT_THROW(File::WriteAllText(Path("no/such/folder.txt"), "x"), IOException);
    EXPECT_THROW(File::AppendAllText(Path("no/such/folder.txt"), "x"), IOException);
    EXPECT_THROW(File::WriteAllTextAtomic(Path("no/such/folder.txt"), "x"), IOException);
    fs::create_directory(Path("folder"));
    EXPECT_THROW(File::Delete(Path("folder")), IOException);
    EXPECT_THROW(File::ReadAllText(Path("folder")), IOException);
}

TEST_F(FileTest, AtomicWriteReplacesWithoutLeavingTemporaries) {
    const std::string path = Path("station.kmv");
    File::WriteAllTextAtomic(path, "old");
    File::WriteAllTextAtomic(path, "new content");
    EXPECT_EQ(File::ReadAllText(path), "new content");
    const std::vector<uint8_t> bytes(100'000, 0xAB);
    File::WriteAllBytesAtomic(path, bytes);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    EXPECT_THAT(Entries(), ElementsAre("station.kmv"));

    // A target that cannot be replaced fails at the rename and cleans up after itself.
    fs::create_directory(Path("taken"));
    fs::create_directory(Path("taken/inside"));
    EXPECT_THROW(File::WriteAllTextAtomic(Path("taken"), "x"), IOException);
    // The listing is not recursive: station.kmv and taken make two, and a leftover temporary would
    // be a third.
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(FileTest, AWriteFailingMidwayKeepsThePreviousFile) {
    const std::string path = Path("station.kmv");
    File::WriteAllTextAtomic(path, "the saved station");
    File::SetFailWritesForTesting(true);
    EXPECT_THROW(File::WriteAllTextAtomic(path, "a half-written replacement"), IOException);
    // This target never existed, so the listing below must show neither it nor a temporary for it.
    EXPECT_THROW(File::WriteAllBytesAtomic(Path("catalog.kmv"), std::vector<uint8_t>(10, 1)), IOException);
    EXPECT_EQ(File::ReadAllText(path), "the saved station");
    EXPECT_THAT(Entries(), ElementsAre("station.kmv"));

    // The in-place writes fail before touching the file.
    EXPECT_THROW(File::WriteAllText(path, "x"), IOException);
    EXPECT_THROW(File::AppendAllText(path, "x"), IOException);
    EXPECT_THROW(File::Move(path, Path("moved.kmv")), IOException);
    EXPECT_EQ(File::ReadAllText(path), "the saved station");
    EXPECT_THAT(Entries(), ElementsAre("station.kmv"));

    // The next attempt, once writing works again, goes through.
    File::SetFailWritesForTesting(false);
    File::WriteAllTextAtomic(path, "saved on retry");
    EXPECT_EQ(File::ReadAllText(path), "saved on retry");
}

TEST_F(FileTest, StaleTemporariesOfKilledWritesAreRemoved) {
    // No process has id 2^22 + 1 (above the kernel's largest); this process is alive.
    const std::string dead = ".station.kmv.4194305-0.tmp", mine = fmt::format(".catalog.kmv.{}-3.tmp", ::getpid());
    // Besides the ordinary file, each name misses one condition for removal: no process id, a
    // non-number after the dash, no leading dot, or a fresh file whose process is alive.
    const std::vector<std::string> kept = {"station.kmv", ".station.kmv.tmp", ".notes.12-x.tmp", "a.4194305-0.tmp", mine};
    File::WriteAllText(Path(dead), "half a save");
    for (const std::string& name : kept) File::WriteAllText(Path(name), "");
    // An hour-old file of a live process is stale too: no save takes that long.
    const std::string old = fmt::format(".Activity.kmv.{}-9.tmp", ::getpid());
    File::WriteAllText(Path(old), "");
    // Set after the write, which would otherwise renew the time. Two hours is past the one-hour
    // limit.
    fs::last_write_time(Path(old), fs::file_time_type::clock::now() - std::chrono::hours(2));

    // The two are the dead process's file and the old one of this process.
    EXPECT_EQ(File::RemoveStaleTemporaries(dir_), 2);
    auto names = Entries();
    std::sort(names.begin(), names.end());
    auto expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // A folder that does not exist counts as nothing to remove, not as a failure.
    EXPECT_EQ(File::RemoveStaleTemporaries(dir_ + "/missing"), 0);
}

}  // namespace
}  // namespace platform
