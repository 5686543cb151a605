#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ships/Ship.h"

namespace platform {
class ParticleSystem;
}
namespace com::Kelmora::Farholm::Scripts {
class StationModule;
struct StationModuleData;
}  // namespace com::Kelmora::Farholm::Scripts
namespace com::Kelmora::Farholm::Scripts::StateMachines {
class WorkerDroneMachine;
}

namespace com::Kelmora::Farholm::Scripts::Ships {

// The station's builder and repairer. It attends every module build or upgrade by circling the module
// until the work is done, and repairs damaged modules for minerals and gas, on the player's order or,
// with its auto-repair switch on, by itself.
class WorkerDrone : public Ship {
public:
    // Cleared when a repair ends.
    bool isRepairing = false;
    platform::Ref<StateMachines::WorkerDroneMachine> stateMachine;
    // Side thrusters, fired for the way the drone turns while it circles a module.
    platform::Ref<platform::ParticleSystem> leftThrust;
    platform::Ref<platform::ParticleSystem> rightThrust;
    // The module it repairs.
    platform::Ref<StationModule> module;

    // How far along +x from the module a drone sent to an upgrade is put, and from its target point one
    // sent back to an upgrade at start-up.
    static constexpr float kUpgradeStartOffsetX = 20;
    static constexpr float kResumeStartOffsetX = 25;
    // How far along +x from its target point a repairing drone circles.
    static constexpr float kRepairOffsetX = 25;

    int GetHoldSize() override;
    float GetSpeed() override;
    float GetTurnSpeed() override;
    // Worker drones deal no damage.
    float GetDamageModifier() override;
    // Starts the building work on targetModule, flying to targetPos.
    void Action() override;
    void Return() override;
    float GetShielding() override;
    std::string GetStatus() override;

    // Repairs `target` when the drone is free (its machine has no state or idles); otherwise ignored.
    void StartRepair(StationModule* target);

    // The integrity one frame of repair adds at the worker kind's Crafting level.
    static float RepairAmount(int craftingLevel);

    // The caller's part of sending a worker drone to a module build: the first idle worker drone is given
    // the module, aims at its look-at point, is put beside it and starts work. Null, with nothing changed,
    // when no worker drone is free.
    static WorkerDrone* AttendUpgrade(StationModule& target);
    // The same for a module found still upgrading when the station starts: the drone is put 25 units
    // beside the point it aims at.
    static WorkerDrone* ResumeUpgrade(StationModule& target);

    void Start() override;
    void Update() override;

    // The drone's machine: the one taken at start, or the one on its object before that.
    StateMachines::WorkerDroneMachine* WorkerMachine() const;

private:
    void CheckAutoRepair();
    void RepairTick();
    // Aims at the module's look-at point, or at the module when it has none.
    void AimAt(const StationModule& target);
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
