#pragma once

#include <string>

#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// The station's defence drone. In the station view it waits at its dock; its worth shows in its power
// ratings on expeditions.
class CombatDrone : public Ship {
public:
    int GetHoldSize() override;
    float GetSpeed() override;
    float GetTurnSpeed() override;
    float GetDamageModifier() override;
    void Action() override;
    void Return() override;
    float GetShielding() override;
    std::string GetStatus() override;

    void Start() override;

private:
    float combatDamageModifier = 0.2f;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
