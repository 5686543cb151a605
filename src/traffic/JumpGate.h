#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// Marks the object that the gate manager copies for each jump gate.
class JumpGate : public platform::Component {};

}  // namespace com::Kelmora::Farholm::Scripts
