/*
 * Runs one meteor storm as a three-step state machine driven by Update. InitMeteorStorm resets the
 * phase, the countdown and the hit roll; each time the countdown runs out, Update moves on and
 * sets the alert, the hit chance and the next countdown. HitStep rolls on its own shorter timer
 * alongside. The end of the last phase hides the object, which then waits to be activated and
 * initialised again.
 */
#include "incidents/MeteorStorm.h"

#include <fmt/format.h>

#include "incidents/AlertManager.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/Random.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

namespace {

constexpr float kBeginning = 10, kMiddle = 25, kEnd = 10;
constexpr float kQuietChance = 0.2f, kStormChance = 0.6f;
constexpr float kShortestPeriod = 0.2f, kLongestPeriod = 1.5f;

float NextPeriod() { return platform::Random::Range(kShortestPeriod, kLongestPeriod); }

}  // namespace

void MeteorStorm::Awake() {
    if (!instance) instance = this;
}

// Waits out of sight until the alert service starts a storm.
void MeteorStorm::Start() {
    // InitMeteorStorm sets the countdown to 10, so a storm begun before this runs is not hidden
    // again.
    if (state == IncidentStates::Beginning && countdown <= 0) gameObject()->SetActive(false);
}

void MeteorStorm::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MeteorStorm::InitMeteorStorm() {
    state = IncidentStates::Beginning;
    countdown = kBeginning;
    damagePeriod = NextPeriod();
    chance = kQuietChance;
}

void MeteorStorm::Update() {
    countdown -= platform::Time::deltaTime;
    if (countdown <= 0) {
        AlertManager* alerts = AlertManager::instance;
        switch (state) {
            case IncidentStates::Beginning:
                PlayParticles();
                if (alerts) alerts->SetRedAlert();
                chance = kStormChance;
                countdown = kMiddle;
                state = IncidentStates::Middle;
                break;
            case IncidentStates::Middle:
                if (alerts) alerts->SetYellowAlert();
                chance = kQuietChance;
                countdown = kEnd;
                state = IncidentStates::End;
                break;
            case IncidentStates::End:
                StopParticles();
                if (alerts) alerts->ClearIncident();
                gameObject()->SetActive(false);
                // This last frame counts towards the hit timer too; the return keeps the call at
                // the bottom from counting it twice.
                HitStep();
                return;
        }
    }
    HitStep();
}

void MeteorStorm::HitStep() {
    damagePeriod -= platform::Time::deltaTime;
    if (damagePeriod > 0) return;
    // A roll of 0.4 hits in the red phase (0.6) and misses in the yellow ones (0.2). The integer
    // range below excludes its upper bound, so 4 modules give an index of 0 to 3, and an empty
    // list has to be ruled out first.
    if (platform::Random::value() < chance) {
        SpaceStation* station = SpaceStation::instance;
        const SpaceStationData* record = SpaceStation::StationData();
        if (station && record && record->stationModules && !record->stationModules->empty())
            station->UpdateStationModuleIntegrity(
                platform::Random::Range(0, static_cast<int>(record->stationModules->size())), damage);
    }
    // Drawn again after a miss as well, or the expired timer would roll every frame.
    damagePeriod = NextPeriod();
}

void MeteorStorm::PlayParticles() {
    for (platform::Ref<platform::ParticleSystem>& p : particles)
        if (p) p->Play();
}

void MeteorStorm::StopParticles() {
    for (platform::Ref<platform::ParticleSystem>& p : particles)
        if (p) p->Stop(true);
}

void MeteorStorm::Describe(Fields& out) const {
    out.emplace_back("state", std::to_string(static_cast<int>(state)));
    out.emplace_back("countdown", fmt::format("{:.2f}", countdown));
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
