/*
 * Picks the module a drone is to repair, places the drone beside it and circles until the work
 * must stop. Start settles the target once and Execute checks each frame whether to go home.
 * Integrity and stock are not changed here: WorkerDrone's RepairTick does that while this state is
 * current, and it also ends the repair at full integrity.
 */
#include "ships/worker/Repair.h"

#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"
#include "ships/states/Idle.h"
#include "ships/states/Orbit.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

namespace {

// Null when the module or the station is gone, or when the station has no record of that module
// type.
const StationModuleData* RecordOf(const StationModule* module) {
    const SpaceStation* station = SpaceStation::instance;
    return module && station ? station->GetModuleData(module->moduleType) : nullptr;
}

// A completion time already in the past does not count as upgrading.
bool IsUpgrading(const StationModuleData& record) {
    return record.upgradeCompleteTime && *record.upgradeCompleteTime > platform::Clock::Now();
}

}  // namespace

void Repair::Start() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    const SpaceStation* station = SpaceStation::instance;
    if (!s || !machine) return;
    // The module the drone was sent to, while it needs the work; else the first damaged one.
    StationModule* target = nullptr;
    if (auto* worker = dynamic_cast<Ships::WorkerDrone*>(s)) {
        const StationModuleData* record = RecordOf(worker->module.get());
        // The drone sets its module before switching here; one already at 100 is passed over for
        // the next damaged module.
        if (record && record->structuralIntegrity < 100) target = worker->module.get();
    }
    if (!target && station) {
        if (const StationModuleData* damaged = station->GetNextDamagedModule())
            target = station->GetSationModule(static_cast<StationModuleTypes>(damaged->moduleType));
    }
    if (!target) {
        // This switch runs Exit, so the isRepairing flag set before the repair began is cleared
        // even when there is nothing to repair.
        machine->SetState<Idle>(s);
        return;
    }
    module = target;
    s->targetTransform = target->gameObject();
    // The drone is placed at once, not flown: a targetPos x of 10 puts it at 35.
    s->transform()->SetPosition(s->targetPos + platform::Vector3{Ships::WorkerDrone::kRepairOffsetX, 0, 0});
    s->StartParticleSystems();
}

void Repair::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine) return;
    const SpaceStation* station = SpaceStation::instance;
    // A module that is gone, or that the station no longer records, has nothing left to repair.
    const StationModuleData* record = RecordOf(module.get());
    // Running out of either stock is enough to end the repair, even with plenty of the other.
    if (!station || station->Mineral() <= 0 || station->Gas() <= 0 || !record || IsUpgrading(*record)) {
        machine->SetState<ReturnToStation>(s);
        return;
    }
    // A ship of another kind circles too, just without side thrusters.
    auto* worker = dynamic_cast<Ships::WorkerDrone*>(s);
    CircleStep(*s, timePassed, deltaSpeed, isPaused, worker ? worker->leftThrust.get() : nullptr,
               worker ? worker->rightThrust.get() : nullptr);
}

void Repair::Exit() {
    if (auto* worker = dynamic_cast<Ships::WorkerDrone*>(ship())) worker->isRepairing = false;
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
