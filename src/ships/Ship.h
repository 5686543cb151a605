#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fabrication/InventoryItem.h"
#include "persistence/records/ShipData.h"
#include "persistence/records/ShipEnums.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace com::Kelmora::Farholm::Scripts {
class ShipIcon;
class StationModule;
}
namespace com::Kelmora::Farholm::Scripts::StateMachines {
class StateMachine;
}

namespace com::Kelmora::Farholm::Scripts::Ships {

// Every craft that moves in the main view: the station's drones and sentries and the visitors from the
// jump gates. Its behaviour runs in the state machine on the same object. Each field can be preset by
// the kind's template.
class Ship : public platform::Component {
public:
    int shipId = 0;
    int level = 1;
    // The point the ship is heading for; zero means it has none (an idle drone).
    platform::Vector3 targetPos{0, 0, 0};
    platform::Vector3 previousTarget{0, 0, 0};
    // A drone's dock, relative to the station (the drone collection sits at the station); a visitor's
    // gate, in world space.
    platform::Vector3 homePos{0, 0, 0};
    std::vector<Plans::InventoryItem> hold;
    std::vector<Plans::ResourceChunk> resources;
    Plans::InventoryItem requestItem;
    float money = 0;
    int holdSize = 0;
    // A drone's key into the station's ship list: its record carries the same shipIndex and stands at
    // that position.
    int shipIndex = 0;
    int basePowerLevel = 0;
    int baseArmorLevel = 0;
    int baseShieldingLevel = 0;
    int baseWeaponLevel = 0;
    int baseMiningLevel = 0;
    int baseCargoLevel = 0;
    int baseRepairLevel = 0;
    int fleetId = 0;
    int surveyType = 0;  // a SurveyTypes value
    ShipSize shipSize = ShipSize::Light;
    ShipType shipType = ShipType::Freighter;
    std::optional<ShipWeaponType> weapon0Type;
    std::optional<ShipWeaponType> weapon1Type;
    std::optional<ShipWeaponType> weapon2Type;
    std::optional<ShipWeaponType> weapon3Type;
    // Seconds a visitor waits idle before it leaves.
    float transactionTimer = 10;
    // Durability lost per second of work, before the state's multiplier.
    float durabilityDecrease = 0.0001f;
    platform::Ref<platform::GameObject> targetTransform;
    float turnSpeed = 10;
    float maxSpeed = 100;
    float currentSpeed = 0;
    float damageModifier = 0.01f;
    // Wear, 1 new and 0 worn out; a worn-out drone stops working until it is restored.
    float durability = 1;
    int mineralCost = 1000;
    int gasCost = 200;
    // A visitor's map icon.
    platform::Ref<ShipIcon> icon;
    bool toDestroy = false;
    bool showIcon = false;
    bool isLocked = true;
    bool isActive = false;
    bool autoRepair = false;
    // Away on an expedition.
    bool isAssigned = false;
    std::optional<platform::DateTime> upgradeCompleteTime;
    // When a visitor's stay at the station ends.
    std::optional<platform::DateTime> timer;
    // The engine flames.
    std::vector<platform::Ref<platform::GameObject>> particleSystems;
    std::vector<ShipComponentData> components;
    platform::Ref<StationModule> targetModule;
    std::optional<int> expeditionId;
    // A model shown in the drydock; it never starts moving.
    bool underConstruction = false;

    virtual int GetHoldSize() = 0;
    virtual float GetSpeed() = 0;
    virtual float GetTurnSpeed() = 0;
    virtual float GetDamageModifier() = 0;
    virtual void Action() = 0;
    virtual void Return() = 0;
    virtual float GetShielding() = 0;
    virtual std::string GetStatus() { return "OK"; }
    // Whether this is one of the kinds that come through the jump gates (a Visitor). Idle ships ask it
    // every frame, so it is answered without a type test.
    virtual bool IsVisitorKind() const { return false; }

    bool IsUpgrading() const { return upgradeCompleteTime.has_value(); }

    // Takes over a drone's saved record; `index` is its position in the station's ship list.
    void InitDrone(const ShipData& data, int index, bool underConstruction);
    // The record of this drone as the station's ship list keeps it.
    ShipData BuildShipData() const;

    void Destroy();
    void StartParticleSystems();
    void StopParticleSystems();
    // A visitor's idle countdown.
    void IsIdling();

    // A goods trader's wares: one to four lines from the catalog (drydock builds excluded), priced
    // below the catalog so the player buys cheaper than they sell.
    void FillCargo();
    // The one craftable item a goods trader wants, at the full catalog price; none when the player can
    // craft nothing the trader would take.
    void FillRequestList();
    // A resource seller's lots: one to four chunks of raw resources.
    void FillResources();
    // Whether the ship still wants to buy something.
    bool HasRequest() const { return requestItem.count > 0; }

    // Power ratings for the expedition panels, from the kind's level and components.
    int GetCombatPowerLevel() const;
    int GetCargoPowerLevel() const;
    int GetMiningPowerLevel() const;
    int GetRepairPowerLevel() const;

    // "Icons/<ShipType>Icon".
    platform::Sprite GetSprite() const;

    // The machine on the same object, or null.
    StateMachines::StateMachine* Machine() const;

    void Describe(Fields& out) const override;

protected:
    // The level of one component of this ship's kind.
    int ComponentLevel(ShipComponentType type) const;
};

// The member name of a ship kind ("MiningDrone"), or its number for a value the game does not know.
std::string ShipTypeName(ShipType type);

}  // namespace com::Kelmora::Farholm::Scripts::Ships
