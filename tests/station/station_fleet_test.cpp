/*
 * Loads the main view with a ship fleet in it and checks how worker drones are tied to station
 * upgrades, repairs and saves. StartMainView builds the scene, runs its first frames and fills the
 * station and panel pointers, so a test calls it before touching either; records a test needs at
 * start are saved before that call. Orders go in through the upgrade panel or a module's damage
 * panel, and the results are read from the drones in ShipManager's shared list, from the saved
 * record and from the sounds played.
 */
#include <string>

#include "StationFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "ships/ShipManager.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"
#include "station/ModuleUpgrade.h"
#include "station/StationModule.h"

namespace stationtest {
namespace {

using S::Ships::ShipManager;
using S::Ships::WorkerDrone;
using S::UIs::ModuleUpgrade;
using M = StationModuleTypes;

// The main view with a fleet in it: the game's own when its scene has one, otherwise a fleet service
// that builds bare worker drones.
class StationFleet : public StationFixture {
protected:
    // Can be called twice in one test: each call resets the shared ship state and loads the scene
    // again, which is how a restart is played out. Afterwards station and panel point into the
    // newest scene, while drone pointers taken earlier belong to the old one.
    void StartMainView() {
        ShipManager::ResetShared();
        platform::Engine::RegisterScene("MainViewWithFleet", [](platform::Scene& scene) {
            scenes::BuildMainView(scene);
            // Stays false only if no object carries a ShipManager, so the scene never ends up with
            // a second fleet service beside its own.
            bool hasFleet = false;
            scene.ForEachObject(
                [&](platform::GameObject* o) { hasFleet |= o->GetComponent<ShipManager>() != nullptr; },
                false);
            if (!hasFleet) AddFleet();
        });
        platform::Engine::LoadScene("MainViewWithFleet");
        Frame();
        Frame();
        station = SpaceStation::instance;
        // The panel is looked up after the frames and switched on here, because tests use its
        // button and text directly.
        platform::GameObject* root = platform::GameObject::Find("Canvas/ModuleUpgradePanel");
        root->SetActive(true);
        panel = root->GetComponent<ModuleUpgrade>();
    }

    // Sets the collection and the template straight after adding the component, within scene
    // building, so both are in place before the first frame asks for a drone. The state machine
    // goes on the same object as the drone, where the repair test reads its state.
    static void AddFleet() {
        auto* fleetObject = platform::GameObject::Create("Fleet");
        auto* fleet = fleetObject->AddComponent<ShipManager>();
        fleet->droneCollection = platform::GameObject::Create("Drones", fleetObject);
        fleet->workerDroneTemplate = [](platform::GameObject* parent) -> S::Ships::Ship* {
            auto* o = platform::GameObject::Create("WorkerDrone", parent);
            auto* drone = o->AddComponent<WorkerDrone>();
            o->AddComponent<S::StateMachines::WorkerDroneMachine>();
            return drone;
        };
    }

    // The fixture is torn down first and the shared ship list reset last, so no drones carry over
    // into the next test.
    void TearDown() override {
        StationFixture::TearDown();
        ShipManager::ResetShared();
    }

    // Filters the shared list down to worker drones; ships of another type fail the cast and are
    // skipped. The pointers are borrowed from the list and end with it.
    static std::vector<WorkerDrone*> Workers() {
        std::vector<WorkerDrone*> out;
        for (const auto& ship : ShipManager::shipList)
            if (auto* w = dynamic_cast<WorkerDrone*>(ship.get())) out.push_back(w);
        return out;
    }

