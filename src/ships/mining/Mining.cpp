/*
 * Wears the drone each frame of its stay at the asteroid and switches it to ReturnToStation once
 * the timer reaches zero.
 */
#include "ships/mining/Mining.h"

#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void Mining::Execute() {
    Ships::Ship* s = ship();
    if (!s) return;
    Wear();
    timer -= platform::Time::deltaTime;
    if (timer > 0) return;
    if (StateMachine* machine = stateMachine.get()) machine->SetState<ReturnToStation>(s);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
