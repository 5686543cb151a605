#pragma once

#include "incidents/Incident.h"
#include "incidents/IncidentStates.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

// Rocks falling on the station for 45 seconds: ten at yellow alert, twenty-five at red with the rocks
// shown and three times the chance of a hit, and ten at yellow again. Every 0.2 to 1.5 seconds a roll
// may strike one module.
class MeteorStorm : public Incident {
public:
    static inline MeteorStorm* instance = nullptr;

    float countdown = 0;
    IncidentStates state = IncidentStates::Beginning;
    // Integrity change of one hit.
    float damage = -5;
    float damagePeriod = 0;
    float chance = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(Fields& out) const override;

    void InitMeteorStorm();

private:
    void HitStep();
    void PlayParticles();
    void StopParticles();
};

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
