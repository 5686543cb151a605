#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Peer.h"
#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/io/Application.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;
using nlohmann::json;

namespace {

void Play(const fs::path& dir, const std::string& args) {
    interop::PlayGame(dir / "data", "--seed 3 " + args);
}

}  // namespace

// Ten minutes of visitors at a station with a habitation module: a purchase from the first trader, a
// sale to a later one and a liner's passengers coming aboard, as the runtime's own serialiser reads
// them from the station file and the catalog file the game leaves.
TEST(VisitorsPeer, TheRuntimeReadsTheTradedMoneyAndStockAndTheGuests) {
    const fs::path dir = testsupport::MakeTempDir("farholm-visitors-peer");
    Play(dir, "--run 1");
    platform::Application::SetPersistentDataPath((dir / "data").string());
    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    S::StationModuleData habitation(StationModuleTypes::Habitation);
    habitation.moduleLevel = 2;
    S::SaveSystem::GetSelectedSpaceStationData()->stationModules->push_back(habitation);
    S::SaveSystem::GetSelectedSpaceStationData()->organic = 5000;
    S::SaveSystem::data->money = 100000;
    ASSERT_TRUE(S::SaveSystem::SaveStation());
    std::vector<S::Plans::ItemData> catalog = S::SaveSystem::LoadCatalog();
    ASSERT_FALSE(catalog.empty());
    for (auto& item : catalog) item.Count = 500;
    ASSERT_TRUE(S::SaveSystem::SaveCatalog(catalog));
    S::SaveSystem::data.reset();

    // With this seed the first trader docks at about 110 seconds; the one heading the list at 370 wants
    // an item the station holds.
    const std::string entry = "click Canvas/MainOverlay/TradeList/TradeEntry\nframes 1\n";
    const std::string more = "click Canvas/TradeUI/Goods/Hold/Content/Lines/Content/GoodsRow/MoreButton\n";
    std::ofstream(dir / "s.txt") << "click Canvas/ContinueButton\nwait 130\n" << entry << more << more
                                 << "frames 1\nclick Canvas/TradeUI/Goods/Totals/BuyButton\n"
                                 << "click Canvas/TradeUI/CloseButton\nwait 240\n" << entry
                                 << "click Canvas/TradeUI/Goods/Request/Content/SellButton\nframes 1\n"
                                 << "click Canvas/TradeUI/CloseButton\nwait 230\nquit\n";
    Play(dir, "--script " + (dir / "s.txt").string());

    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    const double money = S::SaveSystem::data->money;
    const S::SpaceStationData& ours = *S::SaveSystem::GetSelectedSpaceStationData();
    ASSERT_TRUE(ours.guests);
    ASSERT_FALSE(ours.guests->empty());

    const json root = interop::PeerDump(dir / "data/station.kmv", dir).at("root");
    EXPECT_NE(money, 100000);
    EXPECT_EQ(root.at("money").get<double>(), money);
    const json& guests = root.at("starSystems").at(0).at("spaceStation").at("guests");
    ASSERT_EQ(guests.size(), ours.guests->size());
    for (size_t i = 0; i < guests.size(); ++i) {
        EXPECT_EQ(guests.at(i).at("name"), *(*ours.guests)[i].name) << i;
        EXPECT_EQ(guests.at(i).at("imageIndex"), (*ours.guests)[i].imageIndex) << i;
    }

    // The catalog file holds the stock as JSON text; the runtime reads the same counts we do, and the
    // trades moved some of them off 500.
    const json text = interop::PeerDump(dir / "data/catalog.kmv", dir).at("root");
    const json theirs = json::parse(text.get<std::string>());
    int changed = 0;
    const std::vector<S::Plans::ItemData> after = S::SaveSystem::LoadCatalog();
    ASSERT_EQ(theirs.at("ItemData").size(), after.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(theirs.at("ItemData").at(i).at("Count"), after[i].Count) << i;
        changed += after[i].Count != 500;
    }
    EXPECT_GE(changed, 2);
    S::SaveSystem::data.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
