#include "expeditions/AvailableShipDisplay.h"

#include <algorithm>
#include <string>

#include "expeditions/AvailableExpeditions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

void AvailableShipDisplay::InitShip(Ships::Ship& s) {
    ship = &s;
    cargoPower = s.baseCargoLevel;
    combatPower = s.GetCombatPowerLevel();
    miningPower = s.GetMiningPowerLevel();
    repairPower = s.GetRepairPowerLevel();
    if (icon) icon->sprite = s.GetSprite();
    // Repairing is not what a tile is known for; its figure is the best of the other three.
    if (powerText) powerText->text = std::to_string(std::max({std::max(cargoPower, 0), combatPower, miningPower}));
}

void AvailableShipDisplay::Select() {
    isSelected = !isSelected;
    if (border) border->color = isSelected ? platform::ui::Color::green() : platform::ui::Color::grey();
    if (owner) owner->AddRemoveships(isSelected, cargoPower, combatPower, miningPower, repairPower);
}

void AvailableShipDisplay::Remove() {
    // Out of the layout at once; the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
