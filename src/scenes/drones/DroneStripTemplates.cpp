#include "platform/core/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/UiKit.h"
#include "scenes/drones/DronesBuilder.h"
#include "ships/mining/MiningDroneControlDisplay.h"
#include "ships/worker/WorkerDroneControlDisplay.h"

namespace scenes {

namespace Ships = com::Kelmora::Farholm::Scripts::Ships;
using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

// Both strips share a size and a status line, so a slot looks the same whichever drone it shows.
constexpr Vector2 kStripSize{300, 96};

GameObject* MakeStrip(GameObject* parent, const char* name) {
    GameObject* strip = kit::MakeRect(parent, name, {0.5f, 0.5f}, {0, 0}, kStripSize);
    kit::AddImage(strip, kit::palette::panel);
    return strip;
}

ui::Text* MakeStatus(GameObject* strip) {
    GameObject* status = kit::MakeRect(strip, "Status", {0.5f, 1}, {0, -18}, {280, 28});
    return kit::AddText(status, "", 20, ui::TextAnchor::MiddleCenter, kit::palette::accent);
}

}  // namespace

platform::Template<Ships::MiningDroneControlDisplay> MiningDroneStripTemplate() {
    return [](GameObject* parent) {
        GameObject* strip = MakeStrip(parent, "MiningDroneControl");
        auto* display = strip->AddComponent<Ships::MiningDroneControlDisplay>();
        display->miningDroneStatus = MakeStatus(strip);

        GameObject* box = kit::MakeRect(strip, "SurveyDropdown", {0, 0}, {60, 26}, {110, 38});
        kit::AddImage(box, kit::palette::button);
        auto* dropdown = box->AddComponent<ui::Dropdown>();
        // In SurveyTypes order: the option index is the value the drone takes.
        dropdown->AddOptions(std::vector<std::string>{"Mineral", "Gas"});
        GameObject* caption = kit::MakeFill(box, "Label", 4);
        dropdown->captionText = kit::AddText(caption, "Mineral", 18);
        dropdown->onValueChanged.AddListener([display](int) { display->SelectionChanged(); });
        display->surveyDropdown = dropdown;

        kit::MakeButton(strip, "StartButton", "Start", {1, 0}, {-105, 26}, {80, 38},
                        [display] { display->StartAction(); });
        kit::MakeButton(strip, "StopButton", "Stop", {1, 0}, {-45, 26}, {80, 38},
                        [display] { display->StopAction(); });
        return display;
    };
}

platform::Template<Ships::WorkerDroneControlDisplay> WorkerDroneStripTemplate() {
    return [](GameObject* parent) {
        GameObject* strip = MakeStrip(parent, "WorkerDroneControl");
        auto* display = strip->AddComponent<Ships::WorkerDroneControlDisplay>();
        display->statusText = MakeStatus(strip);

        // The switch's own widget shows its state; the strip only flips the drone's setting.
        GameObject* switchObject = kit::MakeRect(strip, "AutoRepairToggle", {0, 0}, {80, 26}, {150, 38});
        kit::AddImage(switchObject, kit::palette::button);
        auto* toggle = switchObject->AddComponent<ui::Toggle>(false);
        GameObject* check = kit::MakeRect(switchObject, "Check", {0, 0.5f}, {18, 0}, {22, 22});
        display->toggleCheck = kit::AddImage(check, kit::palette::accent);
        toggle->graphic = display->toggleCheck.get();
        GameObject* label = kit::MakeRect(switchObject, "Label", {0, 0.5f}, {88, 0}, {110, 34});
        kit::AddText(label, "Auto Repair", 16);
        toggle->onValueChanged.AddListener([display](bool) { display->ToggleTapped(); });

        kit::MakeButton(strip, "ReturnButton", "Return", {1, 0}, {-60, 26}, {100, 38},
                        [display] { display->Return(); });
        return display;
    };
}

}  // namespace scenes
