/*
 * Sends a started mining drone towards a random asteroid of the belt and copies its chosen survey
 * type into its station record. The target is stored on the ship before the switch to RotateTo,
 * since that state and MoveTo after it both read targetPos. Without a belt or ship records it
 * returns early and tries again on the next Execute.
 */
#include "ships/mining/Survey.h"

#include <algorithm>

#include "persistence/records/SpaceStationData.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/states/Idle.h"
#include "ships/states/RotateTo.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

void Survey::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine) return;
    s->isActive = true;
    const AsteroidBelt* belt = AsteroidBelt::instance;
    SpaceStationData* station = SpaceStation::StationData();
    if (!belt || belt->asteroids.empty() || !station || !station->shipList || station->shipList->empty())
        return;
    // The drone's record stands at its shipIndex; a drone whose index is not in the list has no record
    // to tell.
    auto& records = *station->shipList;
    // A negative surveyType is stored as 0, so -1 becomes 0 while 2 stays 2.
    if (s->shipIndex >= 0 && s->shipIndex < static_cast<int>(records.size()))
        records[s->shipIndex].surveyType = std::max(s->surveyType, 0);
    const int pick = platform::Random::Range(0, static_cast<int>(belt->asteroids.size()));
    const Asteroid* asteroid = belt->asteroids[pick].get();
    // Idle's Start also clears isActive, undoing the flag set above.
    if (!asteroid) {
        machine->SetState<Idle>(s);
        return;
    }
    s->targetPos = asteroid->transform()->position();
    machine->SetState<RotateTo>(s);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
