#pragma once

#include <string>

#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A mining drone works its asteroid for a while, at three times its usual wear, then flies home. The
// asteroid itself never runs out.
class Mining : public State {
public:
    Mining(Ships::Ship* ship, StateMachine* machine) : State(ship, machine) {
        durabilityDecreaseModifier = 3;
    }

    float timer = 30;  // seconds left at the asteroid

    void Execute() override;
    std::string GetStateName() const override { return "Mining"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
