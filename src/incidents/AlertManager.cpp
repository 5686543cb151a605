/*
 * Counts down to the next incident, picks one of two and shows its alert. Update runs the timer
 * and calls CreateIncident, which sets the alert's look and text, starts the storm or flare object
 * and draws the next wait. From there the meteor storm runs itself: it switches between the red
 * and yellow alert as its phases change and calls ClearIncident at its end, which frees the way
 * for the next draw.
 */
#include "incidents/AlertManager.h"

#include <fmt/format.h>

#include "incidents/MeteorStorm.h"
#include "incidents/SolarFlare.h"
#include "platform/core/Time.h"
#include "platform/util/Random.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

namespace {

constexpr int kFewestMinutes = 7, kMostMinutesPlusOne = 30;

template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void AlertManager::Awake() {
    if (!instance) instance = this;
}

void AlertManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AlertManager::Start() {
    stationStatus = StationStatus::Green;
    ClearIncident();
    // The timer starts at 0, so without this first draw an incident would strike in the first
    // Update.
    SetIncidentTimer();
}

void AlertManager::Update() {
    if (incidentTimer <= 0) CreateIncident();
    incidentTimer -= platform::Time::deltaTime;
}

void AlertManager::SetIncidentTimer() {
    // The upper bound is exclusive: 7 to 29 whole minutes, so 420 to 1740 seconds.
    incidentTimer = 60.0f * static_cast<float>(platform::Random::Range(kFewestMinutes, kMostMinutesPlusOne));
}

void AlertManager::CreateIncident() {
    // A draw that falls due during a running incident is dropped, not queued; only a new wait is
    // set.
    if (activeIncident) {
        SetIncidentTimer();
        return;
    }
    if (platform::Random::Range(0, 2) == 1)
        SetSolarFlare();
    else
        SetMeteorStorm();
    activeIncident = true;
    SetIncidentTimer();
    Show(alertText, true);
    Show(alertDescription, true);
    if (AudioManager* audio = AudioManager::instance) audio->Play("Warning");
}

void AlertManager::SetMeteorStorm() {
    SetYellowAlert();
    ShowAlert("Meteor Storm", "Space Station modules may take damage from meteor strikes");
    // The storm's object is inactive between storms, so it must be activated before its Update can
    // run the phases.
    if (MeteorStorm* storm = MeteorStorm::instance) {
        storm->gameObject()->SetActive(true);
        storm->InitMeteorStorm();
    }
    activeIncident = true;
}

void AlertManager::SetSolarFlare() {
    SetRedAlert();
    ShowAlert("Solar Flare", "Any active drone will take damage");
    if (SolarFlare* flare = SolarFlare::instance) {
        flare->gameObject()->SetActive(true);
        flare->InitSolarFlare();
    }
    activeIncident = true;
}

void AlertManager::ShowAlert(const char* title, const char* description) {
    if (alertText) alertText->text = Localizations::LocalizationSystem::GetLocalisedValue(title);
    if (alertDescription) alertDescription->text = Localizations::LocalizationSystem::GetLocalisedValue(description);
}

void AlertManager::SetYellowAlert() {
    // Both alerts share this banner; they differ only in which of the two images is shown.
    if (redStatusPanel) redStatusPanel->SetActive(true);
    Show(yellowAlertImage, true);
    Show(redAlertImage, false);
}

void AlertManager::SetRedAlert() {
    if (redStatusPanel) redStatusPanel->SetActive(true);
    Show(redAlertImage, true);
    Show(yellowAlertImage, false);
}

void AlertManager::ClearIncident() {
    stationStatus = StationStatus::Green;
    // The banner belongs to a raised alert; at rest its icon would sit over the crafting queue.
    if (redStatusPanel) redStatusPanel->SetActive(false);
    Show(redAlertImage, false);
    Show(yellowAlertImage, false);
    Show(alertText, false);
    Show(alertDescription, false);
    activeIncident = false;
}

void AlertManager::Describe(Fields& out) const {
    out.emplace_back("incidentTimer", fmt::format("{:.1f}", incidentTimer));
    out.emplace_back("activeIncident", activeIncident ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
