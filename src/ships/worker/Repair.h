#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts {
class StationModule;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A worker drone circles the damaged module it repairs. It goes home when minerals or gas run out or
// when the module starts an upgrade; the integrity itself is raised by the drone's own repair tick.
class Repair : public State {
public:
    using State::State;

    float timePassed = 0;
    float deltaSpeed = 0;
    bool isPaused = false;
    // The module whose upgrade ends the repair.
    platform::Ref<StationModule> module;

    void Start() override;
    void Execute() override;
    // The drone is no longer repairing, however the repair ended.
    void Exit() override;
    std::string GetStateName() const override { return "Repair"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
