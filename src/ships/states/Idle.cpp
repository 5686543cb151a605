#include "ships/states/Idle.h"

#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void Idle::Start() {
    Ships::Ship* s = ship();
    if (!s) return;
    s->StopParticleSystems();
    s->isActive = false;
    s->targetPos = platform::vec3::zero;
}

// Drones stay idle until an order moves them; the countdown that sends a visitor back to its gate comes
// with the visiting kinds.
void Idle::Execute() {}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
