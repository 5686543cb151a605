#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts::Ships {
class Ship;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

class StateMachine;

// One step of a ship's behaviour. A state does all of its work inside each call and ends itself by
// handing the next state to its machine; nothing is suspended across frames.
class State {
public:
    State() = default;
    State(Ships::Ship* ship, StateMachine* machine);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Multiplier of the ship's durabilityDecrease while this state wears it.
    float durabilityDecreaseModifier = 1;
    // The ship the state acts on; states check its kind before they touch it.
    platform::Ref<Ships::Ship> entity;
    // The machine this state switches.
    platform::Ref<StateMachine> stateMachine;

    virtual void Start() {}
    virtual void Execute() {}
    virtual void Exit() {}
    virtual std::string GetStateName() const { return {}; }

protected:
    // The entity when it still exists, else null.
    Ships::Ship* ship() const { return entity.get(); }
    // Wears the ship by its durabilityDecrease times this state's multiplier over the frame time.
    // Returns the durability left.
    float Wear();
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
