/*
 * Binds a state to its ship and machine, and applies the wear that states share.
 */
#include "ships/states/State.h"

#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

State::State(Ships::Ship* ship, StateMachine* machine) : entity(ship), stateMachine(machine) {}

float State::Wear() {
    Ships::Ship* s = ship();
    if (!s) return 0;
    // With a decrease of 2, a modifier of 3 and a 0.5 s frame, durability drops by 3; it may fall
    // below zero.
    s->durability -= s->durabilityDecrease * durabilityDecreaseModifier * platform::Time::deltaTime;
    return s->durability;
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
