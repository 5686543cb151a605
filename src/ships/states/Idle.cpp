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

// Drones stay idle until an order moves them. The visitors' countdown back to their gate belongs to
// the visiting kinds, which the station does not have yet.
void Idle::Execute() {}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
