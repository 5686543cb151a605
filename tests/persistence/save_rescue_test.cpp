// A station is never replaced without a copy: damaged names, missing stations and unreadable files keep
// the old files aside with their companions, and whatever a load leaves out is named in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/io/File.h"
#include "support/SaveFixture.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;
using Saves::SaveData;

// The clock is not moved in these tests, so every file kept aside gets the fixture's start time as
// its stamp.
constexpr const char* kSuffix = ".unreadable-20240501-093015";

// A small late game: a rich player, one station with two modules and their components, two ships.
SaveData SmallGame() {
    SaveData game;
    game.money = 12345678.9;
    Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    for (auto type : {StationModuleTypes::CommandCenter, StationModuleTypes::DroneControl}) {
        // The reference is used only until the next module is added, as a growing list may move
        // its elements.
        StationModuleData& module = system.spaceStation->stationModules->emplace_back(type);
        module.moduleLevel = 7;
        for (auto attribute : {StationAttribyteTypes::Power, StationAttribyteTypes::Storage}) {
            StationComponents::ModuleComponentData& component = module.components->emplace_back();
            component.attributeType = attribute;
            component.moduleType = type;
            component.title = "Title";
            component.description = "Description";
            component.level = 4;
            component.assignedWorkers = 1;
        }
    }
    system.spaceStation->shipList->emplace_back(Ships::ShipType::WorkerDrone);
    system.spaceStation->shipList->emplace_back(Ships::ShipType::MiningDrone);
    game.starSystems->push_back(std::move(system));
    return game;
}

// Overwrites the last place where a name occurs, byte for byte. The name must occur, and the new
// one must be of the same length, so that the length prefixes in the stream stay right and only
// the name is wrong.
std::vector<uint8_t> Rename(std::vector<uint8_t> bytes, std::string_view from, std::string_view to) {
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.rfind(from);
    EXPECT_NE(at, std::string::npos) << from;
    for (size_t i = 0; i < to.size(); ++i) bytes[at + i] = static_cast<uint8_t>(to[i]);
    return bytes;
}

class SaveRescueTest : public testsupport::SaveFixture {
protected:
    // The station file and its three companions, each with content of its own.
    void WriteSave(const std::vector<uint8_t>& station) {
        WriteBytes(PathOf("/station.kmv"), station);
        // Plain recognisable text is enough here, since the tests only load the station and then
        // look at where this file went.
        platform::File::WriteAllText(PathOf("/catalog.kmv"), "catalog");
        platform::File::WriteAllText(PathOf("/Activity.kmv"), "5/1/2024 9:00:00 AM|Upgraded Industry\n");
        platform::File::WriteAllText(PathOf("/reademails.kmv"), "{\"ItemData\":[]}");
    }

    // Checks a rescue from all sides: the station's bytes are unchanged under the new name, the
    // companions carry the same suffix, the old names are free, and keptAside points to the
    // station's copy.
    void ExpectKeptWithCompanions(const std::vector<uint8_t>& station) {
        EXPECT_EQ(ReadBytes(PathOf(std::string("/station.kmv") + kSuffix)), station);
        EXPECT_EQ(platform::File::ReadAllText(PathOf(std::string("/catalog.kmv") + kSuffix)), "catalog");
        EXPECT_TRUE(platform::File::Exists(PathOf(std::string("/Activity.kmv") + kSuffix)));
        EXPECT_TRUE(platform::File::Exists(PathOf(std::string("/reademails.kmv") + kSuffix)));
        for (const char* name : {"/station.kmv", "/catalog.kmv", "/Activity.kmv", "/reademails.kmv"})
            EXPECT_FALSE(platform::File::Exists(PathOf(name))) << name << " left for the new game to replace";
        // Guards the dereference in the next line. An ASSERT inside a helper leaves only the
        // helper, so the calling test goes on.
        ASSERT_TRUE(SaveSystem::keptAside);
        EXPECT_EQ(SaveSystem::keptAside->path, PathOf(std::string("/station.kmv") + kSuffix));
    }
};

