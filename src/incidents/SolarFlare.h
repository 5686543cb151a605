#pragma once

#include "incidents/Incident.h"
#include "incidents/IncidentStates.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// A burst from the star for 40 seconds at red alert: ten of warning, twenty in which the star's
// light swells and every drone out in space loses a full durability a second, and ten at half that
// while the light fades. Drones docked at the station are sheltered.
class SolarFlare : public Incident {
public:
    static inline SolarFlare* instance = nullptr;

    platform::Ref<platform::Light> star;
    IncidentStates state = IncidentStates::Beginning;
    float countdown = 0;
    // Durability an active drone loses per second.
    float damageAmount = 0;
    bool active = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Fields& out) const override;

    void InitSolarFlare();

private:
    void StarStep();
    void DroneStep();
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
