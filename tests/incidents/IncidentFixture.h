/*
 * Builds a small scene with a station and its incident services for the tests to run. Open writes
 * a save, drops the copy in memory, registers a scene and loads it; the tests then step time with
 * Frame and read damage through Modules and Ships, which reach into the selected station's record.
 * Open has to come before RedShown and YellowShown, since it fills the alerts pointer they follow.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "incidents/AlertManager.h"
#include "incidents/MeteorStorm.h"
#include "incidents/SolarFlare.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/incidents/IncidentsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "support/SaveFixture.h"

namespace incidenttest {

namespace S = com::Kelmora::Farholm::Scripts;
namespace In = S::Incidents;
using S::Ships::ShipData;
using S::Ships::ShipType;

// A station with the incidents of the main view around it: the station object loads a save the test
// writes, the alert service, the storm and the flare are the game's own, built by the scene's builder.
class IncidentFixture : public testsupport::SaveFixture {
protected:
    // Twenty frames make one second at this step, so 200 calls of Frame() cover ten seconds.
    static constexpr float kFrame = 0.05f;

    // Writes a station with `modules` module records at full integrity and the given ship records, and
    // opens the scene on it.
    void Open(int modules, std::vector<ShipData> ships = {}, uint64_t seed = 1) {
        // Seeding comes before the scene loads, so random draws made while it starts up repeat for
        // the same seed.
        platform::Random::InitState(seed);
        SaveSystem::data.emplace();
        S::Saves::StarSystem system;
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        for (int i = 0; i < modules; ++i) {
            // Types cycle through the values 0 to 6: with nine modules, the last two records get
            // types 0 and 1 again.
            S::StationModuleData m(static_cast<StationModuleTypes>(i % 7));
            m.moduleLevel = 1;
            m.structuralIntegrity = 100;
            system.spaceStation->stationModules->push_back(m);
        }
        system.spaceStation->shipList = std::move(ships);
        SaveSystem::data->starSystems->push_back(std::move(system));
        // ASSERT macros return from the enclosing function without a value, so Open has to stay
        // void.
        ASSERT_TRUE(SaveSystem::SaveStation());
        SaveSystem::data.reset();

        platform::Engine::RegisterScene("Incidents", [](platform::Scene&) {
            scenes::MainViewContext ctx;
            ctx.world = platform::GameObject::Create("World");
            ctx.canvas = scenes::kit::MakeCanvas("Canvas");
            scenes::BuildStation(ctx);
            scenes::BuildIncidents(ctx);
        });
        platform::Engine::LoadScene("Incidents");
        // This frame already uses up kFrame of play time, which a test that measures time from the
        // start has to count in.
        Frame();
        alerts = In::AlertManager::instance;
        ASSERT_NE(alerts, nullptr);
        ASSERT_NE(In::MeteorStorm::instance, nullptr);
        ASSERT_NE(In::SolarFlare::instance, nullptr);
    }

    static void Frame(float dt = kFrame) { platform::Engine::RunFrame(dt); }

    // Null counts as not shown, and so does a component whose own object is active under an
    // inactive parent.
    static bool Shown(const platform::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    bool RedShown() const { return Shown(alerts->redAlertImage.get()); }
    bool YellowShown() const { return Shown(alerts->yellowAlertImage.get()); }

    static std::vector<S::StationModuleData>& Modules() {
        return *SaveSystem::GetSelectedSpaceStationData()->stationModules;
    }
    static std::vector<ShipData>& Ships() { return *SaveSystem::GetSelectedSpaceStationData()->shipList; }

    static ShipData Drone(ShipType type, bool active, float durability, int index) {
        ShipData d(type);
        d.isActive = active;
        d.durability = durability;
        d.shipIndex = index;
        d.isLocked = false;
        return d;
    }

    // Null until Open has run; it points at the service of the scene loaded last.
    In::AlertManager* alerts = nullptr;
};

}  // namespace incidenttest
