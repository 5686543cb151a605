#include "ships/worker/WorkerDrone.h"

#include "persistence/records/StationModuleData.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ships/ShipManager.h"
#include "ships/states/Idle.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/Repair.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {
// What one frame of repair costs of each of minerals and gas, and the least stock that still pays it.
constexpr double kRepairCost = 0.01;
constexpr float kBaseRepair = 0.005f;
}  // namespace

int WorkerDrone::GetHoldSize() { return holdSize * ComponentLevel(ShipComponentType::OreHold); }

float WorkerDrone::GetSpeed() {
    return 1 + durability * maxSpeed * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion));
}

float WorkerDrone::GetTurnSpeed() {
    return durability * turnSpeed * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion));
}

float WorkerDrone::GetDamageModifier() { return 0; }

float WorkerDrone::GetShielding() {
    return durability * (static_cast<float>(ComponentLevel(ShipComponentType::Shielding)) / 20 * 100);
}

std::string WorkerDrone::GetStatus() {
    const StateMachines::StateMachine* machine = WorkerMachine();
    return machine ? machine->GetState() : "No State";
}

StateMachines::WorkerDroneMachine* WorkerDrone::WorkerMachine() const {
    if (StateMachines::WorkerDroneMachine* machine = stateMachine.get()) return machine;
    return gameObject()->GetComponent<StateMachines::WorkerDroneMachine>();
}

void WorkerDrone::Action() {
    isActive = true;
    StartParticleSystems();
    if (StateMachines::WorkerDroneMachine* machine = WorkerMachine()) machine->StartWork();
}

void WorkerDrone::Return() {
    if (StateMachines::WorkerDroneMachine* machine = WorkerMachine())
        machine->SetState<StateMachines::ReturnToStation>(this);
}

void WorkerDrone::AimAt(const StationModule& target) {
    const platform::GameObject* point = target.lookAt.get();
    targetPos = point ? point->transform.position() : target.transform()->position();
}

void WorkerDrone::StartRepair(StationModule* target) {
    StateMachines::WorkerDroneMachine* machine = WorkerMachine();
    if (!machine || !target) return;
    const std::string state = machine->GetState();
    if (state != "No State" && state != "Idle") return;
    module = target;
    AimAt(*target);
    isRepairing = true;
    machine->SetState<StateMachines::Repair>(this);
}

float WorkerDrone::RepairAmount(int craftingLevel) {
    if (craftingLevel < 1) return kBaseRepair;
    return static_cast<float>(craftingLevel) * 0.5f * kBaseRepair;
}

WorkerDrone* WorkerDrone::AttendUpgrade(StationModule& target) {
    ShipManager* fleet = ShipManager::instance;
    WorkerDrone* drone = fleet ? fleet->GetNextWorkerDrone() : nullptr;
    if (!drone) return nullptr;
    drone->targetModule = &target;
    drone->targetTransform = target.gameObject();
    drone->AimAt(target);
    drone->transform()->SetPosition(target.transform()->position() +
                                    platform::Vector3{kUpgradeStartOffsetX, 0, 0});
    drone->Action();
    return drone;
}

WorkerDrone* WorkerDrone::ResumeUpgrade(StationModule& target) {
    ShipManager* fleet = ShipManager::instance;
    WorkerDrone* drone = fleet ? fleet->GetNextWorkerDrone() : nullptr;
    if (!drone) return nullptr;
    // Aimed like a drone sent by the upgrade itself. The module object's own position would do for most
    // modules, but the command center stands at the station's origin, the zero vector, which reads as
    // no target at all: the drone would hang there and be offered for other work.
    drone->AimAt(target);
    drone->isActive = true;
    drone->targetModule = &target;
    drone->Action();
    drone->transform()->SetPosition(drone->targetPos + platform::Vector3{kResumeStartOffsetX, 0, 0});
    return drone;
}

void WorkerDrone::Start() {
    stateMachine = gameObject()->GetComponent<StateMachines::WorkerDroneMachine>();
    if (StateMachines::WorkerDroneMachine* machine = stateMachine.get(); machine && !machine->state) {
        machine->SetState<StateMachines::Idle>(this);
        isActive = false;
    }
    basePowerLevel = 1;
    baseMiningLevel = 0;
    baseCargoLevel = 10;
    baseRepairLevel = 20;
    maxSpeed = 10;
}

void WorkerDrone::Update() {
    CheckAutoRepair();
    RepairTick();
}

void WorkerDrone::CheckAutoRepair() {
    if (!autoRepair) return;
    StateMachines::WorkerDroneMachine* machine = WorkerMachine();
    const SpaceStation* station = SpaceStation::instance;
    if (!machine || !station || machine->GetState() != "Idle") return;
    const StationModuleData* damaged = station->GetNextDamagedModule();
    if (!damaged) return;
    // A module ordered but not built yet has no object to fly to.
    StationModule* target = station->GetSationModule(static_cast<StationModuleTypes>(damaged->moduleType));
    if (!target) return;
    AimAt(*target);
    // Set before the switch, so the repair watches the module it repairs.
    module = target;
    isRepairing = true;
    machine->SetState<StateMachines::Repair>(this);
}

void WorkerDrone::RepairTick() {
    StateMachines::WorkerDroneMachine* machine = WorkerMachine();
    if (!machine || machine->GetState() != "Repair") return;
    const StationModule* target = module.get();
    SpaceStation* station = SpaceStation::instance;
    if (!target || !station) return;
    StationModuleData* record = station->GetModuleData(target->moduleType);
    if (!record) return;
    if (record->structuralIntegrity >= 100) {
        machine->SetState<StateMachines::ReturnToStation>(this);
        isRepairing = false;
        return;
    }
    // The tick counts frames, not seconds; a paused game must not go on spending.
    if (platform::Time::timeScale <= 0) return;
    if (station->Mineral() >= kRepairCost || station->Gas() >= kRepairCost) {
        record->structuralIntegrity += RepairAmount(ComponentLevel(ShipComponentType::Crafting));
        station->SetMineral(station->Mineral() - kRepairCost);
        station->SetGas(station->Gas() - kRepairCost);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