// Runs each kind of damage through LoadStation and expects the same outcome: a new game, with the
// old files complete under their new names. Only the log lines differ from case to case.
TEST_F(SaveRescueTest, AStartThatWouldMakeANewStationKeepsTheOldFilesFirst) {
    const auto good = Saves::WriteSaveData(SmallGame());
    SaveData noStation = SmallGame();
    // A complete and readable stream whose star system has no station, so the rescue cannot depend
    // on read errors alone.
    noStation.starSystems->front().spaceStation.reset();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> logged;  // parts of the log's lines
    };
    // Each rename changes a single letter. The stream can still be parsed, but the reader no
    // longer recognises the member or class and leaves it out. The last case cuts the stream after
    // 100 bytes, so it cannot be read at all.
    const std::vector<Case> cases = {
        {"damaged member name of the root",
         Rename(good, "starSystems", "starSystemr"),
         {"SaveData.starSystemr: not a member the game knows",
          "SaveData.starSystems: missing from the stream", "holds no star system"}},
        {"damaged class name of the star system",
         Rename(good, "Saves.StarSystem", "Saves.StarSysten"),
         {"SaveData.starSystems: a record of another class", "holds no star system"}},
        {"damaged member name of the station",
         Rename(good, "spaceStation", "spaceStatioo"),
         {"StarSystem.spaceStatioo: not a member the game knows", "holds no station"}},
        {"a star system without a station", Saves::WriteSaveData(noStation), {"holds no station"}},
        {"unreadable", std::vector<uint8_t>(good.begin(), good.begin() + 100), {"could not be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets the same suffix, so files left by the case before would clash with the
        // new ones, and old log lines could satisfy the checks below.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ResetSaveSystem();
        platform::Debug::ClearForTesting();
        WriteSave(c.bytes);
        std::vector<std::string> changed;
        // Set only after WriteSave, so the list holds the changes made by the load and not those
        // of the test itself.
        platform::File::afterChange = [&](const std::string& path) { changed.push_back(path); };

        SaveData* game = SaveSystem::LoadStation();
        // The hook is shared by the whole program and refers to a local vector, so it must be
        // cleared before that vector goes away.
        platform::File::afterChange = nullptr;

        EXPECT_EQ(game->money, 100) << "a new game";
        ExpectKeptWithCompanions(c.bytes);
        for (const std::string& part : c.logged) EXPECT_TRUE(LogMentions(part)) << part;
        EXPECT_TRUE(LogMentions(std::string("station.kmv") + kSuffix));
        // The browser keeps the folder in its own storage and only writes back what it is told of.
        for (const char* name : {"/station.kmv", "/catalog.kmv", "/Activity.kmv", "/reademails.kmv"})
            for (const std::string& path : {PathOf(name), PathOf(name) + kSuffix})
                EXPECT_NE(std::find(changed.begin(), changed.end(), path), changed.end()) << path;
    }
}

// An empty list of star systems is no proof of damage. This record was read completely, so it
// stays where it is with its companions, while the renamed root member above ends up just as empty
// but with a part left out.
TEST_F(SaveRescueTest, TheGamesOwnRecordFromBeforeTheFirstStationIsKept) {
    WriteSave(Saves::WriteSaveData(SaveData{}));
    SaveData* game = SaveSystem::LoadStation();
    EXPECT_TRUE(game->starSystems->empty());
    EXPECT_FALSE(SaveSystem::keptAside);
    EXPECT_TRUE(FilesStartingWith("station.kmv.").empty());
    EXPECT_EQ(platform::File::ReadAllText(PathOf("/catalog.kmv")), "catalog");
}

// Losing one field of the components does not cost the player the station: both modules and the
// money are still there, and nothing is put aside. The log names both sides of the mismatch, the
// unknown name found in the stream and the known one that is missing.
TEST_F(SaveRescueTest, APartReadKeepsTheStationAndNamesWhatItLeftOut) {
    WriteSave(Rename(Saves::WriteSaveData(SmallGame()), "assignedWorkers", "assignedWorkerz"));
    SaveData* game = SaveSystem::LoadStation();
    EXPECT_EQ(game->money, 12345678.9);
    ASSERT_NE(SaveSystem::GetSelectedSpaceStationData(), nullptr);
    EXPECT_EQ(SaveSystem::GetSelectedSpaceStationData()->stationModules->size(), 2u);
    EXPECT_FALSE(SaveSystem::keptAside);
    EXPECT_TRUE(LogMentions("The station file was read in part"));
    EXPECT_TRUE(LogMentions("ModuleComponentData.assignedWorkerz: not a member the game knows"));
    EXPECT_TRUE(LogMentions("ModuleComponentData.assignedWorkers: missing from the stream"));
}

// Every single-bit flip of a small save either fails to read, or reads every record it holds, or tells
// the load that it left something out: none loses records silently.
TEST_F(SaveRescueTest, NoSingleBitFlipLosesRecordsSilently) {
    const SaveData original = SmallGame();
    const auto good = Saves::WriteSaveData(original);
    // Counts star systems, modules, components and ships, in that order, looking only into the
    // first star system. A list that is not set counts as empty, and without a station the last
    // three stay 0. SmallGame gives 1, 2, 4 and 2.
    auto counts = [](const SaveData& data) {
        std::vector<size_t> n = {data.starSystems ? data.starSystems->size() : 0, 0, 0, 0};
        if (n[0] == 0 || !data.starSystems->front().spaceStation) return n;
        const SpaceStationData& station = *data.starSystems->front().spaceStation;
        n[1] = station.stationModules ? station.stationModules->size() : 0;
        if (station.stationModules)
            for (const auto& m : *station.stationModules) n[2] += m.components ? m.components->size() : 0;
        n[3] = station.shipList ? station.shipList->size() : 0;
        return n;
    };
    const auto whole = counts(original);
    int quiet = 0, reported = 0;
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        auto bytes = good;
        // Bit 13, for example, is in byte 1 with the mask 1 << 5, which is 0x20.
        bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        // A new report for each flip, so that one flip's findings cannot excuse the next.
        platform::nrbf::BindReport report;
        SaveData read;
        try {
            read = Saves::ReadSaveData(bytes, &report);
        } catch (const std::exception&) {
            // An exception is a loud failure, which is one of the allowed outcomes.
            continue;
        }
        auto n = counts(read);
        bool lost = false;
        // Only a lower count is a loss. Flips that change a value or leave the counts as they were
        // are not judged here.
        for (size_t i = 0; i < n.size(); ++i) lost = lost || n[i] < whole[i];
        if (!lost) continue;
        // A complete report together with missing records is the forbidden case. The counters sum
        // up all flips, while the check below names the bit.
        report.complete() ? ++quiet : ++reported;
        EXPECT_FALSE(report.complete()) << "bit " << bit << " lost records without a word";
    }
    EXPECT_EQ(quiet, 0);
    // Shows that some flips did lose records and were reported. Without this, the zero above would
    // also hold if no flip ever reached that point.
    EXPECT_GT(reported, 0);
}

}  // namespace
