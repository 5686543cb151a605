// The whole save out of one data folder and into another through the game's own export and import,
// scripted on the real binary: the runtime's serialiser reads the imported station as the exported one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Peer.h"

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

}  // namespace
