#pragma once

#include "platform/core/Math.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// Flies a drone back to its dock (homePos, relative to the station) at the speed of its kind, wearing
// it on the way. Docked, a mining drone unloads, a worker drone idles, and any other kind stays here.
class ReturnToStation : public State {
public:
    using State::State;

    // How close to the dock counts as docked.
    static constexpr float kDockRadius = 5;

    void Execute() override;
    std::string GetStateName() const override { return "Returning to Station"; }

    // The dock in world space: homePos from the station's position.
    static platform::Vector3 Destination(const Ships::Ship& ship);
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
