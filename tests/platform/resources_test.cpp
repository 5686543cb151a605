/*
 * Checks how resource names become files under one content folder and what happens when they
 * don't. Each test gets its own temporary folder with real files, set as the root, and removes it
 * afterwards. Text that is missing or out of bounds comes back empty, while a missing sprite comes
 * back as a placeholder with a logged warning. The root itself is static and falls back from the
 * setting to the environment to a built-in folder.
 */
#include "platform/io/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A small content folder: one table, one picture, and a secret beside the folder that no resource path
// may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "farholm-res-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer, and pattern holds the real path only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        root_ = base_ + "/content";
        fs::create_directories(root_ + "/Data");
        fs::create_directories(root_ + "/Icons");
        File::WriteAllText(root_ + "/Data/catalog_base.json", "[{\"Id\":1}]");
        File::WriteAllText(root_ + "/Icons/MineralIcon.png", "not really a picture");
        // Signature and header chunk of a 300 x 2 picture; the size is all the loader reads.
        File::WriteAllText(root_ + "/Icons/GasIcon.png",
                           std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x2C\0\0\0\x02", 24));
        // The file really exists one level above the root, so a path that climbs out would find it
        // and fail the test.
        File::WriteAllText(base_ + "/secret.json", "keep out");
        Application::SetPersistentDataPath(base_ + "/userdata");
        Resources::SetRoot(root_);
        // The log is static; lines from earlier tests would spoil the exact comparisons of
        // RecentLines.
        Debug::ClearForTesting();
    }
    void TearDown() override {
        // An empty setting means none, which hands the choice of root back to the environment and
        // the build.
        Resources::SetRoot("");
        fs::remove_all(base_);
    }

    std::string base_, root_;
};

TEST_F(ResourcesTest, TextAssetsByPath) {
    EXPECT_EQ(Resources::LoadText("Data/catalog_base"), "[{\"Id\":1}]");
    EXPECT_EQ(Resources::LoadText("Data/expeditions"), std::nullopt);
    // Names go without their extension, so the full file name finds nothing.
    EXPECT_EQ(Resources::LoadText("Data/catalog_base.json"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Data"), std::nullopt);  // a folder, not an asset
    for (const char* escaping :
         {"../secret", "Data/../../secret", "..", "", "/etc/hostname", "Data\\catalog_base"})
        EXPECT_EQ(Resources::LoadText(escaping), std::nullopt) << escaping;
    EXPECT_TRUE(Resources::Exists("Data/catalog_base"));
    EXPECT_TRUE(Resources::Exists("Icons/MineralIcon"));
    EXPECT_FALSE(Resources::Exists("Icons/CoinIcon"));
    EXPECT_FALSE(Resources::Exists("../secret"));
}

TEST_F(ResourcesTest, MissingSpritesArePlaceholdersLoggedOnce) {
    Sprite found = Resources::LoadSprite("Icons/MineralIcon");
    EXPECT_EQ(found.name, "Icons/MineralIcon");
    EXPECT_EQ(found.file, root_ + "/Icons/MineralIcon.png");
    EXPECT_FALSE(found.isPlaceholder());
    // The file exists but has no picture header, so the sprite is found with its size left at
    // zero.
    EXPECT_EQ(found.size, Vector2(0, 0));
    // The width bytes 00 00 01 2C, highest first, are 1 × 256 + 44 = 300.
    EXPECT_EQ(Resources::LoadSprite("Icons/GasIcon").size, Vector2(300, 2));
    EXPECT_TRUE(Debug::RecentLines().empty());

    Sprite missing = Resources::LoadSprite("Icons/UnknownIcon");
    EXPECT_EQ(missing.name, "Icons/UnknownIcon");
    EXPECT_TRUE(missing.isPlaceholder());
    // A second load of the same missing name must not add a second warning.
    Resources::LoadSprite("Icons/UnknownIcon");
    EXPECT_EQ(Debug::RecentLines(), std::vector<std::string>{"Warning: Missing sprite: Icons/UnknownIcon"});
    EXPECT_TRUE(Resources::LoadSprite("../secret").isPlaceholder());
}

TEST_F(ResourcesTest, RootComesFromTheSettingThenTheEnvironmentThenTheBuild) {
    std::optional<std::string> saved;
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // below.
    if (const char* v = std::getenv("FARHOLM_DATA")) saved = v;

    setenv("FARHOLM_DATA", (base_ + "/elsewhere").c_str(), 1);
    // The fixture's setting is still in force, so the variable has no effect yet.
    EXPECT_EQ(Resources::Root(), root_);
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), base_ + "/elsewhere");
    EXPECT_EQ(Resources::LoadText("Data/catalog_base"), std::nullopt);
    unsetenv("FARHOLM_DATA");
    EXPECT_TRUE(Resources::Root().ends_with("/data")) << Resources::Root();

    if (saved) setenv("FARHOLM_DATA", saved->c_str(), 1);
}

}  // namespace
}  // namespace platform
