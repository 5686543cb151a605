// Our station and catalog files against the runtime's own BinaryFormatter (tools/nrbf-peer): every
// file the peer writes must read into the same records, and every file we write must read back in
// the peer as the same graph, field for field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "Peer.h"
#include "RecordJson.h"
#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/io/Application.h"
#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/StringStream.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;
using nlohmann::json;
namespace fs = std::filesystem;
namespace nrbf = platform::nrbf;

// Every station-file case of the peer; the catalog case is tested on its own.
const std::vector<std::string> kStationCases = {
    "away-45-minutes",   "construction-item", "first-module-idle", "first-module-upgrading", "guests",
    "late-game",         "new-game",          "nullables-absent",  "nullables-present",      "numbers",
    "spare-capacity",    "strings",           "trailing-nulls",
};

std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What a stream declares about each class it names: its library and, member by member, the name and
// declared type. The peer's declarations come from the runtime's own reflection over the records, so
// for one and the same graph both writers must declare every class identically.
using MemberShape = std::tuple<std::string, int, int, std::string, std::string>;
struct ClassShape {
    std::string library;
    std::vector<MemberShape> members;
    bool operator==(const ClassShape&) const = default;
};

std::map<std::string, ClassShape> ClassShapes(const std::vector<uint8_t>& bytes) {
    nrbf::Graph graph = nrbf::Graph::Parse(bytes);
    std::map<std::string, ClassShape> shapes;
    for (const nrbf::Object& o : graph.Objects()) {
        if (o.kind != nrbf::ObjectKind::Class) continue;
        const nrbf::ClassType& type = graph.Class(o);
        ClassShape shape{std::string(graph.LibraryName(type.libraryId)), {}};
        for (size_t i = 0; i < type.memberNames.size(); ++i) {
            const nrbf::MemberType& m = type.memberTypes.at(i);
            shape.members.emplace_back(std::string(type.memberNames[i]), static_cast<int>(m.binaryType),
                                       static_cast<int>(m.primitive), std::string(m.className),
                                       std::string(graph.LibraryName(m.libraryId)));
        }
        shapes.emplace(std::string(type.name), std::move(shape));
    }
    return shapes;
}

std::string DescribeShapes(const std::map<std::string, ClassShape>& expected,
                           const std::map<std::string, ClassShape>& actual) {
    std::string text;
    for (const auto& [name, shape] : expected) {
        auto it = actual.find(name);
        if (it == actual.end()) {
            text += "  missing class " + name + "\n";
            continue;
        }
        if (it->second == shape) continue;
        text += "  class " + name + " differs:\n";
        if (shape.library != it->second.library)
            text += "    library " + shape.library + " vs " + it->second.library + "\n";
        size_t n = std::max(shape.members.size(), it->second.members.size());
        for (size_t i = 0; i < n; ++i) {
            auto show = [](const std::vector<MemberShape>& v, size_t k) {
                if (k >= v.size()) return std::string("(none)");
                const auto& [member, binary, primitive, cls, lib] = v[k];
                return member + " " + std::to_string(binary) + "/" + std::to_string(primitive) + " " + cls +
                       (lib.empty() ? "" : " @" + lib);
            };
            std::string a = show(shape.members, i), b = show(it->second.members, i);
            if (a != b) text += "    #" + std::to_string(i) + ": " + a + " vs " + b + "\n";
        }
    }
    for (const auto& [name, shape] : actual)
        if (!expected.contains(name)) text += "  extra class " + name + "\n";
    return text;
}

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "farholm-interop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path File(const std::string& name) const { return dir_ / name; }

    void PeerWrite(const std::string& caseName, const fs::path& file) {
        interop::PeerRun run = interop::RunPeer({"write", caseName, file.string()}, dir_);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    // The peer's view of a file we wrote must be our own view of the records, under our library.
    void ExpectPeerReads(const fs::path& file, const json& ours) {
        json dump = interop::PeerDump(file, dir_);
        EXPECT_EQ(dump.at("libraries"), json::array({std::string(Saves::kSaveLibraryDisplayName)}));
        EXPECT_TRUE(dump.at("root") == ours) << interop::DescribeDifference(dump.at("root"), ours);
    }

    fs::path dir_;
};

TEST_F(InteropTest, EveryPeerCaseIsCovered) {
    std::vector<std::string> stationAndCatalog = kStationCases;
    stationAndCatalog.push_back("catalog");
    std::sort(stationAndCatalog.begin(), stationAndCatalog.end());
    EXPECT_EQ(interop::PeerCases(dir_), stationAndCatalog);
}

class PeerCaseTest : public InteropTest, public ::testing::WithParamInterface<std::string> {};

