#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Dropdown;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Ships {

class Ship;

// The drone panel's strip for one mining drone: its status, what it mines, and start and stop.
class MiningDroneControlDisplay : public platform::Component {
public:
    int surveyType = 0;
    platform::Ref<platform::ui::Text> miningDroneStatus;
    // Option i is SurveyTypes value i.
    platform::Ref<platform::ui::Dropdown> surveyDropdown;
    // The drone shown; the drone panel sets it.
    platform::Ref<Ship> ship;
    bool selected = false;

    // The start button.
    void StartAction();
    // The stop button.
    void StopAction();
    // The drop-down's change: the drone mines the chosen kind from the next frame on.
    void SelectionChanged();

    void Start() override;
    void Update() override;

private:
    // Shows the drone's own choice in the drop-down when the strip is handed a drone it has not shown.
    void ShowDroneChoice();

    platform::Ref<Ship> shown_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
