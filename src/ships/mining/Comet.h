#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class ParticleSystem;
}

namespace com::Kelmora::Farholm::Scripts {

// Keeps a comet's tail streaming away from its centre (the station) wherever the comet is on its orbit.
class Comet : public platform::Component {
public:
    platform::Ref<platform::ParticleSystem> cometTail;
    // Turned each frame to look at the comet; the tail copies its rotation.
    platform::Ref<platform::GameObject> center;

    // How long a tail particle lives, in seconds: the tail's length.
    static constexpr float kTailLifetime = 5;

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
