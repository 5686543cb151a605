/*
 * Checks saved station files from outside the process that wrote them, by having a separate
 * program run under Mono dump them to JSON. One test runs the game binary itself and inspects its
 * save; the other orders and finishes a build through the scene's panel and inspects the file
 * after each step. The file passes through PeerRead, and PeerModule then picks a module from the
 * result. Tests are skipped when the game or the peer has not been built.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "StationFixture.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "station/ModuleUpgrade.h"

namespace stationtest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The build tree this test runs from: <build>/tests/station_tests.
fs::path BuildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

// Searches the PATH entries in order and returns the first that holds mono. An unset PATH is
// treated as empty text, because building a string from a null pointer is undefined.
std::optional<fs::path> Mono() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (fs::exists(fs::path(dir) / "mono")) return fs::path(dir) / "mono";
    return std::nullopt;
}

// Single quotes keep spaces and dollar signs in a path literal for the shell. The path must not
// contain a single quote itself.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// What the runtime's own serialiser reads from a station file, or nothing when the peer is not built.
std::optional<Json> PeerRead(const fs::path& file, const fs::path& workDir) {
    // A missing tool gives an empty result, which callers turn into a skip. A tool that runs and
    // rejects the file throws instead, so an unreadable save fails the test.
    const fs::path peer = BuildDir() / "tools" / "nrbf-peer" / "nrbf-peer.exe";
    const auto mono = Mono();
    if (!mono || !fs::exists(peer)) return std::nullopt;
    const fs::path out = workDir / "peer-dump.json";
    const std::string command =
        Quote(*mono) + " " + Quote(peer) + " dump " + Quote(file) + " > " + Quote(out) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the peer cannot read " + file.string());
    std::ifstream in(out);
    return Json::parse(in).at("root");
}

// Looks in the first star system only and returns null when the kind is absent. The pointer refers
// into root, so root has to outlive it.
const Json* PeerModule(const Json& root, StationModuleTypes type) {
    for (const Json& m : root["starSystems"][0]["spaceStation"]["stationModules"])
        if (m["moduleType"] == static_cast<int>(type)) return &m;
    return nullptr;
}

using StationPeer = StationFixture;

// The game itself, headless, from its welcome scene into its first frames of a new game.
TEST_F(StationPeer, AHeadlessFirstRunSavesTheNewStation) {
    const fs::path game = BuildDir() / "src" / "app" / "farholm";
    if (!fs::exists(game)) GTEST_SKIP() << "the game binary is not built";
    const std::string command =
        Quote(game) + " --headless --data-dir " + Quote(dataDir) + " --run 2 > /dev/null 2>&1";
    // The shell command returns once the game has exited, so its save is complete before the peer
    // opens it.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto root = PeerRead(PathOf(SaveSystem::pathFileName), dataDir);
    if (!root) GTEST_SKIP() << "the interop peer is not built";
    EXPECT_EQ((*root)["money"], 100);
    EXPECT_EQ((*root)["crystal"], 10);
    const Json& station = (*root)["starSystems"][0]["spaceStation"];
    EXPECT_EQ(station["mineral"], 1500);
    EXPECT_EQ(station["gas"], 500);
    ASSERT_EQ(station["stationModules"].size(), 2u);
    const Json* center = PeerModule(*root, StationModuleTypes::CommandCenter);
    const Json* drones = PeerModule(*root, StationModuleTypes::DroneControl);
    ASSERT_TRUE(center && drones);
    EXPECT_EQ((*center)["moduleLevel"], 1);
    EXPECT_EQ((*drones)["moduleLevel"], 1);
    // Keyed by attribute, so the comparison does not depend on the order of the components and
    // also fails on an extra one.
    std::map<int, int> levels;
    for (const Json& c : (*center)["components"]) levels[c["attributeType"]] = c["level"];
    const std::map<int, int> basic{
        {0, 1}, {1, 1}, {2, 1}, {3, 1}};  // communications, power, storage, crafting
    EXPECT_EQ(levels, basic);
}

TEST_F(StationPeer, TheFirstIndustryBuildReadsBackThroughThePeer) {
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    Frame();
    SpaceStation* station = SpaceStation::instance;
    platform::GameObject* root = platform::GameObject::Find("Canvas/ModuleUpgradePanel");
    root->SetActive(true);
    auto* panel = root->GetComponent<S::UIs::ModuleUpgrade>();
    // Enough for the build with a remainder: the file below shows 500, so 2000 were spent.
    station->SetMineral(2500);
    panel->LoadModule(StationModuleTypes::Industry);
    Frame();
    ASSERT_TRUE(platform::ui::EventSystem::Click(
        platform::GameObject::Find("Canvas/ModuleUpgradePanel/Details/UpgradeButton")));
    // Copied now, because completion clears the time in the record. The peer has to report exactly
    // the same ticks.
    const platform::DateTime due = *station->GetModuleData(StationModuleTypes::Industry)->upgradeCompleteTime;
    // The frame writes the order to the file; until then the change is in memory alone.
    Frame();

    auto building = PeerRead(PathOf(SaveSystem::pathFileName), dataDir);
    if (!building) GTEST_SKIP() << "the interop peer is not built";
    const Json* ordered = PeerModule(*building, StationModuleTypes::Industry);
    ASSERT_NE(ordered, nullptr);
    EXPECT_EQ((*ordered)["moduleLevel"], 0);
    EXPECT_EQ((*ordered)["isLocked"], true);
    EXPECT_EQ((*ordered)["upgradeCompleteTime"]["ticks"], due.Ticks());
    EXPECT_EQ((*building)["starSystems"][0]["spaceStation"]["mineral"], 500);

    // Moves the test clock half an hour on, past the due time, so that the following frames
    // complete the build and save it.
    platform::Clock::Advance(30 * 60);
    Frame();
    Frame();
    const auto built = PeerRead(PathOf(SaveSystem::pathFileName), dataDir);
    // Dereferenced without a check, since the earlier read has already shown that the peer is
    // there.
    const Json* industry = PeerModule(*built, StationModuleTypes::Industry);
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ((*industry)["moduleLevel"], 1);
    EXPECT_TRUE((*industry)["upgradeCompleteTime"].is_null());
    EXPECT_EQ((*industry)["components"].size(), 2u);
}

}  // namespace
}  // namespace stationtest
