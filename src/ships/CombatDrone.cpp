/*
 * Computes the combat drone's ratings from component levels and condition, and puts it into its
 * Idle and ReturnToStation states. Apart from the hold size, each rating is multiplied by
 * durability, so wear lowers them in proportion.
 */
#include "ships/CombatDrone.h"

#include "ships/states/Idle.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

int CombatDrone::GetHoldSize() { return ComponentLevel(ShipComponentType::OreHold) * 2 + holdSize / 4; }

// The + 1 keeps a drone with propulsion level 0 moving, at durability * maxSpeed.
float CombatDrone::GetSpeed() {
    return durability * maxSpeed * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion) + 1);
}

float CombatDrone::GetTurnSpeed() {
    return durability * turnSpeed * 2 * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion));
}

float CombatDrone::GetDamageModifier() {
    return durability * damageModifier *
           (0.5f * static_cast<float>(ComponentLevel(ShipComponentType::MiningEfficiency)));
}

float CombatDrone::GetShielding() {
    // The cast comes before the division, so levels below 20 are not lost: level 5 at full
    // durability gives 25.
    return durability * (static_cast<float>(ComponentLevel(ShipComponentType::Shielding)) / 20 * 100);
}

void CombatDrone::Action() { isActive = true; }

void CombatDrone::Return() {
    isActive = false;
    if (StateMachines::StateMachine* machine = Machine())
        machine->SetState<StateMachines::ReturnToStation>(this);
}

std::string CombatDrone::GetStatus() {
    const StateMachines::StateMachine* machine = Machine();
    return machine ? machine->GetState() : "No State";
}

void CombatDrone::Start() {
    if (StateMachines::StateMachine* machine = Machine()) machine->SetState<StateMachines::Idle>(this);
    // Set after the state change, so the drone starts inactive whatever entering Idle does.
    isActive = false;
    baseMiningLevel = 0;
    baseCargoLevel = 10;
    basePowerLevel = 10;
    baseArmorLevel = 1;
    baseShieldingLevel = 1;
    baseWeaponLevel = 1;
    damageModifier = combatDamageModifier;
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
