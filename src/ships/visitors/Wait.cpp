/*
 * Keeps a trader's trade entry open until the ship's timer has passed, then switches state, which
 * runs Exit and closes the entry.
 */
#include "ships/visitors/Wait.h"

#include "platform/clock/Clock.h"
#include "ships/Ship.h"
#include "ships/states/Idle.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/BuySell.h"
#include "ships/visitors/PassengerShip.h"
#include "ships/visitors/VisitorStay.h"
#include "traffic/TradeTransaction.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void Wait::Start() { transaction = VisitorStay::Open(ship()); }

void Wait::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    // A ship without a timer stays here until something else switches its machine.
    if (!s || !machine || !s->timer || *s->timer > platform::Clock::Now()) return;
    // A passenger ship skips BuySell and gets the same Idle state and timer value directly, one
    // state sooner.
    if (dynamic_cast<Ships::PassengerShip*>(s)) {
        machine->SetState<Idle>(s);
        s->transactionTimer = 1;
    } else {
        machine->SetState<BuySell>(s);
    }
}

void Wait::Exit() { VisitorStay::Close(transaction); }

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
