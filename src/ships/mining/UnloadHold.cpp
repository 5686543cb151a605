#include "ships/mining/UnloadHold.h"

#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/mining/Survey.h"
#include "ships/states/Idle.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void UnloadHold::Execute() {
    Ships::Ship* s = ship();
    if (!s) return;
    if (Wear() <= 0) s->isActive = false;
    timer -= platform::Time::deltaTime;
    if (timer > 0) return;
    StateMachine* machine = stateMachine.get();
    if (!machine) return;
    if (s->isActive) {
        // Once a round, so the minerals earned on the way reach the save file.
        if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
        machine->SetState<Survey>(s);
    } else {
        machine->SetState<Idle>(s);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
