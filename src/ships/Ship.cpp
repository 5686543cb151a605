/*
 * Holds what the kinds of ship share: taking over and writing out a drone's record, engine flames,
 * power ratings and the icon. Ratings combine base values on the ship with levels looked up for
 * its whole kind through ShipManager, so ships of one kind with equal bases rate alike.
 */
#include "ships/Ship.h"

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "ships/ShipManager.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// GetSprite builds the icon path from these names, so changing one also changes which icon is
// loaded.
std::string ShipTypeName(ShipType type) {
    switch (type) {
        case ShipType::Freighter:
            return "Freighter";
        case ShipType::Shuttle:
            return "Shuttle";
        case ShipType::Cruise:
            return "Cruise";
        case ShipType::Resource:
            return "Resource";
        case ShipType::CombatDrone:
            return "CombatDrone";
        case ShipType::MiningDrone:
            return "MiningDrone";
        case ShipType::WorkerDrone:
            return "WorkerDrone";
        case ShipType::Sentry:
            return "Sentry";
        case ShipType::Fighter:
            return "Fighter";
        case ShipType::Frigate:
            return "Frigate";
    }
    // Reached only by a value outside the cases above.
    return std::to_string(static_cast<int>(type));
}

void Ship::InitDrone(const ShipData& data, int index, bool constructing) {
    underConstruction = constructing;
    durability = data.durability;
    shipType = data.shipType;
    // A record with no position, or with fewer than three numbers, leaves the homePos already set
    // on the ship.
    if (data.homePos && data.homePos->size() >= 3)
        homePos = {(*data.homePos)[0], (*data.homePos)[1], (*data.homePos)[2]};
    // A local position, because a drone's dock is given relative to the station.
    transform()->localPosition = homePos;
    isActive = data.isActive;
    level = data.level;
    surveyType = data.surveyType;
    isAssigned = data.isAssigned;
    expeditionId = data.expeditionId;
    isLocked = data.isLocked;
    shipIndex = index;
    // Without an expedition the drone starts unassigned and inactive, whatever its record said.
    // This must follow the copies above, which would otherwise set the flags again.
    if (!expeditionId) {
        isAssigned = false;
        isActive = false;
    }
}

ShipData Ship::BuildShipData() const {
    ShipData data;
    data.durability = durability;
    data.homePos = std::vector<float>{homePos.x, homePos.y, homePos.z};
    data.shipType = shipType;
    data.shipIndex = shipId;
    data.level = level;
    // Working, not merely present: a record marked active earns offline income for a mining drone.
    data.isActive = isActive && durability > 0 && isActiveAndEnabled();
    data.surveyType = surveyType;
    data.upgradeCompleteTime = upgradeCompleteTime;
    data.isLocked = isLocked;
    // An empty mount is written as Autocannon, so the record does not distinguish the two.
    auto weapon = [](const std::optional<ShipWeaponType>& w) {
        return static_cast<int32_t>(w.value_or(ShipWeaponType::Autocannon));
    };
    data.weapon0Type = weapon(weapon0Type);
    data.weapon1Type = weapon(weapon1Type);
    data.weapon2Type = weapon(weapon2Type);
    data.weapon3Type = weapon(weapon3Type);
    return data;
}

void Ship::Destroy() {
    // The qualifier is needed, since a bare Destroy here would find this method. The flag is set
    // afterwards, so the call must leave this object alive until the method returns.
    platform::Destroy(gameObject());
    toDestroy = true;
}

void Ship::StartParticleSystems() {
    for (const auto& flame : particleSystems)
        if (platform::GameObject* o = flame.get()) o->SetActive(true);
}

void Ship::StopParticleSystems() {
    for (const auto& flame : particleSystems)
        if (platform::GameObject* o = flame.get()) o->SetActive(false);
}

// Only counts down, and runs on below zero; acting on the expired timer is up to the caller.
void Ship::IsIdling() { transactionTimer -= platform::Time::deltaTime; }

int Ship::ComponentLevel(ShipComponentType type) const {
    return ShipManager::GetShipComponentLevel(shipType, type);
}

namespace {
int KindLevel(ShipType type) {
    const ShipData* kind = ShipManager::GetShipData(type);
    // A kind without a record counts as level 0 and adds nothing to a rating.
    return kind ? kind->level : 0;
}
}  // namespace

// Each base value is multiplied by its level. With basePowerLevel 10 at kind level 2,
// baseWeaponLevel 5 at component level 3 and the other bases 0, the rating is 20 + 15 = 35.
int Ship::GetCombatPowerLevel() const {
    return KindLevel(shipType) * basePowerLevel +
           ComponentLevel(ShipComponentType::WeaponImprovement) * baseWeaponLevel +
           ComponentLevel(ShipComponentType::Armor) * baseArmorLevel +
           ComponentLevel(ShipComponentType::Shielding) * baseShieldingLevel;
}

int Ship::GetMiningPowerLevel() const {
    // Without this a ship that cannot mine would still be rated for its kind's level: 30 for a
    // basePowerLevel of 10 at level 3.
    if (baseMiningLevel <= 0) return 0;
    return basePowerLevel * KindLevel(shipType) +
           baseMiningLevel * ComponentLevel(ShipComponentType::MiningEfficiency);
}

int Ship::GetRepairPowerLevel() const {
    // The same rule as for mining: no repair base, no rating.
    if (baseRepairLevel <= 0) return 0;
    return basePowerLevel * KindLevel(shipType) +
           baseRepairLevel * ComponentLevel(ShipComponentType::Crafting);
}

// Unlike the other ratings, this does not grow with levels.
int Ship::GetCargoPowerLevel() const { return baseCargoLevel; }

platform::Sprite Ship::GetSprite() const {
    // A mining drone loads "Icons/MiningDroneIcon".
    return platform::Resources::LoadSprite(fmt::format("Icons/{}Icon", ShipTypeName(shipType)));
}

StateMachines::StateMachine* Ship::Machine() const {
    // Looked up on each call and not kept, so the result follows the components the object has at
    // that moment.
    return gameObject()->GetComponent<StateMachines::StateMachine>();
}

void Ship::Describe(Fields& out) const {
    out.emplace_back("shipType", ShipTypeName(shipType));
    out.emplace_back("shipIndex", std::to_string(shipIndex));
    out.emplace_back("durability", fmt::format("{:.4f}", durability));
    out.emplace_back("isActive", isActive ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
