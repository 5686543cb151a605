#include "ships/mining/MiningDroneControlDisplay.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void MiningDroneControlDisplay::Start() { ShowDroneChoice(); }

void MiningDroneControlDisplay::Update() {
    ShowDroneChoice();
    Ship* drone = ship.get();
    if (!drone) return;
    if (platform::ui::Text* status = miningDroneStatus.get()) status->text = Localizations::LocalizationSystem::GetLocalisedValue(drone->GetStatus());
}

// The strip is reused for whichever drone the panel shows in its slot. Taking the drop-down's leftover
// value instead would switch a gas drone back to minerals the moment the panel is opened.
void MiningDroneControlDisplay::ShowDroneChoice() {
    Ship* drone = ship.get();
    if (!drone || shown_ == drone) return;
    shown_ = drone;
    if (platform::ui::Dropdown* dropdown = surveyDropdown.get())
        dropdown->SetValueWithoutNotify(drone->surveyType);
}

void MiningDroneControlDisplay::SelectionChanged() {
    Ship* drone = ship.get();
    const platform::ui::Dropdown* dropdown = surveyDropdown.get();
    if (!drone || !dropdown) return;
    // A change made before the strip has seen this drone is the player's choice for it.
    shown_ = drone;
    drone->surveyType = dropdown->value();
}

void MiningDroneControlDisplay::StartAction() {
    if (AudioManager* audio = AudioManager::instance) {
        audio->Play("Select");
        audio->Play("DroneEngines");
    }
    if (Ship* drone = ship.get()) drone->Action();
}

void MiningDroneControlDisplay::StopAction() {
    if (Ship* drone = ship.get()) drone->Return();
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
