#include "ships/states/Idle.h"

#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/states/RotateTo.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/Visitor.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void Idle::Start() {
    Ships::Ship* s = ship();
    if (!s) return;
    s->StopParticleSystems();
    s->isActive = false;
    s->targetPos = platform::vec3::zero;
}

// Drones stay idle until an order moves them; a visitor counts down its transactionTimer and turns for
// its gate.
void Idle::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine || !Ships::Visitor::IsVisitor(s)) return;
    s->transactionTimer -= platform::Time::deltaTime;
    if (s->transactionTimer > 0) return;
    s->StartParticleSystems();
    s->targetPos = s->homePos;
    machine->SetState<RotateTo>(s);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
