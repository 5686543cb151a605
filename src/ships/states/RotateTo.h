#pragma once

#include "platform/core/Math.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// Turns the ship towards its targetPos before it flies off: a first kick, then a slow yaw of a fifth
// of a degree per frame until its heading lines up with the target.
class RotateTo : public State {
public:
    using State::State;

    platform::Vector3 rot{0, 0, 0};
    platform::Vector3 target{0, 0, 0};
    float deltaY = 0;

    void Execute() override;
    std::string GetStateName() const override { return "Rotate To"; }

private:
    float turned_ = 0;  // degrees of yaw so far
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
