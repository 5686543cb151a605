/*
 * Builds the drone control screen in code and wires its widgets to a DroneUIManager, which
 * receives references to them and which the buttons call back into. MakeDronePanel puts the
 * header, the arm view and the docks under one "Arms" object and the purchase sheet beside it, so
 * a single switch hides everything the sheet covers. BuildDronePanel then adds the shortcut to the
 * research display, the hub's reference and the bar button. Some objects are found again by name,
 * so "Arms" and "Header" have to keep their names and places in the tree.
 */
#include "scenes/ships/DronePanelBuilder.h"

#include <string>
#include <utility>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "research/ResearchUIManager.h"
#include "scenes/UiKit.h"
#include "scenes/drones/DronesBuilder.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ships/DroneControlArmDisplay.h"
#include "ships/DroneUIManager.h"
#include "ships/mining/MiningDroneControlDisplay.h"
#include "ships/worker/WorkerDroneControlDisplay.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::UIs::DroneUIManager;
namespace ui = platform::ui;

namespace {

constexpr float kTouch = 126;  // the smallest a finger hits reliably on a phone held upright

// A rectangle spanning the fractions `min`..`max` of its parent, less `inset` on every side.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->pivot = {0.5f, 0.5f};
    // Offsets count right and up from the anchors, so the lower corner moves by a positive inset
    // and the upper one by a negative one.
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return o;
}

// Two buttons that share an edge end up 12 units apart, 6 from each. The image sits on the
// button's own object as its tap surface, and an empty `onClick` leaves the button without a
// listener.
ui::Button* SpanButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 min,
                       Vector2 max, int fontSize, std::function<void()> onClick) {
    GameObject* o = Span(parent, name, min, max, 6);
    kit::AddImage(o, kit::palette::button);
    auto* button = o->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, fontSize);
    return button;
}

ui::Text* Caption(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text,
                  int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter,
                  ui::Color color = kit::palette::text) {
    return kit::AddText(Span(parent, name, min, max, 4), text, fontSize, alignment, color);
}

// The sheet covers the arms while it is open, so nothing under it takes a tap meant for it.
void ShowArms(const Ref<DroneUIManager>& ref, bool shown) {
    // The name is the one MakeDronePanel gives the object; without such a child nothing happens.
    // `ref` is used untested here, so callers check it first.
    if (platform::Transform* arms = ref->gameObject()->transform.Find("Arms")) arms->gameObject()->SetActive(shown);
}

// The title stops at 0.43 of the width, which leaves 0.44 to 0.78 free for the button
// AddUpgradesButton puts into this header later.
void BuildHeader(GameObject* root, const Ref<DroneUIManager>& ref) {
    GameObject* header = Span(root, "Header", {0, 0.915f}, {1, 1});
    kit::AddImage(header, kit::palette::panel);
    Caption(header, "Title", {0.02f, 0}, {0.43f, 1}, "Drone Control", 40, ui::TextAnchor::MiddleLeft,
            kit::palette::accent);
    // The lambda holds its own copy of the Ref, since the parameter is gone by the time of a tap,
    // and tests it before use.
    kit::MakeButton(header, "CloseButton", "X", {1, 0.5f}, {-kTouch / 2 - 12, 0}, {kTouch, kTouch}, [ref] {
        if (ref) ref->Close();
    });
}

