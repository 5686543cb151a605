#pragma once

#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A ship with nothing to do. Drones wait here until an order moves them; a visitor that has done its
// business waits out its transactionTimer and then heads back to its gate.
class Idle : public State {
public:
    using State::State;

    void Start() override;
    void Execute() override;
    std::string GetStateName() const override { return "Idle"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
