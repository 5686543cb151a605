#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// What every incident object has: the particle systems that show it.
class Incident : public platform::Component {
public:
    std::vector<platform::Ref<platform::ParticleSystem>> particles;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