// The module seen from below: a hub with its arms, turned a quarter at every change of arm.
void BuildArms(GameObject* root, DroneUIManager* panel, const Ref<DroneUIManager>& ref) {
    GameObject* view = Span(root, "ArmView", {0, 0.64f}, {1, 0.92f});
    GameObject* hub = kit::MakeRect(view, "Hub", {0.5f, 0.5f}, {0, 0}, {150, 150});
    // Each arm starts at the hub's edge: its centre is 160 out and it is 170 long, so it begins at
    // 160 - 85 = 75, half of the hub's 150. The index runs right, up, left, down, a quarter turn
    // at each step.
    const Vector2 offsets[4] = {{160, 0}, {0, 160}, {-160, 0}, {0, -160}};
    const Vector2 sizes[4] = {{170, 36}, {36, 170}, {170, 36}, {36, 170}};
    // Addresses of the panel's four separate fields, so the loop can fill them by index.
    Ref<GameObject>* arms[4] = {&panel->arm0, &panel->arm1, &panel->arm2, &panel->arm3};
    for (int i = 0; i < 4; ++i) {
        GameObject* arm = kit::MakeRect(view, "Arm" + std::to_string(i), {0.5f, 0.5f}, offsets[i], sizes[i]);
        // Arms and hub are pictures only and let taps through.
        kit::AddImage(arm, kit::palette::dimText)->raycastTarget = false;
        *arms[i] = arm;
    }
    kit::AddImage(hub, kit::palette::button)->raycastTarget = false;
    // The hub was made before the arms, so it is moved to the end of the siblings to be drawn over
    // them.
    hub->transform.SetAsLastSibling();
    panel->droneArmNumber = Caption(hub, "ArmNumber", {0, 0}, {1, 0.65f}, "01", 56);
    Caption(hub, "ArmCaption", {0, 0.6f}, {1, 1}, "Arm", 34, ui::TextAnchor::MiddleCenter, kit::palette::dimText);
    panel->previousButton = kit::MakeButton(view, "PreviousButton", "<", {0, 0.5f}, {kTouch / 2 + 30, 0},
                                            {kTouch, kTouch}, [ref] {
                                                if (ref) ref->PreviousArm();
                                            });
    panel->nextButton = kit::MakeButton(view, "NextButton", ">", {1, 0.5f}, {-kTouch / 2 - 30, 0},
                                        {kTouch, kTouch}, [ref] {
                                            if (ref) ref->NextArm();
                                        });
}

// Four docks, one a row: the drone's picture, its status light (which also restores it) and its
// control strip; or, in the dock the next purchase goes to, the add button.
void BuildSlots(GameObject* root, DroneUIManager* panel, const Ref<DroneUIManager>& ref) {
    GameObject* slots = Span(root, "Slots", {0.02f, 0.02f}, {0.98f, 0.63f});
    for (int i = 0; i < DroneUIManager::offset; ++i) {
        // Fractions count from the bottom, so dock 0 is the top quarter, 0.75 to 1, and dock 3 the
        // lowest, 0 to 0.25.
        const float top = 1 - i / 4.0f, bottom = 1 - (i + 1) / 4.0f;
        GameObject* row = Span(slots, "Dock" + std::to_string(i), {0, bottom}, {1, top}, 6);

        // The slot and the add button fill the same row and both start hidden. Nothing here
        // switches either on: the panel gets both under the dock's index and has that choice.
        GameObject* slotObject = kit::MakeFill(row, "Slot");
        kit::AddImage(slotObject, kit::palette::panel.WithAlpha(0.8f));
        auto* slot = slotObject->AddComponent<S::Ships::DroneControlArmDisplay>();
        // The status button calls the display of its own dock, not the panel, so it captures a Ref
        // to this slot.
        Ref<S::Ships::DroneControlArmDisplay> slotRef = slot;
        GameObject* picture = Span(slotObject, "DroneImage", {0, 0}, {0.16f, 1}, 10);
        slot->droneImage = kit::AddImage(picture, ui::Color::white());
        slot->droneImage->preserveAspect = true;
        slot->droneImage->raycastTarget = false;
        slot->statusButton = SpanButton(slotObject, "StatusButton", "", {0.15f, 0.1f}, {0.3f, 0.9f}, 34, [slotRef] {
            if (slotRef) slotRef->StatusButtonClick();
        });
        GameObject* strips = Span(slotObject, "Strips", {0.31f, 0}, {1, 1}, 4);
        // Both strips are made up front, one over the other and hidden, so a slot can serve a
        // mining or a worker drone without building anything later.
        slot->miningDroneDisplay = platform::Instantiate(MiningDroneStripTemplate(), strips);
        slot->workerDroneControlDisplay = platform::Instantiate(WorkerDroneStripTemplate(), strips);
        // The two displays have different types; casting them to their common base lets one loop
        // treat both.
        for (platform::Component* strip :
             {static_cast<platform::Component*>(slot->miningDroneDisplay.get()),
              static_cast<platform::Component*>(slot->workerDroneControlDisplay.get())}) {
            ui::RectTransform::Of(strip->gameObject())->Stretch(0, 0, 0, 0);
            strip->gameObject()->SetActive(false);
        }
        slotObject->SetActive(false);
        panel->droneAnchors[i] = slot;

        // This button lies inside "Arms", so it disappears along with them once AddDrone has run.
        // The sheet's close button shows them again.
        panel->droneButtons[i] = SpanButton(row, "AddDroneButton", "+ Add Drone", {0, 0}, {1, 1}, 40, [ref] {
            if (!ref) return;
            ref->AddDrone();
            ShowArms(ref, false);
        });
        panel->droneButtons[i]->gameObject()->SetActive(false);
    }
}

