#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "support/RegressionSaves.h"
#include "support/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using S::Ships::ShipType;
using platform::DateTime;
using platform::DateTimeKind;

// Station and catalog files the runtime's own serialiser wrote (tests/saves): each must load whole,
// hold what the game had in it, and go back to the disk exactly as it came.
class RegressionSaves : public testsupport::SaveFixture {
protected:
    static std::vector<uint8_t> Bytes(const fs::path& p) { return platform::File::ReadAllBytes(p.string()); }
};

// The table pairs a file with a check of what it holds. The checks are lambdas, so a failing
// ASSERT inside one leaves that lambda alone, and the loop still goes on to save the station and
// compare its bytes.
TEST_F(RegressionSaves, EachStationLoadsWholeAndIsWrittenBackByteForByte) {
    using Check = std::function<void(const S::Saves::SaveData&, const S::SpaceStationData&)>;
    const struct {
        const char* file;
        Check check;
    } cases[] = {
        {"new-game.station.kmv",
         [](const S::Saves::SaveData& d, const S::SpaceStationData& s) {
             EXPECT_EQ(d.money, 100);
             EXPECT_EQ(d.crystal, 10);
             EXPECT_EQ(s.mineral, 1500);
             EXPECT_EQ(s.gas, 500);
             ASSERT_EQ(s.stationModules->size(), 2u);
             // The record keeps the module type as a plain number, hence the cast.
             EXPECT_EQ((*s.stationModules)[1].moduleType, static_cast<int>(StationModuleTypes::DroneControl));
             ASSERT_EQ(s.shipList->size(), 3u);
             const ShipType kinds[] = {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ((*s.shipList)[i].shipType, kinds[i]);
                 EXPECT_EQ((*s.shipList)[i].shipIndex, i);
                 EXPECT_FALSE((*s.shipList)[i].isActive);
             }
             // The three ships have the indices 0, 1 and 2, so the next one to hand out is 3. The
             // late game follows the same pattern: 40 ships, the last with index 39, and a next id
             // of 40.
             EXPECT_EQ(d.nextShipId, 3);
             EXPECT_EQ(d.lastLoggedDate.ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-01 08:00:01");
         }},
        {"started.station.kmv",
         [](const S::Saves::SaveData& d, const S::SpaceStationData& s) {
             // Quit with the mining drone out: its record is the one marked working.
             EXPECT_NEAR(s.mineral, 1510.42, 0.01);
             ASSERT_EQ(s.shipList->size(), 3u);
             EXPECT_TRUE((*s.shipList)[1].isActive);
             EXPECT_FALSE((*s.shipList)[0].isActive);
             // The kind is checked apart from the text below, which shows the same digits whatever
             // the kind is.
             EXPECT_EQ(d.lastLoggedDate.Kind(), DateTimeKind::Local);
             EXPECT_EQ(d.lastLoggedDate.ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-01 09:00:50");
         }},
        {"upgrading.station.kmv",
         [](const S::Saves::SaveData&, const S::SpaceStationData& s) {
             // The command center's first upgrade paid (4000 minerals, 1000 gas) and running for an hour.
             const S::StationModuleData& center = s.stationModules->front();
             EXPECT_EQ(center.moduleLevel, 1);
             ASSERT_TRUE(center.upgradeCompleteTime);
             EXPECT_EQ(center.upgradeCompleteTime->ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-01 11:00:00");
             // The first module has a time and the last has none. This is the case in which the
             // member is declared as a plain System.DateTime, see
             // UpgradeTimeIsDeclaredAfterTheFirstModulesValue, so the byte comparison covers that
             // layout too.
             EXPECT_FALSE(s.stationModules->back().upgradeCompleteTime);
             EXPECT_NEAR(s.mineral, 2006.30, 0.01);
             EXPECT_EQ(s.gas, 1500);
         }},
        {"late-game.station.kmv",
         [](const S::Saves::SaveData& d, const S::SpaceStationData& s) {
             EXPECT_EQ(d.money, 9876543.25);
             EXPECT_EQ(d.crystal, 1234);
             EXPECT_EQ(d.nextShipId, 40);
             EXPECT_EQ(d.researchItems->size(), 12u);
             ASSERT_EQ(s.stationModules->size(), 7u);
             EXPECT_EQ(s.stationModules->front().components->size(), 6u);
             ASSERT_EQ(s.shipList->size(), 40u);
             EXPECT_EQ(s.shipList->back().shipIndex, 39);
             EXPECT_EQ(s.guests->size(), 200u);
             // The guests are numbered from 0, so the last of 200 is number 199. Looking at the
             // last one shows that the list arrived whole and in order.
             EXPECT_EQ(s.guests->back().name, "Guest 199");
             // The three runs that were under way had all come due by this start.
             EXPECT_EQ(s.completedExpeditions->size(), 103u);
             // As the file must also come back unchanged, these runs already stand among the
             // completed ones on the disk. Moving them while loading would alter the bytes.
             EXPECT_TRUE(s.currentExpeditions->empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetSaveSystem();
        const fs::path station = SaveSystem::FilePath(SaveSystem::pathFileName);
        // Overwriting is needed from the second case on, when the station of the case before is
        // still at this path.
        fs::copy_file(testsupport::RegressionSave(c.file), station, fs::copy_options::overwrite_existing);
        // Read before loading, because SaveStation later writes to this same path.
        const std::vector<uint8_t> theirs = Bytes(station);

        ASSERT_NE(SaveSystem::LoadStation(), nullptr);
        // Asserted before the check below dereferences it. A file that cannot be read is moved
        // away and the game goes on without it, so this catches a case that would otherwise be
        // checked against the wrong station.
        ASSERT_NE(SaveSystem::GetSelectedSpaceStationData(), nullptr) << "kept aside instead of loaded";
        // A load may succeed although some members were left at their defaults, so the log is
        // searched for the message about that.
        EXPECT_FALSE(LogMentions("read in part"));
        c.check(*SaveSystem::data, *SaveSystem::GetSelectedSpaceStationData());

        ASSERT_TRUE(SaveSystem::SaveStation());
        // Compared inside EXPECT_TRUE, so a mismatch prints the short message and no dump of the
        // two files.
        EXPECT_TRUE(Bytes(station) == theirs) << "the station file changed on its way back";
    }
}

// The item counts come from the saved file, while the size of the list is measured against the
// table the game ships. A file that lacked an item would gain it on loading and then fail the byte
// comparison.
TEST_F(RegressionSaves, EachCatalogLoadsAndIsWrittenBackByteForByte) {
    const struct {
        const char* file;
        int id;     // an item to look at
        int count;  // the station's stock of it
    } cases[] = {
        {"new-game.catalog.kmv", 1, 0},
        {"late-game.catalog.kmv", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path catalog = SaveSystem::FilePath(SaveSystem::pathCatalog);
        fs::copy_file(testsupport::RegressionSave(c.file), catalog, fs::copy_options::overwrite_existing);
        const std::vector<uint8_t> theirs = Bytes(catalog);

        const std::vector<S::Plans::ItemData> items = SaveSystem::LoadExistingCatalog(catalog.string());
        // Every item the game ships, with the station's own stock and levels.
        ASSERT_EQ(items.size(), SaveSystem::LoadNewCatalog().size());
        // Looked up by id, since a loaded catalog need not be in id order.
        auto item = std::find_if(items.begin(), items.end(), [&](const S::Plans::ItemData& i) { return i.Id == c.id; });
        // Stops here if the id is missing, because the next line dereferences the iterator.
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->Count, c.count);

        ASSERT_TRUE(SaveSystem::SaveCatalog(items));
        EXPECT_TRUE(Bytes(catalog) == theirs) << "the catalog file changed on its way back";
    }
}

// Every station file the runtime or the game wrote is read in one pass, with no graph in between; the
// graph reader, which reads any well-formed file, gives the same record for it, and for each fuzz seed
// the one-pass reader takes.
TEST_F(RegressionSaves, OnePassAndGraphReadersAgree) {
    struct Input {
        fs::path path;
        bool ours;  // laid out as our writer lays it out
    };
    std::vector<Input> inputs;
    for (const auto& entry : fs::directory_iterator(testsupport::RegressionSave("")))
        if (entry.path().string().ends_with(".station.kmv")) inputs.push_back({entry.path(), true});
    for (const auto& entry : fs::directory_iterator(testsupport::FuzzSeeds())) inputs.push_back({entry.path(), false});
    ASSERT_GE(inputs.size(), 8u);
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.path.filename().string());
        const std::vector<uint8_t> bytes = Bytes(input.path);
        std::optional<S::Saves::SaveData> direct = S::Saves::ReadSaveDataDirect(bytes);
        if (input.ours) {
            ASSERT_TRUE(direct) << "left to the graph reader";
        } else if (!direct) {
            continue;
        }
        platform::nrbf::BindReport report;
        const S::Saves::SaveData graph = S::Saves::ReadSaveDataFromGraph(bytes, &report);
        EXPECT_TRUE(report.complete());
        EXPECT_TRUE(*direct == graph);
        // Date-time kinds and float bits compare only as written.
        EXPECT_TRUE(S::Saves::WriteSaveData(*direct) == S::Saves::WriteSaveData(graph));
    }
}

}  // namespace
