#pragma once

#include "incidents/IncidentStates.h"
#include "incidents/PulseIntensity.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// Draws when the next incident strikes (every 7 to 29 minutes of play, start to start) and which one,
// raises the yellow or red alert with the incident's title and description, and starts the storm or
// the flare. Only one incident runs at a time; nothing of them is saved.
class AlertManager : public platform::Component {
public:
    static inline AlertManager* instance = nullptr;

    StationStatus stationStatus = StationStatus::Red;
    // The alert banner, shown when an alert is raised.
    platform::Ref<platform::GameObject> redStatusPanel;
    platform::Ref<platform::ui::Text> alertText;
    platform::Ref<platform::ui::Text> alertDescription;
    platform::Ref<PulseIntensity> redAlertImage;
    platform::Ref<PulseIntensity> yellowAlertImage;
    // Seconds until the next draw.
    float incidentTimer = 0;
    bool activeIncident = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Fields& out) const override;

    void CreateIncident();
    void SetMeteorStorm();
    void SetSolarFlare();
    void SetYellowAlert();
    void SetRedAlert();
    void ClearIncident();
    void SetIncidentTimer();

private:
    void ShowAlert(const char* title, const char* description);
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