// The purchase sheet: each drone kind with its three prices (resources, crystals, money), a buy button
// beside each.
void BuildPurchaseSheet(GameObject* root, DroneUIManager* panel, const Ref<DroneUIManager>& ref) {
    // The sheet hangs from the root and not from "Arms", or hiding the arms would hide it too.
    GameObject* sheet = kit::MakeFill(root, "NewDronePanel");
    kit::AddImage(sheet, kit::palette::panel.WithAlpha(1));
    panel->newDronePanel = sheet;
    GameObject* header = Span(sheet, "Header", {0, 0.92f}, {1, 1});
    Caption(header, "Title", {0.03f, 0}, {0.7f, 1}, "New Drone", 44, ui::TextAnchor::MiddleLeft,
            kit::palette::accent);
    // Undoes the add button's work in turn: the sheet closes, then the arms return.
    kit::MakeButton(header, "CloseButton", "X", {1, 0.5f}, {-kTouch / 2 - 12, 0}, {kTouch, kTouch}, [ref] {
        if (!ref) return;
        ref->CloseNewDronePanel();
        ShowArms(ref, true);
    });

    // One entry describes a drone kind by where its widgets belong in the panel and which method
    // buys it. The entries hold addresses of the panel's own Refs, so writing through the table
    // fills the panel, and the table can go when the build ends.
    struct Kind {
        const char* name;
        const char* title;
        Ref<S::UIs::RequirementsPanelManager>* prices[3];
        Ref<ui::Button>* buttons[3];
        void (DroneUIManager::*buy)(int);
    };
    // Prices and buttons must keep the order of `ways`, because one index picks the label, the
    // price field, the button field and the number handed to the purchase method.
    const Kind kinds[3] = {
        {"Mining", "Mining Drone",
         {&panel->miningResourceRequirements, &panel->miningCrystalRequirements, &panel->miningMoneyRequirements},
         {&panel->miningResourceBuyButton, &panel->miningCrystalBuyButton, &panel->miningMoneyBuyButton},
         &DroneUIManager::BuyMiningDrone},
        {"Worker", "Worker Drone",
         {&panel->workerResourceRequirements, &panel->workerCrystalRequirements, &panel->workerMoneyRequirements},
         {&panel->workerResourceBuyButton, &panel->workerCrystalBuyButton, &panel->workerMoneyBuyButton},
         &DroneUIManager::BuyWorkerDrone},
        {"Combat", "Combat Drone",
         {&panel->combatResourceRequirements, &panel->combatCrystalRequirements, &panel->combatMoneyRequirements},
         {&panel->combatResourceBuyButton, &panel->combatCrystalBuyButton, &panel->combatMoneyBuyButton},
         &DroneUIManager::BuyCombatDrone},
    };
    const char* ways[3] = {"Resources", "Crystals", "Money"};
    GameObject* body = Span(sheet, "Kinds", {0.02f, 0.01f}, {0.98f, 0.91f});
    for (int k = 0; k < 3; ++k) {
        const Kind& kind = kinds[k];
        GameObject* section =
            Span(body, std::string(kind.name) + "Drone", {0, 1 - (k + 1) / 3.0f}, {1, 1 - k / 3.0f}, 6);
        kit::AddImage(section, kit::palette::button.WithAlpha(0.25f));
        GameObject* titleRow = Span(section, "Title", {0, 0.8f}, {1, 1});
        constexpr float kIconLeft = 24, kIconSize = 70;
        kit::AddImage(kit::MakeRect(titleRow, "Icon", {0, 0.5f}, {kIconLeft, 0}, {kIconSize, kIconSize}),
                      ui::Color::white(), std::string("Icons/") + kind.name + "DroneIcon")
            ->raycastTarget = false;
        // The name starts after the icon, at a fixed distance, whatever the sheet's width.
        ui::Text* name = Caption(titleRow, "Text", {0, 0}, {1, 1}, kind.title, 36, ui::TextAnchor::MiddleLeft);
        // The text starts 24 + 70 + 16 = 110 units in. Only the lower left corner is moved, so
        // Caption's inset of 4 stays on the other sides.
        ui::RectTransform::Of(name->gameObject())->SetOffsetMin({kIconLeft + kIconSize + 16, 4});
        for (int way = 0; way < 3; ++way) {
            // The title has the top fifth and the three ways share the 0.8 below it: way 1 runs
            // from about 0.53 down to 0.27.
            const float top = 0.8f - way * 0.8f / 3, bottom = 0.8f - (way + 1) * 0.8f / 3;
            GameObject* line = Span(section, ways[way], {0, bottom}, {1, top});
            Caption(line, "Way", {0.01f, 0}, {0.2f, 1}, ways[way], 34, ui::TextAnchor::MiddleLeft,
                    kit::palette::dimText);
            S::UIs::RequirementsPanelManager* price = BuildRequirementsPanel(line, "Price");
            auto* rect = ui::RectTransform::Of(price->gameObject());
            // Anchors that meet in one point keep the price from stretching with the line. With
            // the pivot on its left edge, the scaling below makes it grow rightward from 0.2, away
            // from the caption.
            rect->SetAnchors({0.2f, 0.5f}, {0.2f, 0.5f});
            rect->pivot = {0, 0.5f};
            rect->anchoredPosition = {0, 0};
            // The shared cost entries are drawn for a denser screen; here they must read at arm's length,
            // and a price of three resources must still end before the buy button.
            price->gameObject()->transform.localScale = {1.25f, 1.25f, 1};
            *kind.prices[way] = price;
            // Copied out because `kind` refers to the local table, which no longer exists when the
            // button is tapped. `way` is captured by value for the same reason.
            auto buy = kind.buy;
            *kind.buttons[way] = SpanButton(line, "BuyButton", "Buy", {0.78f, 0}, {1, 1}, 34, [ref, buy, way] {
                if (ref) (ref.get()->*buy)(way);
            });
        }
    }
    sheet->SetActive(false);
}

}  // namespace

