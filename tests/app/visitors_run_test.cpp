#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/io/Application.h"
#include "support/DumpLookup.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;

namespace {

using testsupport::ReadDump;

// The objects of a dump whose path starts with `prefix`.
std::vector<nlohmann::json> Under(const nlohmann::json& dump, const std::string& prefix) {
    std::vector<nlohmann::json> out;
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>().rfind(prefix, 0) == 0) out.push_back(o);
    return out;
}

// Ten game minutes at a station with a habitation module and goods in store: visitors come through the
// gates and leave again, the player buys from one trader and sells to another through the trade list
// and the trade panel, and the save keeps the money, the stock and the guests who came aboard.
TEST(VisitorsRun, TenMinutesOfVisitorsBuyingSellingAndGuests) {
    const fs::path dir = testsupport::MakeTempDir("farholm-visitors-run");
    const std::string common =
        "--headless --seed 3 --now \"2026-03-01 08:00:00\" --data-dir " + (dir / "data").string();
    testsupport::CommandRun run = testsupport::RunGame(common + " --run 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The station of that first minute, given a habitation module and a store of every item.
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
    int stockBefore = 0;
    for (const auto& item : catalog) stockBefore += item.Count;
    S::SaveSystem::data.reset();

    // With this seed the first trader docks at about 110 seconds and stays to 230; the light freighter
    // that docks at about 290 heads the list at 370.
    const std::string entry = "click Canvas/MainOverlay/TradeList/TradeEntry\nframes 1\n";
    const std::string row = "click Canvas/TradeUI/Goods/Hold/Content/Lines/Content/GoodsRow/MoreButton\n";
    const std::string script = "click Canvas/ContinueButton\nwait 130\n"
                               "dump " + (dir / "docked.json").string() + "\n" + entry + row + row +
                               "frames 1\nclick Canvas/TradeUI/Goods/Totals/BuyButton\n"
                               "click Canvas/TradeUI/CloseButton\nwait 240\n"
                               "dump " + (dir / "queue.json").string() + "\n" + entry +
                               "dump " + (dir / "selling.json").string() + "\n"
                               "click Canvas/TradeUI/Goods/Request/Content/SellButton\nframes 1\n"
                               "dump " + (dir / "sold.json").string() + "\n"
                               "click Canvas/TradeUI/CloseButton\nwait 230\n"
                               "dump " + (dir / "end.json").string() + "\nquit\n";
    std::ofstream(dir / "script.txt") << script;
    run = testsupport::RunGame(common + " --script " + (dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto entries = [&](const std::string& name) {
        std::vector<std::string> ids;
        for (const auto& o : Under(ReadDump(dir / name), "Canvas/MainOverlay/TradeList/TradeEntry"))
            if (o["path"] == "Canvas/MainOverlay/TradeList/TradeEntry") ids.push_back(o["fields"]["shipId"]);
        return ids;
    };
    EXPECT_EQ(entries("docked.json"), (std::vector<std::string>{"0"}));
    const std::vector<std::string> queue = entries("queue.json");
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front(), "2");
    const nlohmann::json selling = ReadDump(dir / "selling.json");
    ASSERT_FALSE(Under(selling, "Canvas/TradeUI/Goods/Request/Content/SellButton").empty());
    EXPECT_TRUE(Under(ReadDump(dir / "sold.json"), "Canvas/TradeUI/Goods/Request").empty());
    // The first visitors have left through their gates by the end; later ones have come.
    const std::vector<std::string> last = entries("end.json");
    ASSERT_FALSE(last.empty());
    for (const std::string& id : last) EXPECT_GE(std::stoi(id), 3);

    ASSERT_NE(S::SaveSystem::LoadStation(), nullptr);
    const S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    ASSERT_TRUE(station.guests);
    EXPECT_FALSE(station.guests->empty());
    int stockAfter = 0;
    for (const auto& item : S::SaveSystem::LoadCatalog()) stockAfter += item.Count;
    EXPECT_NE(stockAfter, stockBefore);
    EXPECT_NE(S::SaveSystem::data->money, 100000);
    S::SaveSystem::data.reset();
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
