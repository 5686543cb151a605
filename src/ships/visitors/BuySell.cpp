/*
 * Lasts a single Execute: it switches the ship to Idle and leaves transactionTimer at 1, or does
 * nothing without a ship or machine.
 */
#include "ships/visitors/BuySell.h"

#include "ships/Ship.h"
#include "ships/states/Idle.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void BuySell::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine) return;
    machine->SetState<Idle>(s);
    s->transactionTimer = 1;
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
