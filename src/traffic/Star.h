#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// Marks the scene's star.
class Star : public platform::Component {};

}  // namespace com::Kelmora::Farholm::Scripts
