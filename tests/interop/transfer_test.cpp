// The whole save out of one data folder and into another through the game's own export and import,
// scripted on the real binary: the runtime's serialiser reads the imported station as the exported one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Peer.h"
#include "persistence/SaveBundle.h"
#include "platform/io/File.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const fs::path& dataDir, const std::string& script, const fs::path& work) {
    fs::path file = work / "script.txt";
    std::ofstream(file, std::ios::trunc) << script;
    std::string command = std::string(FARHOLM_BINARY) + " --headless --seed 1 --now \"2025-03-04 10:00:00\"" +
                          " --data-dir '" + dataDir.string() + "' --script '" + file.string() + "' >'" +
                          (work / "game.log").string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(SaveTransferInterop, AnExportedRichSaveImportedIntoAnEmptyFolderReadsTheSameInTheRuntime) {
    std::string pattern = (fs::temp_directory_path() / "farholm-transfer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, from = root / "from", to = root / "to", out = root / "out";
    for (const fs::path& dir : {from, to, out}) fs::create_directories(dir);
    for (const auto& [peerCase, file] : {std::pair{"late-game", "station.kmv"}, std::pair{"catalog", "catalog.kmv"}}) {
        interop::PeerRun run = interop::RunPeer({"write", peerCase, (from / file).string()}, root);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    ASSERT_EQ(RunGame(from, "export " + out.string() + "\n", root), 0) << std::ifstream(root / "game.log").rdbuf();
    fs::path exported;
    for (const auto& entry : fs::directory_iterator(out)) exported = entry.path();
    ASSERT_FALSE(exported.empty()) << "nothing exported";
    ASSERT_EQ(RunGame(to, "import " + exported.string() + "\nframes 2\n", root), 0)
        << std::ifstream(root / "game.log").rdbuf();

    for (const char* file : {"station.kmv", "catalog.kmv"}) {
        SCOPED_TRACE(file);
        auto original = interop::PeerDump(from / file, root);
        auto imported = interop::PeerDump(to / file, root);
        EXPECT_TRUE(imported == original) << interop::DescribeDifference(original, imported);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

// The other half of a trip through the browser: the late station above, exported by the desktop game,
// was imported in the browser build, played there and exported as a download (tests/web keeps the
// desktop's file and writes the browser's one when FARHOLM_WEB_EXPORT names a file). Imported on the
// desktop, the runtime reads it as the browser wrote it, and it is still the desktop's station.
TEST(SaveTransferInterop, ASaveExportedByTheBrowserImportsOnTheDesktopAndReadsInTheRuntime) {
    std::string pattern = (fs::temp_directory_path() / "farholm-transfer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, to = root / "to";
    fs::create_directories(to);
    const fs::path fromBrowser = fs::path(FARHOLM_INTEROP_FIXTURES) / "browser-late-station.farholm";
    ASSERT_EQ(RunGame(to, "import " + fromBrowser.string() + "\nframes 2\n", root), 0)
        << std::ifstream(root / "game.log").rdbuf();

    using com::Kelmora::Farholm::Scripts::SaveBundle;
    const SaveBundle bundle = SaveBundle::Decode(platform::File::ReadAllBytes(fromBrowser.string()));
    for (const char* file : {"station.kmv", "catalog.kmv"}) {
        SCOPED_TRACE(file);
        const fs::path asWritten = root / (std::string("browser-") + file);
        platform::File::WriteAllBytes(asWritten.string(), bundle.Find(file)->bytes);
        auto browser = interop::PeerDump(asWritten, root);
        auto imported = interop::PeerDump(to / file, root);
        EXPECT_TRUE(imported == browser) << interop::DescribeDifference(browser, imported);
    }

    // Time went by in the browser (the offline yield, the login streak) and the start filled the modules
    // in; the station's money, crystals, modules and gates are the desktop's.
    ASSERT_EQ(interop::RunPeer({"write", "late-game", (root / "late.kmv").string()}, root).exitCode, 0);
    const auto late = interop::PeerDump(root / "late.kmv", root)["root"];
    const auto back = interop::PeerDump(to / "station.kmv", root)["root"];
    for (const char* field : {"money", "crystal"}) EXPECT_EQ(back[field], late[field]) << field;
    auto modules = [](const nlohmann::json& save) {
        std::vector<std::pair<int, int>> kindAndLevel;
        for (const auto& m : save["starSystems"][0]["spaceStation"]["stationModules"])
            kindAndLevel.emplace_back(m["moduleType"].get<int>(), m["moduleLevel"].get<int>());
        return kindAndLevel;
    };
    EXPECT_EQ(modules(back), modules(late));
    EXPECT_EQ(back["starSystems"][0]["jumpGates"], late["starSystems"][0]["jumpGates"]);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

}  // namespace
