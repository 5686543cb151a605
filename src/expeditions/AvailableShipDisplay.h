#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {
class Ship;
}

namespace com::Kelmora::Farholm::Scripts::Expeditions {

class AvailableExpeditions;

// A tile of the idle ships that can be sent; tapping it adds the ship to the run or takes it off.
class AvailableShipDisplay : public platform::Component {
public:
    platform::Ref<Ships::Ship> ship;
    int cargoPower = 0;
    int combatPower = 0;
    int miningPower = 0;
    int repairPower = 0;
    bool isSelected = false;
    platform::Ref<platform::ui::Image> border;
    platform::Ref<platform::ui::Image> icon;
    platform::Ref<platform::ui::Text> powerText;
    platform::Ref<platform::ui::Button> button;
    platform::Ref<AvailableExpeditions> owner;

    void InitShip(Ships::Ship& ship);
    void Select();
    void Remove();
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
