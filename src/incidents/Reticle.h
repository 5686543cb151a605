#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {
class StationModule;
}

namespace com::Kelmora::Farholm::Scripts::Incidents {

// A read-out of one module: its integrity, name and status, a red veil that thickens as it is damaged,
// and a repair button while it is damaged.
class Reticle : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    platform::Ref<platform::GameObject> reticlePanel;
    platform::Ref<StationModule> module;
    platform::Ref<platform::ui::Text> integrityText;
    platform::Ref<platform::ui::Text> moduleName;
    platform::Ref<platform::ui::Text> statusText;
    platform::Ref<platform::ui::Image> statusImage;
    platform::Ref<platform::ui::Button> repairButton;

    void SetTarget(StationModule* mod);
    void ClearTarget();
    // Repairs are the worker drones' work; the button only notes the request.
    void RepairModule();

    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
