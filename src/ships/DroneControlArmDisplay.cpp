/*
 * Shows one drone in its arm slot and sells its repair. DisplayDrone stores the ship and picks the
 * picture and the strip for its kind; Update then tints the status button by durability.
 * StatusButtonClick prices the wear with RestoreCost, takes minerals and gas from the station and
 * sets the durability back to 1.
 */
#include "ships/DroneControlArmDisplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "persistence/SaveSystem.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/Numbers.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/mining/MiningDroneControlDisplay.h"
#include "ships/worker/WorkerDroneControlDisplay.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {

void Show(platform::Component* c, bool shown) {
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

// Both limits belong to the lower colour: exactly 0.75 is yellow. A value that is not a number
// fails both tests and is red.
platform::ui::Color StatusColor(float durability) {
    if (durability > 0.75f) return platform::ui::Color::green();
    if (durability > 0.3f) return platform::ui::Color::yellow();
    return platform::ui::Color::red();
}

}  // namespace

void DroneControlArmDisplay::DisplayDrone(Ship* drone, int index) {
    slotIndex = index;
    ship = drone;
    // With no drone the slot still forgets its old ship, so Update and StatusButtonClick do
    // nothing.
    if (!drone) return;
    const char* side = index % 2 != 0 ? "Right" : "Left";
    const char* kind = drone->shipType == ShipType::CombatDrone   ? "Combat"
                       : drone->shipType == ShipType::MiningDrone ? "Mining"
                                                                  : "Worker";
    // An odd index means the right side: a mining drone at index 3 loads Drones/RightMiningDrone.
    if (platform::ui::Image* image = droneImage.get())
        image->sprite = platform::Resources::LoadSprite(fmt::format("Drones/{0}{1}Drone", side, kind));
    if (MiningDroneControlDisplay* strip = miningDroneDisplay.get()) {
        strip->ship = drone;
        Show(strip, drone->shipType == ShipType::MiningDrone);
    }
    if (WorkerDroneControlDisplay* strip = workerDroneControlDisplay.get()) {
        strip->ship = drone;
        Show(strip, drone->shipType == ShipType::WorkerDrone);
    }
}

DroneControlArmDisplay::RestorePrice DroneControlArmDisplay::RestoreCost(float durability) {
    // Wear below nothing is no wear, and a durability that is not a number counts as worn out.
    const float wear = std::isnan(durability) ? 1.0f : 1.0f - std::clamp(durability, 0.0f, 1.0f);
    // Truncation drops fractions: durability 0.25 is a wear of 0.75, so 37.5 and 7.5 become 37
    // minerals and 7 gas; a fully worn drone costs 50 and 10.
    return {static_cast<int>(platform::Truncate(wear * 50.0)), static_cast<int>(platform::Truncate(wear * 10.0))};
}

void DroneControlArmDisplay::StatusButtonClick() {
    Ship* drone = ship.get();
    SpaceStation* station = SpaceStation::instance;
    if (!drone || !station) return;
    if (drone->durability >= 1) return;
    const RestorePrice price = RestoreCost(drone->durability);
    // Both amounts are checked before either is taken, so a refusal costs nothing.
    if (station->Mineral() < price.mineral || station->Gas() < price.gas) return;
    station->SetGas(station->Gas() - price.gas);
    station->SetMineral(station->Mineral() - price.mineral);
    drone->durability = 1;
    // The listed ship and the saved record are found by shipIndex and set to 1 like the drone
    // shown here, so that all three agree.
    for (const auto& ref : ShipManager::shipList) {
        if (Ship* live = ref.get(); live && live->shipIndex == drone->shipIndex) {
            live->durability = 1;
            break;
        }
    }
    if (SpaceStationData* record = SpaceStation::StationData(); record && record->shipList) {
        for (ShipData& saved : *record->shipList) {
            if (saved.shipIndex != drone->shipIndex) continue;
            saved.durability = 1;
            break;
        }
    }
    station->dataChanged = true;
}

void DroneControlArmDisplay::Update() {
    const Ship* drone = ship.get();
    platform::ui::Button* button = statusButton.get();
    if (!drone || !button) return;
    if (auto* light = button->gameObject()->GetComponent<platform::ui::Image>())
        light->color = StatusColor(drone->durability);
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
