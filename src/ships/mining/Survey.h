#pragma once

#include <string>

#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A started mining drone picks a random asteroid of the belt and turns towards it. With an empty belt
// it keeps looking, where it is, every frame.
class Survey : public State {
public:
    using State::State;

    void Execute() override;
    std::string GetStateName() const override { return "Surveying"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
