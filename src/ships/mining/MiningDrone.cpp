/*
 * Works out a mining drone's figures from its components, wear and perks, and pays what it mines
 * straight into the station's stock. Action sends the drone out and sets isActive; while that
 * holds, Update calls Mine each frame with the rate from GetDamageModifier. Return clears
 * isActive, and the next Update then takes the working mark off the saved record. recordMarked
 * remembers whether that is still to be done.
 */
#include "ships/mining/MiningDrone.h"

#include <algorithm>
#include <limits>

#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Time.h"
#include "platform/util/Numbers.h"
#include "platform/util/Random.h"
#include "research/PerkManager.h"
#include "ships/ShipManager.h"
#include "ships/mining/Survey.h"
#include "ships/states/Idle.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {

// Zero stands for no perk, which is also the answer without a perk manager.
float Perk(Perks::PerkType type) {
    const Perks::PerkManager* perks = Perks::PerkManager::instance;
    return perks ? perks->GetPerk(type) : 0;
}

}  // namespace

int MiningDrone::GetHoldSize() {
    // The perk widens the hold while it lasts; the drone's own hold size stays as it was.
    const float perk = Perk(Perks::PerkType::HoldIncrease);
    if (perk <= 0) return holdSize;
    // Multiplied in 64 bits and capped at the int limit. The perk is rounded to a whole factor,
    // halves to even: 2.5 becomes 2, so a hold of 50 grows to 100.
    const int64_t widened = static_cast<int64_t>(holdSize) * platform::RoundHalfEven(perk);
    return static_cast<int>(std::min<int64_t>(widened, std::numeric_limits<int>::max()));
}

float MiningDrone::GetSpeed() {
    // A worn-out drone still limps home.
    const float wear = durability > 0 ? durability : 0.1f;
    // The added one keeps a drone with level 0 propulsion moving. At level 3 and durability 0.5 it
    // flies at twice maxSpeed.
    const float speed = maxSpeed * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion) + 1) * wear;
    const float perk = Perk(Perks::PerkType::SpeedIncrease);
    return perk > 0 ? speed * perk : speed;
}

float MiningDrone::GetTurnSpeed() {
    return durability * turnSpeed * static_cast<float>(ComponentLevel(ShipComponentType::Propulsion));
}

float MiningDrone::MiningEfficiencyFactor(int level) {
    // Levels 0 to 4 give 0, 1, 1, 1.5 and 2.
    const float e = static_cast<float>(level);
    return level <= 1 ? e : 0.5f * e;
}

float MiningDrone::GetDamageModifier() {
    const SpaceStation* station = SpaceStation::instance;
    const StationModuleData* control =
        station ? station->GetModuleData(StationModuleTypes::DroneControl) : nullptr;
    // Without a drone control module the bare rate applies, with no perks or levels.
    if (!control) return miningRate;
    const int efficiency =
        ShipManager::GetShipComponentLevel(ShipType::MiningDrone, ShipComponentType::MiningEfficiency);
    const ShipData* kind = ShipManager::GetShipData(ShipType::MiningDrone);
    const float kindLevel = kind ? static_cast<float>(kind->level) : 0.0f;
    // Perks are added outside the product. Efficiency level 4 gives 2 and a level 2 control module
    // adds 1, so the levelled rate is tripled.
    return Perk(Perks::PerkType::DrillIncrease) + Perk(Perks::PerkType::SpeedIncrease) +
           Perk(Perks::PerkType::HoldIncrease) +
           (miningRate + baseMiningRateDelta * kindLevel) *
               (MiningEfficiencyFactor(efficiency) + 0.5f * static_cast<float>(control->moduleLevel));
}

void MiningDrone::Action() {
    if (StateMachines::StateMachine* machine = Machine()) machine->SetState<StateMachines::Survey>(this);
    isActive = true;
    MarkRecord(true);
    StartParticleSystems();
}

void MiningDrone::MarkRecord(bool active) {
    // Set before the early return, so Update does not keep retrying when there is no station data.
    recordMarked = active;
    SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->shipList) return;
    for (ShipData& record : *station->shipList) {
        if (record.shipIndex != shipIndex) continue;
        // The station is flagged as changed only when the mark really flips.
        if (record.isActive != active) {
            record.isActive = active;
            if (SpaceStation* live = SpaceStation::instance) live->dataChanged = true;
        }
        return;
    }
}

void MiningDrone::Return() {
    isActive = false;
    if (StateMachines::StateMachine* machine = Machine())
        machine->SetState<StateMachines::ReturnToStation>(this);
}

float MiningDrone::GetShielding() {
    // Level 10 at durability 0.5 gives 25. The cast comes before the division, which would
    // otherwise drop the fraction.
    return durability * (static_cast<float>(ComponentLevel(ShipComponentType::Shielding)) / 20 * 100);
}

std::string MiningDrone::GetStatus() {
    const StateMachines::StateMachine* machine = Machine();
    return machine ? machine->GetState() : "No State";
}

void MiningDrone::Start() {
    if (StateMachines::StateMachine* machine = Machine()) machine->SetState<StateMachines::Idle>(this);
    // A drone starts idle, so a record still marked working belongs to a session that is over; the
    // station's start has paid its offline income by the first frame, which clears the mark.
    recordMarked = true;
    basePowerLevel = 10;
    baseMiningLevel = 50;
    baseCargoLevel = 50;
}

void MiningDrone::Update() {
    if (isActive)
        Mine(platform::Time::deltaTime);
    else if (recordMarked)
        MarkRecord(false);
}

void MiningDrone::Mine(float seconds) {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    // The rate is per minute: 120 over half a second adds 1.
    const double amount = static_cast<double>(GetDamageModifier()) / 60 * seconds;
    switch (surveyType) {
        case static_cast<int>(SurveyTypes::Mineral):
            station->SetMineral(station->Mineral() + amount);
            CheckRadioactive();
            break;
        case static_cast<int>(SurveyTypes::Gas):
            station->SetGas(station->Gas() + amount);
            break;
        default:
            break;
    }
}

void MiningDrone::CheckRadioactive() {
    for (const ShipComponentData& component : components) {
        if (component.componentType != ShipComponentType::MiningEfficiency) continue;
        // Whole division: levels below 5 yield 0 and can never win the draw. Level 10 yields 2,
        // which is added when the random value falls below 0.4.
        const int yield = component.level / 5;
        if (static_cast<float>(yield) * 0.2f > platform::Random::value()) {
            // Not checked for null because Mine returns early without a station.
            SpaceStation* station = SpaceStation::instance;
            station->SetRadioactive(station->Radioactive() + yield);
        }
        return;
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