// Peer file -> our records -> our file -> peer: the values survive both trips unchanged, and our
// rewrite declares every class (library, member names and order, member types, the nullable naming
// of the first object) exactly as the runtime did.
TEST_P(PeerCaseTest, SurvivesTheTripThroughTheGame) {
    const std::string& name = GetParam();
    fs::path theirs = File("peer.kmv");
    ASSERT_NO_FATAL_FAILURE(PeerWrite(name, theirs));
    std::vector<uint8_t> theirBytes = ReadFile(theirs);

    Saves::SaveData data = Saves::ReadSaveData(theirBytes);
    json ours = interop::ToJson(data);
    json dump = interop::PeerDump(theirs, dir_);
    EXPECT_EQ(dump.at("libraries"), json::array({std::string(Saves::kSaveLibraryDisplayName)}));
    ASSERT_TRUE(ours == dump.at("root")) << interop::DescribeDifference(dump.at("root"), ours);

    fs::path rewritten = File("game.kmv");
    std::vector<uint8_t> ourBytes = Saves::WriteSaveData(data);
    WriteFile(rewritten, ourBytes);
    interop::PeerRun check = interop::RunPeer({"check", rewritten.string(), name}, dir_);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    ExpectPeerReads(rewritten, ours);

    auto theirShapes = ClassShapes(theirBytes);
    auto ourShapes = ClassShapes(ourBytes);
    EXPECT_TRUE(ourShapes == theirShapes) << DescribeShapes(theirShapes, ourShapes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PeerCaseTest, ::testing::ValuesIn(kStationCases),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// Records as the game itself creates them, with its own constructors' defaults: the peer must see
// exactly those values.
TEST_F(InteropTest, PeerReadsRecordsTheGameCreates) {
    Saves::SaveData fresh;

    Saves::SaveData station;
    station.saveTime = platform::DateTime(2025, 1, 2, 3, 4, 5, platform::DateTimeKind::Local);
    Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    for (int t = 0; t <= static_cast<int>(StationModuleTypes::Drydock); ++t)
        system.spaceStation->stationModules->emplace_back(static_cast<StationModuleTypes>(t));
    system.spaceStation->stationModules->emplace_back();  // the parameterless form: no components list
    system.spaceStation->shipList->emplace_back(Ships::ShipType::Freighter);
    system.spaceStation->shipList->emplace_back();
    station.starSystems->push_back(std::move(system));
    station.weeklyRewards->emplace_back(4, 250);
    station.researchItems->emplace_back();

    for (const auto& [label, record] :
         {std::pair{"new SaveData", &fresh}, std::pair{"new station", &station}}) {
        SCOPED_TRACE(label);
        fs::path file = File("game.kmv");
        WriteFile(file, Saves::WriteSaveData(*record));
        ExpectPeerReads(file, interop::ToJson(*record));
    }
}

// In key order. "Delta" is a float whose digits in the text are ours to choose; compare what it
// reads back as.
nlohmann::ordered_json NormalisedCatalog(const std::string& text) {
    auto catalog = nlohmann::ordered_json::parse(text);
    for (auto& item : catalog.at("ItemData"))
        for (auto& perk : item.at("Perks"))
            perk["Delta"] = static_cast<double>(perk.at("Delta").get<float>());
    return catalog;
}

// The save service's own file handling, in the data folder, on the peer's files.
class SaveSystemInteropTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        platform::Application::SetPersistentDataPath(dir_.string());
        Reset();
    }
    void TearDown() override {
        Reset();
        platform::Application::SetPersistentDataPath("");
        InteropTest::TearDown();
    }
    static void Reset() {
        SaveSystem::data.reset();
        SaveSystem::buildQueueSource = nullptr;
    }
};

TEST_F(SaveSystemInteropTest, StationFileLoadsAndSavesThroughTheSaveService) {
    fs::path station = SaveSystem::FilePath(SaveSystem::pathFileName);
    ASSERT_NO_FATAL_FAILURE(PeerWrite("late-game", station));
    json dump = interop::PeerDump(station, dir_);

    Saves::SaveData* loaded = SaveSystem::LoadStation();
    ASSERT_NE(loaded, nullptr);
    json ours = interop::ToJson(*loaded);
    ASSERT_TRUE(ours == dump.at("root")) << interop::DescribeDifference(dump.at("root"), ours);

    ASSERT_TRUE(SaveSystem::SaveStation());
    interop::PeerRun check = interop::RunPeer({"check", station.string(), "late-game"}, dir_);
    EXPECT_EQ(check.exitCode, 0) << check.err;
}

// The catalog file is a string stream holding JSON: the peer's text loads as the items, the save
// writes them back with the same keys in the same order, and the peer reads our text unchanged.
TEST_F(SaveSystemInteropTest, CatalogFileLoadsAndSavesThroughTheSaveService) {
    fs::path catalog = SaveSystem::FilePath(SaveSystem::pathCatalog);
    ASSERT_NO_FATAL_FAILURE(PeerWrite("catalog", catalog));
    json theirDump = interop::PeerDump(catalog, dir_);
    EXPECT_EQ(theirDump.at("libraries"), json::array());
    std::string theirText = theirDump.at("root").get<std::string>();

    std::vector<Plans::ItemData> items = SaveSystem::LoadExistingCatalog(catalog.string());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].ItemName, "\u00c6rospace Gel");

    ASSERT_TRUE(SaveSystem::SaveCatalog(items));
    std::string ourText = nrbf::ReadStringStream(ReadFile(catalog));
    EXPECT_EQ(interop::PeerDump(catalog, dir_).at("root"), ourText);
    EXPECT_EQ(NormalisedCatalog(ourText), NormalisedCatalog(theirText)) << ourText << "\nvs\n" << theirText;
}

}  // namespace
