/*
 * Sets up a small station world for the traffic tests and drives it frame by frame. SetUp prepares
 * only the save record and the shared statics; a test calls MakeWorld itself, and helpers such as
 * SetCatalog, Catalog and Visit need it to have run. Frame and RunUntil move the simulated clock
 * and the engine together, while State and Played report what came of it. The save record in
 * SaveSystem::data is shared between the test and the game code.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"
#include "traffic/JumpGateManager.h"
#include "traffic/ShipIcon.h"
#include "traffic/PersonnelManager.h"
#include "traffic/TradeManager.h"
#include "traffic/TradeUIManager.h"
#include "ui/AudioManager.h"

namespace traffictest {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::Vector3;
using S::SpaceStation;
using S::SpaceStationData;
using S::Personnel::Guest;
using S::Plans::ItemData;
using S::Ships::Ship;
using S::Ships::ShipManager;

// The visitor kinds in the fleet's list.
enum Kind { kLight = 0, kMedium = 1, kResource = 2, kPassenger = 3 };

// A save with one station and money to spend, a station object that never runs its own start, a small
// catalog and the stock service, the fleet and the whole traffic part of the main view (gates, visitor
// kinds, trade list and panel, personnel service and panel), on the simulated clock.
class TrafficFixture : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        // Must come first: it resets SaveSystem::data, which is filled below.
        SaveFixture::SetUp();
        ShipManager::ResetShared();
        // A fixed seed makes the random draws repeat from run to run.
        platform::Random::InitState(11);
        platform::Audio::ClearPlayedForTesting();
        SaveSystem::data.emplace();
        S::Saves::StarSystem system;
        // The optional parts are filled here because Record, StationGuests and AddHabitation
        // dereference them without a check.
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        SaveSystem::data->starSystems->push_back(std::move(system));
        SaveSystem::data->money = 1000;
        Record().stationModules.emplace();
        Record().guests.emplace();
    }

    void TearDown() override {
        // The base goes first, so the engine is already reset when the fleet's shared state is
        // cleared.
        SaveFixture::TearDown();
        ShipManager::ResetShared();
        platform::Audio::ClearPlayedForTesting();
    }

    // Looks the record up on each call. A reference kept by a test dangles once SaveSystem::data
    // is reset.
    SpaceStationData& Record() { return *SaveSystem::GetSelectedSpaceStationData(); }
    std::vector<Guest>& StationGuests() { return *Record().guests; }

    void AddHabitation(int level) {
        S::StationModuleData module(StationModuleTypes::Habitation);
        module.moduleLevel = level;
        // Appending may move the earlier module records, so references to them do not survive this
        // call.
        Record().stationModules->push_back(std::move(module));
    }

    static ItemData Item(int id, int price, int category = 0, bool craftable = true, int count = 0) {
        ItemData item;
        item.Id = id;
        item.ItemName = "Item" + std::to_string(id);
        item.PricePerUnit = price;
        item.Category = category;
        item.IsCraftable = craftable;
        item.Count = count;
        return item;
    }

    void SetCatalog(std::vector<ItemData> items) {
        // Copied first and moved second; the other way round the catalog would be filled from a
        // moved-from list.
        fabrication->catalog = items;
        fabrication->VisibleCatalog = std::move(items);
    }

    // The lookup is dereferenced unchecked, so the id must be in the catalog.
    ItemData& Catalog(int id) { return *fabrication->GetCatalogItem(id); }

    void MakeWorld() {
        world = platform::GameObject::Create("World");
        station = platform::GameObject::Create("Station", world)->AddComponent<SpaceStation>();
        station->SetEnabled(false);
        fabrication = platform::GameObject::Create("Fabrication", world)->AddComponent<S::Plans::FabricationManager>();
        storage = platform::GameObject::Create("Storage", world)->AddComponent<S::Plans::StorageManager>();
        auto* audio = platform::GameObject::Create("Audio", world)->AddComponent<S::AudioManager>();
        // The clip and the sound share one name, which is what Played is asked for. The list is
        // filled before InitAudioManager runs.
        for (const char* name : {"Select", "Close", "Error", "Transaction"}) {
            S::Sound sound;
            sound.audioClip = platform::Audio::Clip(name);
            sound.name = name;
            audio->sounds.push_back(sound);
        }
        audio->InitAudioManager();
        scenes::MainViewContext ctx;
        ctx.world = world;
        ctx.canvas = scenes::kit::MakeCanvas("Canvas");
        scenes::BuildShips(ctx);
        scenes::BuildTraffic(ctx);
        // The managers are picked up only after both builders have run.
        fleet = ShipManager::instance;
        // Visitors come only when a test asks for one.
        fleet->shipSpawnTimer = 1e9f;
        gates = S::JumpGateManager::instance;
        personnel = S::Personnel::PersonnelManager::instance;
        trade = S::TradeManager::instance->tradeUI->GetComponent<S::UIs::TradeUIManager>();
    }

    // A visitor of that kind come out of a gate at `at`, pointing at the station.
    Ship* Visit(Kind kind, Vector3 at = {0, 0, 300}) {
        // The kind is the index into the template list, so the Kind values must follow that list's
        // order.
        Ship* ship = platform::Instantiate(fleet->shipTemplateList[kind], fleet->shipCollection.get());
        ship->homePos = at;
        // Takes the shared counter's value and moves it on, so the next visitor gets another id.
        ship->shipId = ShipManager::shipId++;
        ship->transform()->SetPosition(at);
        // Needs the position set above, since the direction is taken from there.
        ship->transform()->LookAt(platform::vec3::zero);
        ShipManager::freighters.emplace_back(ship);
        ship->icon = fleet->AddShipIcon(ship, ship->shipId);
        return ship;
    }

    // A null ship and a ship without a state machine both read as "gone".
    static std::string State(const Ship* ship) {
        auto* machine = ship ? ship->gameObject()->GetComponent<S::StateMachines::StateMachine>() : nullptr;
        return machine ? machine->GetState() : "gone";
    }

    // Plays frames on the simulated clock until `done` holds or `seconds` have passed; returns the game
    // seconds played.
    static float RunUntil(const std::function<bool()>& done, float seconds, float dt = 0.05f) {
        float played = 0;
        // The condition is tested before each frame, so one that already holds plays nothing and
        // returns 0. The last frame may overshoot: 0.12 seconds at 0.05 a frame plays three
        // frames, 0.15 in all.
        while (played < seconds && !done()) {
            Frame(dt);
            played += dt;
        }
        return played;
    }

    static void Frame(float dt = 0.05f) {
        // The clock moves first, so code run in the frame already reads the new time; both take
        // the same step to stay together.
        platform::Clock::Advance(dt);
        platform::Engine::RunFrame(dt);
    }

    static int Played(const std::string& name) {
        int n = 0;
        // Each exact match of the clip name adds one, counted since the list was last cleared,
        // which SetUp does.
        for (const auto& played : platform::Audio::PlayedForTesting()) n += played.clip == name;
        return n;
    }

    // These stay null until MakeWorld sets them, and the fixture does not delete what they point
    // to.
    platform::GameObject* world = nullptr;
    SpaceStation* station = nullptr;
    S::Plans::FabricationManager* fabrication = nullptr;
    S::Plans::StorageManager* storage = nullptr;
    ShipManager* fleet = nullptr;
    S::JumpGateManager* gates = nullptr;
    S::Personnel::PersonnelManager* personnel = nullptr;
    S::UIs::TradeUIManager* trade = nullptr;
};

}  // namespace traffictest
