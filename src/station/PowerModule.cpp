/*
 * Shows the first of the power module's solar panels and hides the rest, at start and again after
 * a level-up, while damage clicks and repairs go to the base class unchanged.
 */
#include "station/PowerModule.h"

namespace com::Kelmora::Farholm::Scripts {

void PowerModule::ShowSolarPanels() {
    for (size_t i = 0; i < solarPanels.size(); ++i) SetShown(solarPanels[i], i == 0);
}

void PowerModule::LevelUp() { ShowSolarPanels(); }
void PowerModule::ClickDamage() { StationModule::ClickDamage(); }
void PowerModule::ConfirmRepair() { StationModule::ConfirmRepair(); }
void PowerModule::CancelRepair() { StationModule::CancelRepair(); }

void PowerModule::Start() {
    SetNameText();
    ShowSolarPanels();
    StopDamageSmokeParticles();
    InitModule();
}

void PowerModule::Update() { DisplayDamagePanel(); }

}  // namespace com::Kelmora::Farholm::Scripts
