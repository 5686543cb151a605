#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {

class MiningDroneControlDisplay;
class Ship;
class WorkerDroneControlDisplay;

// One dock of the drone panel: the docked drone's picture, its control strip and the status light that
// also restores a worn drone.
class DroneControlArmDisplay : public platform::Component {
public:
    platform::Ref<platform::ui::Image> droneImage;
    int slotIndex = 0;
    platform::Ref<Ship> ship;
    platform::Ref<MiningDroneControlDisplay> miningDroneDisplay;
    platform::Ref<WorkerDroneControlDisplay> workerDroneControlDisplay;
    platform::Ref<platform::ui::Button> statusButton;

    void DisplayDrone(Ship* drone, int index);
    // Restores the drone to full durability when the station can pay for the wear.
    void StatusButtonClick();
    // Drones are never scrapped from the panel.
    void RemoveDrone() {}

    // The restore price of a drone worn to `durability`: minerals and gas, each rounded down.
    struct RestorePrice {
        int mineral = 0;
        int gas = 0;
    };
    static RestorePrice RestoreCost(float durability);

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