    SpaceStation* station = nullptr;
    ModuleUpgrade* panel = nullptr;
};

TEST_F(StationFleet, ANewGameStartsWithItsFleetAndAnUpgradeTakesAWorkerDrone) {
    StartMainView();
    ASSERT_EQ(Workers().size(), 1u);
    ASSERT_GE(Record().shipList->size(), 1u);
    EXPECT_EQ(Record().shipList->front().shipType, S::Ships::ShipType::WorkerDrone);
    WorkerDrone* drone = Workers().front();

    // Ample stock, so that resources cannot be what keeps the button disabled here or further
    // down.
    station->SetMineral(1e6);
    station->SetGas(1e6);
    panel->LoadModule(M::CommandCenter);
    Frame();
    ASSERT_TRUE(panel->upgradeButton->interactable);
    ASSERT_TRUE(platform::ui::EventSystem::Click(
        platform::GameObject::Find("Canvas/ModuleUpgradePanel/Details/UpgradeButton")));
    S::StationModule* center = station->GetSationModule(M::CommandCenter);
    EXPECT_EQ(drone->targetModule.get(), center);
    EXPECT_EQ(drone->targetPos, center->lookAt->transform.position());
    EXPECT_TRUE(drone->isActive);

    // With its only worker drone away, the station cannot start another upgrade.
    panel->LoadModule(M::DroneControl);
    Frame();
    EXPECT_EQ(panel->upgradeButtonText->text, "Upgrade");
    EXPECT_FALSE(panel->upgradeButton->interactable);
    // Clears the sounds of the first upgrade, so the list below holds just what the refused call
    // plays.
    platform::Audio::ClearPlayedForTesting();
    const double mineral = station->Mineral();
    EXPECT_FALSE(panel->UpgradeModuleLevel());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Error"}));
    EXPECT_EQ(station->Mineral(), mineral);
    // A refusal leaves no trace: the minerals are unspent and no completion time is set.
    EXPECT_FALSE(station->GetModuleData(M::DroneControl)->upgradeCompleteTime);
}

// A save whose star system lost its station: the new station gets its starting fleet with records, so
// the next start finds the same three drones instead of building another fleet.
TEST_F(StationFleet, AStarSystemWithoutAStationGetsAFleetThatIsSaved) {
    // Builds a save with one star system that has jump gates but no station record, and writes it
    // out before the scene starts.
    SaveSystem::data.emplace();
    S::Saves::StarSystem system;
    system.jumpGates.emplace();
    SaveSystem::data->starSystems->push_back(std::move(system));
    SaveRecord();
    StartMainView();
    ASSERT_NE(SaveSystem::GetSelectedSpaceStationData(), nullptr);
    ASSERT_TRUE(Record().shipList.has_value());
    EXPECT_EQ(Record().shipList->size(), 3u);
    EXPECT_EQ(ShipManager::OwnedDrones().size(), 3u);

    Frame();  // the station saves what changed
    // The second start goes through the reset and the scene load again. A count of three, not six,
    // shows that the drones came back from their records.
    StartMainView();
    EXPECT_EQ(Record().shipList->size(), 3u);
    EXPECT_EQ(ShipManager::OwnedDrones().size(), 3u);
}

TEST_F(StationFleet, ARepairOrderSendsTheIdleWorkerDrone) {
    StartMainView();
    platform::Audio::ClearPlayedForTesting();
    S::StationModule* center = station->GetSationModule(M::CommandCenter);
    // Half integrity is enough for the next frame to bring up the damage panel that the order
    // starts from.
    station->GetModuleData(M::CommandCenter)->structuralIntegrity = 50;
    Frame();
    ASSERT_TRUE(center->damagePanel->activeSelf());
    center->ClickDamage();
    EXPECT_TRUE(center->damageConfirmPanel->activeSelf());
    center->ConfirmRepair();
    EXPECT_FALSE(center->damageConfirmPanel->activeSelf());
    EXPECT_FALSE(center->damagePanel->activeSelf());
    // One "Select" for opening the confirmation and one for confirming it.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Select", "Select"}));
    WorkerDrone* drone = Workers().front();
    EXPECT_EQ(drone->module.get(), center);
    EXPECT_EQ(drone->WorkerMachine()->GetState(), "Repair");

    // Nobody is left for a second order.
    center->ClickDamage();
    EXPECT_EQ(Played().back(), "Error");
}

TEST_F(StationFleet, AnUpgradeRunningAtStartGetsItsWorkerDroneBack) {
    NewRecord();
    // Due twenty minutes ahead, so the upgrade is still running when the scene starts and has to
    // claim a drone again.
    AddRecord(M::CommandCenter, 2).upgradeCompleteTime = platform::Clock::Now().AddMinutes(20);
    SaveRecord();
    StartMainView();
    ASSERT_FALSE(Workers().empty());
    WorkerDrone* drone = Workers().front();
    S::StationModule* center = station->GetSationModule(M::CommandCenter);
    EXPECT_EQ(drone->targetModule.get(), center);
    EXPECT_TRUE(drone->isActive);
}

}  // namespace
}  // namespace stationtest
