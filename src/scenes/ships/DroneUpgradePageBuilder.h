#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts::Ships {
class ShipComponent;
class ShipUpgrade;
}  // namespace com::Kelmora::Farholm::Scripts::Ships

namespace platform::ui {
class Button;
}

namespace scenes {

// The drone upgrade page, filling `parent`: the kind's entry, its component diagram and the detail area
// with the price and the upgrade and video buttons.
com::Kelmora::Farholm::Scripts::Ships::ShipUpgrade* MakeShipUpgradePage(platform::GameObject* parent);

// Makes `button` the video button of the upgrade panel it sits in.
void AttachAdButton(platform::ui::Button* button);

// One component tile of that page.
platform::Template<com::Kelmora::Farholm::Scripts::Ships::ShipComponent> ShipComponentTemplate();

}  // namespace scenes
