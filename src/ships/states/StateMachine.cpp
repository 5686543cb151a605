#include "ships/states/StateMachine.h"

#include "platform/core/Math.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/states/RotateTo.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

using platform::Vector3;

void StateMachine::SetState(std::shared_ptr<State> next) {
    // Held here so that a state replaced from inside its own Exit or Start lives to the end of the call.
    std::shared_ptr<State> previous = state;
    if (previous && previous != next) previous->Exit();
    state = next;
    if (next) next->Start();
    // Replaced from inside the Execute that Update runs: it finishes that call on itself.
    if (executing_ && previous) replaced_.push_back(std::move(previous));
}

std::string StateMachine::GetState() const { return state ? state->GetStateName() : "No State"; }

void StateMachine::Update() {
    if (!state) return;
    // Not a copy of the handle: a state that replaces itself is kept in replaced_ until its Execute
    // returns, so the frame pays no count up and down for the many that do not.
    State* current = state.get();
    executing_ = true;
    current->Execute();
    executing_ = false;
    replaced_.clear();
}

void StateMachine::Describe(Fields& out) const { out.emplace_back("state", GetState()); }

// Aims 60 units short of the station on the ship's side, shifted 20 units in a random direction.
// With the ship at (100, 0, 0), the station at the origin and r = (0, 1, 0), the result is (60,
// 20, 0).
Vector3 ShipStateMachine::ApproachPoint(const Vector3& shipPosition, const Vector3& stationPosition) {
    const float rx = platform::Random::Range(-1.0f, 1.0f);
    const float ry = platform::Random::Range(-1.0f, 1.0f);
    const float rz = platform::Random::Range(-1.0f, 1.0f);
    const Vector3 r = platform::Normalized({rx, ry, rz});
    const Vector3 u = platform::Normalized(stationPosition - shipPosition);
    return stationPosition - 60.0f * u + 20.0f * r;
}

void ShipStateMachine::Start() {
    Ships::Ship* s = gameObject()->GetComponent<Ships::Ship>();
    ship = s;
    shipStateMachine = this;
    if (!s) return;
    const SpaceStation* station = SpaceStation::instance;
    const Vector3 stationPosition = station ? station->transform()->position() : platform::vec3::zero;
    s->targetPos = ApproachPoint(s->transform()->position(), stationPosition);
    // Two draws that nothing reads; they keep every later draw of a seeded run in its place.
    platform::Random::Range(10.0f, 20.0f);
    platform::Random::Range(0, 2);
    // A ship under construction keeps its target but gets no state here, so Update does nothing
    // for it until one is set.
    if (!s->underConstruction) SetState<RotateTo>(s);
}

void WorkerDroneMachine::Start() {
    Ships::Ship* s = gameObject()->GetComponent<Ships::Ship>();
    drone = s;
    ship = s;
    shipStateMachine = this;
}

void WorkerDroneMachine::StartWork() {
    Ships::Ship* s = drone.get();
    // Covers a call that comes before Start has filled in drone.
    if (!s) s = gameObject()->GetComponent<Ships::Ship>();
    if (!s) return;
    s->StartParticleSystems();
    SetState<RotateTo>(s);
}

void MiningDroneMachine::Start() { drone = gameObject()->GetComponent<Ships::Ship>(); }

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
