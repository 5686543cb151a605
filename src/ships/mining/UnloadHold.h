#pragma once

#include <string>

#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// A docked mining drone empties its hold, then sets out again while it is still started, or idles.
// The income was credited on the way; this is the pause at the dock and the moment the station saves.
class UnloadHold : public State {
public:
    UnloadHold(Ships::Ship* ship, StateMachine* machine) : State(ship, machine) {
        durabilityDecreaseModifier = 0.2f;
    }

    float timer = 1.5f;  // seconds at the dock

    void Execute() override;
    std::string GetStateName() const override { return "Unloading hold"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
