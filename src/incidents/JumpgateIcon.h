#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// An edge icon of the sentry view pointing towards one jump gate.
class JumpgateIcon : public platform::Component {
public:
    // The gate's position in the jump gate list.
    int index = 0;
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
