/*
 * Runs a solar flare as a countdown through three states, changing the star's light and wearing
 * down active drones. InitSolarFlare sets the first state, and Update moves to the next when the
 * countdown runs out. When the last one ends, it switches the object off and tells AlertManager.
 * StarStep and DroneStep run on every Update, after any state change, so they work with the new
 * state.
 */
#include "incidents/SolarFlare.h"

#include <fmt/format.h>

#include <algorithm>

#include "incidents/AlertManager.h"
#include "persistence/records/ShipData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

namespace {

constexpr float kBeginning = 10, kMiddle = 20, kEnd = 10;
constexpr float kStartRange = 50, kRangeStep = 0.05f;
constexpr float kBrightest = 3, kBrighten = 0.001f, kDim = 0.003f;

// Other ship types pass through the flare unworn.
bool IsDrone(Ships::ShipType type) {
    return type == Ships::ShipType::CombatDrone || type == Ships::ShipType::MiningDrone ||
           type == Ships::ShipType::WorkerDrone;
}

}  // namespace

void SolarFlare::Awake() {
    if (!instance) instance = this;
}

// Waits out of sight until the alert service starts a flare.
void SolarFlare::Start() {
    // A flare begun before Start has active set already and must not be switched off here.
    if (!active) gameObject()->SetActive(false);
}

void SolarFlare::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Leaves the game object's own active state alone; it only resets the light, state and countdown.
void SolarFlare::InitSolarFlare() {
    if (star) {
        star->range = kStartRange;
        star->intensity = 0;
    }
    state = IncidentStates::Beginning;
    countdown = kBeginning;
    active = true;
}

void SolarFlare::Update() {
    countdown -= platform::Time::deltaTime;
    // The countdown is set anew rather than added to, so the overshoot is dropped and one frame
    // changes the state at most once.
    if (countdown <= 0) {
        switch (state) {
            case IncidentStates::Beginning:
                countdown = kMiddle;
                damageAmount = 1;
                state = IncidentStates::Middle;
                break;
            case IncidentStates::Middle:
                countdown = kEnd;
                damageAmount = 0.5f;
                state = IncidentStates::End;
                break;
            case IncidentStates::End:
                active = false;
                gameObject()->SetActive(false);
                if (AlertManager* alerts = AlertManager::instance) alerts->ClearIncident();
                // The closing frame still gets its light and wear steps; the return keeps them
                // from running twice.
                StarStep();
                DroneStep();
                return;
        }
    }
    StarStep();
    DroneStep();
}

// Per frame, as the light has always swelled, not per second.
void SolarFlare::StarStep() {
    if (!star) return;
    if (state == IncidentStates::Middle) {
        if (star->intensity < kBrightest) {
            // At 60 frames a second the 20 seconds give 1200 steps, bringing the intensity to
            // about 1.2 and the range to about 110.
            star->intensity += kBrighten;
            star->range += kRangeStep;
        }
        damageAmount = 1;
    } else if (state == IncidentStates::End && star->intensity > 0) {
        // A last step past nothing would make the light darken the station.
        star->intensity = std::max(star->intensity - kDim, 0.0f);
        star->range -= kRangeStep;
    }
}

void SolarFlare::DroneStep() {
    // Scaled by frame time, unlike the light: a damageAmount of 1 over a 0.02 second frame takes
    // 0.02.
    const float wear = damageAmount * platform::Time::deltaTime;
    auto wearDown = [wear](float& durability) {
        // Values already at or below zero are left alone, and the clamp below stops a last step at
        // exactly zero.
        if (durability <= 0) return;
        durability -= wear;
        if (durability < 0) durability = 0;
    };
    if (SpaceStationData* station = SpaceStation::StationData(); station && station->shipList)
        for (Ships::ShipData& record : *station->shipList)
            if (IsDrone(record.shipType) && record.isActive) wearDown(record.durability);
    // The drones in flight carry their own durability, which is what slows them and what they write
    // back to their records; they feel the flare as their records do.
    for (platform::Ref<Ships::Ship>& ship : Ships::ShipManager::shipList)
        if (ship && IsDrone(ship->shipType) && ship->isActive) wearDown(ship->durability);
}

void SolarFlare::Describe(Fields& out) const {
    out.emplace_back("state", std::to_string(static_cast<int>(state)));
    out.emplace_back("countdown", fmt::format("{:.2f}", countdown));
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