// The sheet is built after the arms, so it comes later among the siblings and lies over them. The
// root is switched off last, with its tree complete, and showing it is left to the caller.
DroneUIManager* MakeDronePanel(GameObject* parent) {
    GameObject* root = kit::MakeFill(parent, "DronePanel");
    kit::AddImage(root, kit::palette::panel);
    auto* panel = root->AddComponent<DroneUIManager>();
    const Ref<DroneUIManager> ref = panel;
    panel->dronePanel = root;
    GameObject* arms = kit::MakeFill(root, "Arms");
    BuildHeader(arms, ref);
    BuildArms(arms, panel, ref);
    BuildSlots(arms, panel, ref);
    BuildPurchaseSheet(root, panel, ref);
    root->SetActive(false);
    return panel;
}

// The drone kinds' upgrades live on the construction panel; the header's shortcut opens it on them.
void AddUpgradesButton(DroneUIManager* drones) {
    // Expects a panel from MakeDronePanel. The path goes through "Arms" because the purchase sheet
    // has a "Header" of its own.
    GameObject* header = drones->gameObject()->transform.Find("Arms")->Find("Header")->gameObject();
    const Ref<GameObject> dronePanel = drones->gameObject();
    SpanButton(header, "UpgradesButton", "Upgrades", {0.44f, 0}, {0.78f, 1}, 36, [dronePanel] {
        S::Research::ResearchUIManager* research = S::Research::ResearchUIManager::instance;
        // Leaves before anything is hidden, so without a research service the drone panel stays on
        // the screen.
        if (!research) return;
        if (dronePanel) dronePanel->SetActive(false);
        research->OpenDisplay();
        research->ShowDroneSelector();
    });
}

// The canvas is needed, while the hub and the bar are optional and only skip their own step when
// null. The bar button looks the hub up at each tap instead of capturing it, so the hub need not
// exist yet during the build.
void BuildDronePanel(MainViewContext& ctx) {
    DroneUIManager* panel = MakeDronePanel(ctx.canvas);
    AddUpgradesButton(panel);
    if (ctx.hub) ctx.hub->droneUI = panel->gameObject();
    if (ctx.navBar) AddNavButton(ctx, "DroneButton", "Drones", [] {
            if (S::UIs::MainUIManager* hub = S::UIs::MainUIManager::instance) hub->ShowDroneUI();
        });
}

}  // namespace scenes
