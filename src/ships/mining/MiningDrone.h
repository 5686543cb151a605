#pragma once

#include <string>

#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// The station's steady source of minerals and gas. While it is started (isActive) it earns its mining
// rate every frame, whatever it is doing; its survey, mining, return and unload loop round the asteroid
// belt is the part the player sees, and the part that wears it out.
class MiningDrone : public Ship {
public:
    int GetHoldSize() override;
    float GetSpeed() override;
    float GetTurnSpeed() override;
    // The mining rate in units per minute.
    float GetDamageModifier() override;
    // Starts the loop and the income.
    void Action() override;
    // Stops earning and flies home.
    void Return() override;
    float GetShielding() override;
    std::string GetStatus() override;

    void Start() override;
    void Update() override;

    // How much the kind's MiningEfficiency level E multiplies the rate by: E up to 1, half of E beyond.
    static float MiningEfficiencyFactor(int level);
    // Adds `seconds` worth of the current rate to the stock the drone extracts.
    void Mine(float seconds);

private:
    // Yields radioactive material now and then when the drone's own parts carry a high enough
    // MiningEfficiency.
    void CheckRadioactive();
    // Marks the drone's own record working or not; the offline income pays for the records marked
    // working, so the mark follows the drone: set when it starts, cleared in the frame it stops
    // (stopped, idled or worn out).
    void MarkRecord(bool active);

    float miningRate = 20;          // units per minute
    float baseMiningRateDelta = 5;  // more units per minute for each kind level
    bool recordMarked = false;      // this drone last marked its record working
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
