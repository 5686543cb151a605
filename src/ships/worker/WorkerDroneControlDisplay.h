#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {

class Ship;

// The drone panel's strip for one worker drone: its status, the auto-repair switch and the recall.
class WorkerDroneControlDisplay : public platform::Component {
public:
    platform::Ref<platform::ui::Text> statusText;
    // The drone shown; the drone panel sets it.
    platform::Ref<Ship> ship;
    platform::Ref<platform::ui::Image> toggleCheck;
    // Off whenever the strip is made: auto-repair is not saved.
    bool isOn = false;

    // The auto-repair switch.
    void ToggleTapped();
    // The recall button.
    void Return();

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
