#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// Makes an alert image throb: its opacity swings between 0 and 0.5, a fixed step every frame.
class PulseIntensity : public platform::Component {
public:
    platform::Ref<platform::ui::Image> image;
    // The image's colour as it was at the start; only its opacity changes.
    platform::ui::Color color;
    float alpha = 0;
    float step = -0.005f;

    void Start() override;
    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
