/*
 * Builds the control strips for mining and worker drones, as templates that are run with the slot
 * as parent. Each strip carries its display component, which receives the status text and the
 * widgets it has to read or update, while taps and changes are passed to the display's methods.
 * The callbacks capture the display as a plain pointer, which relies on the controls being
 * children of the strip that owns it.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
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

// Both strips fill the slot they are put in and share a status line along the top, so a slot looks the
// same whichever drone it shows; the controls below take the rest, each big enough for a thumb.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, float inset) {
    // The anchors are fractions of the parent and the inset is taken off every side, so a strip
    // scales with its slot.
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return o;
}

GameObject* MakeStrip(GameObject* parent, const char* name) {
    GameObject* strip = kit::MakeFill(parent, name);
    kit::AddImage(strip, kit::palette::panel);
    return strip;
}

// Takes the height above 0.62, the line where the controls of both strips end. Moving one means
// moving the other.
ui::Text* MakeStatus(GameObject* strip) {
    return kit::AddText(Span(strip, "Status", {0, 0.62f}, {1, 1}, 4), "", 34, ui::TextAnchor::MiddleCenter,
                        kit::palette::accent);
}

ui::Button* StripButton(GameObject* strip, const char* name, const char* label, Vector2 min, Vector2 max,
                        std::function<void()> onClick) {
    // An inset of 6 on each side leaves a gap of 12 between controls that share an anchor edge,
    // such as Start and Stop at 0.7.
    GameObject* o = Span(strip, name, min, max, 6);
    kit::AddImage(o, kit::palette::button);
    auto* button = o->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, 34);
    return button;
}

}  // namespace

platform::Template<Ships::MiningDroneControlDisplay> MiningDroneStripTemplate() {
    return [](GameObject* parent) {
        GameObject* strip = MakeStrip(parent, "MiningDroneControl");
        auto* display = strip->AddComponent<Ships::MiningDroneControlDisplay>();
        display->miningDroneStatus = MakeStatus(strip);

        // The lower row is divided at 0.4 and 0.7 between the dropdown, Start and Stop.
        GameObject* box = Span(strip, "SurveyDropdown", {0, 0}, {0.4f, 0.62f}, 6);
        kit::AddImage(box, kit::palette::button);
        auto* dropdown = box->AddComponent<ui::Dropdown>();
        // In SurveyTypes order: the option index is the value the drone takes.
        dropdown->AddOptions(std::vector<std::string>{"Mineral", "Gas"});
        GameObject* caption = kit::MakeFill(box, "Label", 4);
        // Starts with the text of the first option, so the caption is right before any choice is
        // made.
        dropdown->captionText = kit::AddText(caption, "Mineral", 34);
        // The index is dropped because SelectionChanged takes no argument; the display has the
        // dropdown itself through surveyDropdown.
        dropdown->onValueChanged.AddListener([display](int) { display->SelectionChanged(); });
        display->surveyDropdown = dropdown;

        StripButton(strip, "StartButton", "Start", {0.4f, 0}, {0.7f, 0.62f}, [display] { display->StartAction(); });
        StripButton(strip, "StopButton", "Stop", {0.7f, 0}, {1, 0.62f}, [display] { display->StopAction(); });
        return display;
    };
}

platform::Template<Ships::WorkerDroneControlDisplay> WorkerDroneStripTemplate() {
    return [](GameObject* parent) {
        GameObject* strip = MakeStrip(parent, "WorkerDroneControl");
        auto* display = strip->AddComponent<Ships::WorkerDroneControlDisplay>();
        display->statusText = MakeStatus(strip);

        // The switch's own widget shows its state; the strip only flips the drone's setting.
        GameObject* switchObject = Span(strip, "AutoRepairToggle", {0, 0}, {0.62f, 0.62f}, 6);
        kit::AddImage(switchObject, kit::palette::button);
        auto* toggle = switchObject->AddComponent<ui::Toggle>(false);
        // A small mark at the left of the switch, ending at 0.16 so that it stays clear of the
        // label, which starts at 0.18.
        GameObject* check = Span(switchObject, "Check", {0.04f, 0.3f}, {0.16f, 0.7f}, 0);
        display->toggleCheck = kit::AddImage(check, kit::palette::accent);
        // The toggle and the display share this one image, so a change made through either shows
        // on the same mark.
        toggle->graphic = display->toggleCheck.get();
        kit::AddText(Span(switchObject, "Label", {0.18f, 0}, {1, 1}, 4), "Auto Repair", 34);
        // The new value is ignored: the display is told only that a tap happened.
        toggle->onValueChanged.AddListener([display](bool) { display->ToggleTapped(); });

        // Fills the width the switch leaves free, from 0.62 to the right edge.
        StripButton(strip, "ReturnButton", "Return", {0.62f, 0}, {1, 0.62f}, [display] { display->Return(); });
        return display;
    };
}

}  // namespace scenes
