/*
 * Refreshes the status text every frame and passes the player's taps on to the drone; without a
 * drone the strip does nothing beyond flipping its own switch.
 */
#include "ships/worker/WorkerDroneControlDisplay.h"

#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void WorkerDroneControlDisplay::Update() {
    Ship* drone = ship.get();
    if (!drone) return;
    // The drone's state name serves as the localisation key, so renaming a state changes the
    // lookup.
    if (platform::ui::Text* status = statusText.get()) status->text = Localizations::LocalizationSystem::GetLocalisedValue(drone->GetStatus());
}

void WorkerDroneControlDisplay::ToggleTapped() {
    isOn = !isOn;
    // The drone gets the switch's value only on a tap.
    if (Ship* drone = ship.get()) drone->autoRepair = isOn;
}

void WorkerDroneControlDisplay::Return() {
    Ship* drone = ship.get();
    if (!drone) return;
    drone->isActive = false;
    drone->Return();
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
