/*
 * Sets up a small world for fleet tests out of a save record, a station object that stays disabled
 * and the ship manager. A test makes the save with NewSave, changes it through Record and
 * AddModule, and calls MakeWorld before it uses Dock, PlaceModule or the pointers at the end. The
 * fleet lives in statics of ShipManager, so the fixture clears them both before and after a test.
 */
#pragma once

#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "support/SaveFixture.h"

namespace shipstest {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::Vector3;
using S::SpaceStation;
using S::SpaceStationData;
using S::StationModuleData;
using S::Ships::Ship;
using S::Ships::ShipData;
using S::Ships::ShipManager;
using S::Ships::ShipType;

// A save with one station, a station object that never runs its own start (so nothing reloads the
// record behind the test's back) and the game's fleet with its real templates and docks.
class FleetFixture : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        ShipManager::ResetShared();
        // A fixed seed makes the random draws repeat from run to run.
        platform::Random::InitState(7);
    }

    void TearDown() override {
        SaveFixture::TearDown();
        ShipManager::ResetShared();
    }

    // A save as a new game has it before its drones: one station, the three drone kinds usable.
    SpaceStationData& NewSave() {
        NewGameBeforeDrones();
        return Record();
    }

    SpaceStationData& Record() { return *SaveSystem::GetSelectedSpaceStationData(); }

    StationModuleData& AddModule(StationModuleTypes type, int level) {
        StationModuleData module(type);
        module.moduleLevel = level;
        // Growing the list may move its records, so use the returned reference before adding
        // another module.
        Record().stationModules->push_back(std::move(module));
        return Record().stationModules->back();
    }

    void MakeWorld() {
        world = platform::GameObject::Create("World");
        platform::GameObject* root = platform::GameObject::Create("Station", world);
        station = root->AddComponent<SpaceStation>();
        station->SetEnabled(false);
        // The loop runs from 0 to Drydock, so it relies on Drydock being the last kind; one
        // declared after it would get no template here.
        for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
            station->stationModules.push_back(scenes::ModuleTemplate(static_cast<StationModuleTypes>(kind)));
        scenes::MainViewContext ctx;
        ctx.world = world;
        scenes::BuildShips(ctx);
        // Read after BuildShips, because the reset in SetUp leaves no manager from an earlier
        // test.
        fleet = ShipManager::instance;
    }

    // The module object of a kind, placed where the test says.
    S::StationModule* PlaceModule(StationModuleTypes type, const Vector3& at) {
        S::StationModule* module = platform::Instantiate(scenes::ModuleTemplate(type), world);
        module->moduleType = type;
        module->transform()->SetPosition(at);
        return module;
    }

    static ShipData Saved(ShipType type, int index, Vector3 home = {0, 0, 0}) {
        ShipData r(type);
        r.shipIndex = index;
        r.level = 1;
        r.isLocked = false;
        r.homePos = std::vector<float>{home.x, home.y, home.z};
        return r;
    }

    static std::vector<Ship*> Live() {
        std::vector<Ship*> out;
        // Empty entries are skipped, so the result can be shorter than shipList. The pointers are
        // borrowed and must not outlive the manager's entries.
        for (const auto& s : ShipManager::shipList)
            if (s) out.push_back(s.get());
        return out;
    }

    Vector3 Dock(int index) const { return fleet->GetShipOrigin(index).second; }

    // At 0.02 seconds a frame, 50 frames make one second of game time.
    static void Frame(float seconds = 0.02f) { platform::Engine::RunFrame(seconds); }
    static void Frames(int n, float seconds = 0.02f) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    // Null until MakeWorld has run; the fixture does not delete them.
    platform::GameObject* world = nullptr;
    SpaceStation* station = nullptr;
    ShipManager* fleet = nullptr;
};

}  // namespace shipstest
