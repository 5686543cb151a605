#pragma once

#include <string>
#include <vector>

#include "expeditions/AvailableExpeditions.h"
#include "expeditions/AvailableShipDisplay.h"
#include "expeditions/ExpeditionManager.h"
#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace expeditionstest {

namespace S = com::Kelmora::Farholm::Scripts;
namespace E = S::Expeditions;
using E::ExpeditionData;
using E::ExpeditionManager;
using E::ExpeditionSaveData;
using S::SpaceStation;
using S::SpaceStationData;
using S::Ships::Ship;
using S::Ships::ShipData;
using S::Ships::ShipManager;
using S::Ships::ShipType;

// A definition of the test's own tables.
inline ExpeditionData Definition(int index, int minutes = 30, int power = 100, int coins = 10, int powerType = 0,
                                 int rewardType = 2, bool repeatable = false, int parent = 0, int type = 1) {
    // Title and description are made from the index, so a failing test shows which definition it
    // was about.
    ExpeditionData d;
    d.Title = "Run " + std::to_string(index);
    d.Description = "About run " + std::to_string(index);
    d.Index = index;
    d.CompletionTimeInMinutes = minutes;
    d.MinimumPower = power;
    d.Coins = coins;
    d.PowerType = powerType;
    d.RewardType = rewardType;
    d.IsRepeatable = repeatable;
    d.ParentId = parent;
    d.ExpeditionType = type;
    return d;
}

// A save with one station and its drones, the station object (whose own start never runs, so nothing
// reloads the record behind the test's back), the fleet with the game's templates, the catalog and
// storage services, and the expedition service with its panel as the main view builds it.
class ExpeditionFixture : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        ShipManager::ResetShared();
        platform::Random::InitState(11);
        NewGameBeforeDrones();
        SaveSystem::data->firstExpeditionStarted.reset();
        Record().shipList.emplace();
    }

    void TearDown() override {
        SaveFixture::TearDown();
        ShipManager::ResetShared();
    }

    SpaceStationData& Record() { return *SaveSystem::GetSelectedSpaceStationData(); }

    // The command center with a component of that attribute at `level`.
    void SetAttribute(StationAttribyteTypes attribute, int level) {
        // Module list, module and component list are made on demand. Each call appends another
        // component, so a second call for the same attribute adds to the first one and does not
        // replace it.
        if (!Record().stationModules) Record().stationModules.emplace();
        if (Record().stationModules->empty()) Record().stationModules->emplace_back(StationModuleTypes::CommandCenter);
        S::StationModuleData& module = Record().stationModules->front();
        if (!module.components) module.components.emplace();
        S::StationComponents::ModuleComponentData c;
        c.attributeType = attribute;
        c.moduleType = StationModuleTypes::CommandCenter;
        c.level = level;
        module.components->push_back(c);
    }

    void AddShipRecord(ShipType type, int surveyType = 0) {
        ShipData r(type);
        // Taking the size before the push makes the index equal to the record's position: 0 for
        // the first ship, 1 for the second.
        r.shipIndex = static_cast<int>(Record().shipList->size());
        r.level = 1;
        r.isLocked = false;
        r.surveyType = surveyType;
        Record().shipList->push_back(r);
    }

    // Writes the table the service loads and builds the world around the records made so far.
    void MakeWorld(const std::vector<ExpeditionData>& table) {
        std::string json = "[";
        for (const ExpeditionData& d : table) {
            // The opening bracket alone has size 1, so a longer string means an entry was already
            // written and needs a comma after it. Texts go in unescaped, so titles and
            // descriptions must not contain quotes or backslashes.
            if (json.size() > 1) json += ",";
            json += "{\"Title\":\"" + d.Title + "\",\"Description\":\"" + d.Description +
                    "\",\"Index\":" + std::to_string(d.Index) +
                    ",\"CompletionTimeInMinutes\":" + std::to_string(d.CompletionTimeInMinutes) +
                    ",\"RewardType\":" + std::to_string(d.RewardType) + ",\"ThreatLevel\":0,\"ExpeditionType\":" +
                    std::to_string(d.ExpeditionType) + ",\"MinimumPower\":" + std::to_string(d.MinimumPower) +
                    ",\"Coins\":" + std::to_string(d.Coins) + ",\"ParentId\":" + std::to_string(d.ParentId) +
                    ",\"PowerType\":" + std::to_string(d.PowerType) +
                    ",\"IsRepeatable\":" + (d.IsRepeatable ? "true" : "false") + "}";
        }
        UseContent("expeditions", json + "]");
        MakeWorld();
    }

    void MakeWorld() {
        world = platform::GameObject::Create("World");
        station = platform::GameObject::Create("Station", world)->AddComponent<SpaceStation>();
        // Has to happen before the Frame at the end, or the station's start could run there.
        station->SetEnabled(false);
        scenes::MainViewContext ctx;
        ctx.world = world;
        ctx.canvas = scenes::kit::MakeCanvas("Canvas");
        canvas = ctx.canvas;
        scenes::BuildShips(ctx);
        fabrication = platform::GameObject::Create("Fabrication", world)->AddComponent<S::Plans::FabricationManager>();
        storage = platform::GameObject::Create("Storage", world)->AddComponent<S::Plans::StorageManager>();
        scenes::BuildExpeditions(ctx);
        // Read only after BuildExpeditions, which sets up the service for this world.
        manager = ExpeditionManager::instance;
        // The fleet is loaded before the current runs, so the drones exist when a saved run that
        // is already overdue has to send them home.
        ShipManager::instance->LoadShips(&*Record().shipList);
        // What the station's start does for the service.
        manager->LoadExpeditionList();
        manager->LoadCurrentExpeditions();
        Frame();  // the drones and the panel start
    }

    std::vector<Ship*> Live() const {
        // Empty entries are skipped, so a position here counts living ships only. The pointers are
        // not owned.
        std::vector<Ship*> out;
        for (const auto& s : ShipManager::shipList)
            if (s) out.push_back(s.get());
        return out;
    }

    E::AvailableExpeditions& Tab() { return *manager->availableExpeditionsTab; }

    // Opens the panel the way its overlay button does.
    void OpenPanel() {
        // The frame lets the newly active panel start before a test looks at it.
        manager->expeditionPanel->SetActive(true);
        Frame();
    }

    E::AvailableShipDisplay* TileOf(const Ship* ship) {
        // Compares ship identity and yields null when no tile shows that ship.
        for (const auto& tile : Tab().shipTiles())
            if (tile && tile->ship.get() == ship) return tile.get();
        return nullptr;
    }

    // Tests move the date with platform::Clock::Advance and then call this, so that the service
    // notices what has come due.
    static void Frame(float seconds = 0.02f) { platform::Engine::RunFrame(seconds); }

    // Null until MakeWorld has run; none of these pointers owns its object.
    platform::GameObject* world = nullptr;
    platform::GameObject* canvas = nullptr;
    SpaceStation* station = nullptr;
    ExpeditionManager* manager = nullptr;
    S::Plans::FabricationManager* fabrication = nullptr;
    S::Plans::StorageManager* storage = nullptr;
};

}  // namespace expeditionstest
