/*
 * Builds the sentry view in code: an overhead camera under the world, and a panel over the whole
 * canvas with a header, edge icons, a module read-out, a build strip and a scrolling list of
 * sentry rows. MakeSentryView creates the objects and fills the fields of the SentryCamera
 * component, which also receives the templates for rows and gate icons. BuildSentryView calls it,
 * then finds the main camera and the drone panel by name among objects already in the scene and
 * ties them to the view. Tap handlers hold a Ref and test it before they call through it.
 */
#include "scenes/defence/SentryViewBuilder.h"

#include <string>
#include <utility>

#include "fabrication/RequirementsPanelManager.h"
#include "incidents/JumpgateIcon.h"
#include "incidents/Reticle.h"
#include "incidents/SentryCamera.h"
#include "incidents/SentryItem.h"
#include "incidents/SentryUIManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "ships/DroneUIManager.h"
#include "traffic/JumpGateManager.h"
#include "ui/CloseOnBack.h"
#include "ui/TouchController.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::Incidents::SentryCamera;
using S::Incidents::SentryItem;
namespace ui = platform::ui;

namespace {

constexpr float kTouch = 128;
// Row buttons are inset by 6 at the top and the bottom, so a row of 150 leaves them 138 units,
// above the 128 of kTouch. A row lower than 140 would take them below it.
constexpr float kRowHeight = 150;
// The edge icons' square about the middle of the view, in the sentry view's own units; the square is
// drawn this much larger, so its border runs along the edges of the narrowest view, and each icon this
// much smaller, so it keeps its touch size.
constexpr float kIconSquare = 2 * SentryCamera::kIconBorder;
// On an icon 1.4 x 1 / 1.4 = 1, so its 128 units stay 128 on the canvas, while an icon placed 100
// units from the middle of the square shows 140 units from it.
constexpr float kIconSpread = 1.4f;

// Covers the part of the parent between the fractions `min` and `max`, counted from the bottom
// left corner, less `inset` units on every side. The offsets are measured from the anchors, so the
// rectangle follows its parent at any size: {0.62, 0} to {0.81, 1} is a full-height column 19 %
// wide.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->pivot = {0.5f, 0.5f};
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return o;
}

// A button over a fraction of its parent. The inset of 6 leaves 12 units between two buttons whose
// spans share an edge. An empty `onClick` is not added as a listener.
ui::Button* SpanButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 min,
                       Vector2 max, std::function<void()> onClick) {
    GameObject* o = Span(parent, name, min, max, 6);
    kit::AddImage(o, kit::palette::button);
    auto* button = o->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, kit::kBodyFont);
    return button;
}

// One sentry's row: what it is and carries; selected, its move and weapon buttons; the weapon choice
// covers the row while it is open.
platform::Template<SentryItem> SentryRowTemplate() {
    // The lambda captures nothing and takes its parent as a parameter, so the template does not
    // depend on any object of the view that holds it.
    return platform::Template<SentryItem>([](GameObject* parent) {
        GameObject* row = expeditions::LayoutRow(parent, "SentryItem", kRowHeight);
        kit::AddImage(row, kit::palette::panel.WithAlpha(0.9f));
        auto* item = row->AddComponent<SentryItem>();
        const Ref<SentryItem> ref = item;
        // The whole row is a button, so a tap beside the inner buttons reaches Click. The texts
        // and the weapon icon clear raycastTarget below so that the finger goes through them to
        // the row.
        row->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->Click();
        });
        item->structureText = kit::AddText(Span(row, "Structure", {0.02f, 0}, {0.34f, 1}, 4), "", kit::kBodyFont,
                                           ui::TextAnchor::MiddleLeft);
        item->structureText->raycastTarget = false;
        GameObject* icon = Span(row, "WeaponImage", {0.34f, 0.15f}, {0.42f, 0.85f});
        item->selectedWeaponImage = kit::AddImage(icon, ui::Color::white());
        item->selectedWeaponImage->preserveAspect = true;
        item->selectedWeaponImage->raycastTarget = false;
        item->weaponTypeText = kit::AddText(Span(row, "WeaponType", {0.42f, 0}, {0.62f, 1}, 4), "", kit::kMinFont,
                                            ui::TextAnchor::MiddleLeft, kit::palette::dimText);
        item->weaponTypeText->raycastTarget = false;
        item->moveButton = SpanButton(row, "MoveButton", "Move", {0.62f, 0}, {0.81f, 1}, [ref] {
            if (ref) ref->SetMovable();
        });
        item->weaponButton = SpanButton(row, "WeaponButton", "Weapon", {0.81f, 0}, {1, 1}, [ref] {
            if (ref) ref->ShowSelector();
        });
        // Made after the row's other children, so it draws over them. An element added to the row
        // after this block would show on top of the open choice.
        GameObject* selector = kit::MakeFill(row, "WeaponSelector");
        kit::AddImage(selector, kit::palette::panel);
        const char* names[] = {"Cannons", "Beams", "Missiles"};
        // Three equal thirds: i = 1 spans 1/3 to 2/3. The index is copied into the handler and
        // handed to SelectWeapon, so the order of `names` fixes the numbers: 0 for Cannons, 1 for
        // Beams, 2 for Missiles.
        for (int i = 0; i < 3; ++i)
            SpanButton(selector, std::string(names[i]) + "Button", names[i], {i / 3.0f, 0}, {(i + 1) / 3.0f, 1},
                       [ref, i] {
                           if (ref) ref->SelectWeapon(i);
                       });
        item->weaponSelectorPanel = selector;
        // The back key puts the choice away and leaves the weapon as it was.
        const Ref<GameObject> choice = selector;
        selector->AddComponent<S::UIs::CloseOnBack>()->onBack = [choice] {
            if (choice) choice->SetActive(false);
        };
        selector->SetActive(false);
        return item;
    });
}

platform::Template<S::Incidents::JumpgateIcon> GateIconTemplate() {
    return platform::Template<S::Incidents::JumpgateIcon>([](GameObject* parent) {
        GameObject* o = kit::MakeRect(parent, "JumpgateIcon", {0.5f, 0.5f}, {0, 0}, {kTouch, kTouch});
        // Undoes the scale of the "EdgeIcons" square, so these icons belong under that parent.
        // Under an unscaled one they would shrink to 128 / 1.4, about 91 units.
        o->transform.localScale = {1 / kIconSpread, 1 / kIconSpread, 1};
        kit::AddImage(o, kit::palette::button, "Icons/JumpgateIcon");
        o->AddComponent<ui::Button>();
        kit::AddText(kit::MakeFill(o, "Text", 6), "Gate", kit::kMinFont)->raycastTarget = false;
        // Added last, when the image, the button and the label are already in place.
        return o->AddComponent<S::Incidents::JumpgateIcon>();
    });
}

// The module read-out under the header: a red veil that thickens with the damage behind the module's
// name, integrity and status, and the repair button while it is damaged.
void BuildReticle(GameObject* root) {
    // The band ends at 0.91, just under the header that starts at 0.915. Keep the order in which
    // the children are made: the veil comes before the texts, so they draw over it.
    GameObject* panel = Span(root, "Reticle", {0.02f, 0.82f}, {0.98f, 0.91f});
    kit::AddImage(panel, kit::palette::panel);
    auto* reticle = panel->AddComponent<S::Incidents::Reticle>();
    reticle->reticlePanel = panel;
    reticle->statusImage = kit::AddImage(kit::MakeFill(panel, "StatusImage"), ui::Color::red().WithAlpha(0));
    reticle->statusImage->raycastTarget = false;
    reticle->moduleName = kit::AddText(Span(panel, "ModuleName", {0.02f, 0.5f}, {0.55f, 1}), "", kit::kBodyFont,
                                       ui::TextAnchor::MiddleLeft);
    reticle->statusText = kit::AddText(Span(panel, "Status", {0.02f, 0}, {0.55f, 0.5f}), "", kit::kMinFont,
                                       ui::TextAnchor::MiddleLeft, kit::palette::dimText);
    // The figure keeps a dark plate under it: its warning colours would vanish into the red veil.
    kit::AddImage(Span(panel, "IntegrityPlate", {0.56f, 0.1f}, {0.74f, 0.9f}), kit::palette::panel)->raycastTarget =
        false;
    // Made after the plate so that it draws on top, and slightly wider: 0.55 to 0.75 over the
    // plate's 0.56 to 0.74.
    reticle->integrityText = kit::AddText(Span(panel, "Integrity", {0.55f, 0}, {0.75f, 1}), "", kit::kTitleFont);
    const Ref<S::Incidents::Reticle> ref = reticle;
    reticle->repairButton = SpanButton(panel, "RepairButton", "Repair", {0.76f, 0.05f}, {1, 0.95f}, [ref] {
        if (ref) ref->RepairModule();
    });
    // Find goes by the names given to Span above. Rename a text in both places, since a name that
    // matches no child leaves nothing to read the Text from.
    for (const char* name : {"ModuleName", "Status", "Integrity"})
        panel->transform.Find(name)->gameObject()->GetComponent<ui::Text>()->raycastTarget = false;
}

}  // namespace

// Returns the view with its panel inactive. The main camera, the touch controller and the source
// of gate positions are not set here; BuildSentryView adds them.
SentryCamera* MakeSentryView(GameObject* canvas, GameObject* world) {
    GameObject* overhead = GameObject::Create("Overhead Camera", world);
    overhead->transform.localPosition = {0, 400, 0};
    // Straight down, with the world's +z at the top of the screen and +x on the right.
    overhead->transform.SetEulerAngles({90, 0, 0});
    auto* camera = overhead->AddComponent<platform::Camera>();
    camera->fieldOfView = 60;
    // The world's plane y = 0 is 400 units below the camera, so the far plane lies 1600 units
    // beyond it.
    camera->farClipPlane = 2000;
    // Neither the main camera nor enabled at first, in step with the panel, which starts hidden.
    camera->isMainCamera = false;
    camera->SetEnabled(false);

    GameObject* root = kit::MakeFill(canvas, "SentryPanel");
    auto* view = root->AddComponent<SentryCamera>();
    // The way in stays awake while the view is hidden, so the fleet can announce its sentries at start.
    auto* manager = GameObject::Create("SentryUI", canvas)->AddComponent<S::Incidents::SentryUIManager>();
    manager->sentryPanel = root;
    manager->sentryCamera = view;
    const Ref<SentryCamera> ref = view;
    view->sentryPanel = root;
    view->overheadCamera = camera;

    // At the reference height of 1920 the header is 0.085 x 1920 = 163 units high, enough for the
    // close button's 128.
    GameObject* header = Span(root, "Header", {0, 0.915f}, {1, 1});
    kit::AddImage(header, kit::palette::panel);
    kit::AddText(Span(header, "Title", {0.03f, 0}, {0.4f, 1}), "Sentries", kit::kTitleFont,
                 ui::TextAnchor::MiddleLeft, kit::palette::accent);
    SpanButton(header, "DronesButton", "Drones", {0.45f, 0}, {0.8f, 1}, [ref] {
        if (ref) ref->ShowDroneUI();
    });
    kit::MakeButton(header, "CloseButton", "X", {1, 0.5f}, {-kTouch / 2 - 12, 0}, {kTouch, kTouch}, [ref] {
        if (ref) ref->Close();
    });

    GameObject* icons = kit::MakeRect(root, "EdgeIcons", {0.5f, 0.62f}, {0, 0}, {kIconSquare, kIconSquare});
    icons->transform.localScale = {kIconSpread, kIconSpread, 1};
    GameObject* station = kit::MakeRect(icons, "StationIcon", {0.5f, 0.5f}, {0, 0}, {kTouch, kTouch});
    station->transform.localScale = {1 / kIconSpread, 1 / kIconSpread, 1};
    kit::AddImage(station, kit::palette::accent, "Icons/CommandCenterIcon");
    station->AddComponent<ui::Button>()->onClick.AddListener([ref] {
        if (ref) ref->StationClick();
    });
    kit::AddText(kit::MakeFill(station, "Text", 6), "Station", kit::kMinFont)->raycastTarget = false;
    station->SetActive(false);
    view->spacestationIcon = station;
    // The square that holds the station icon is also the collection for the gate icons, so both
    // kinds share one middle and one scale.
    view->jumpgateCollection = icons;
    view->jumpgateIconTemplate = GateIconTemplate();

    GameObject* bottom = Span(root, "Sentries", {0, 0}, {1, 0.3f});
    kit::AddImage(bottom, kit::palette::panel);
    GameObject* build = Span(bottom, "Build", {0, 0.74f}, {1, 1}, 6);
    S::UIs::RequirementsPanelManager* price = BuildRequirementsPanel(build, "Price");
    auto* priceRect = ui::RectTransform::Of(price->gameObject());
    priceRect->SetAnchors({0.02f, 0.5f}, {0.02f, 0.5f});
    // Scaling works about the pivot. With the pivot at the middle of the left side, the price
    // grows to the right and its left edge stays at 2 % of the strip.
    priceRect->pivot = {0, 0.5f};
    priceRect->anchoredPosition = {0, 0};
    price->gameObject()->transform.localScale = {1.5f, 1.5f, 1};
    view->requirements = price;
    view->buildButton = SpanButton(build, "BuildButton", "Build", {0.7f, 0}, {1, 1}, [ref] {
        if (ref) ref->BuildSentry();
    });
    GameObject* list = expeditions::ScrollList(bottom, "SentryList", 12, 12, 12, 0);
    // ScrollList returns the content that takes the rows, so the frame to size is its parent. At
    // the reference height that is 0.74 x 576 = 426 units, not quite three rows of 150; further
    // rows are reached by scrolling.
    ui::RectTransform::Of(list->parent())->SetAnchors({0, 0}, {1, 0.74f});
    view->sentryList = list;
    view->sentryItemTemplate = SentryRowTemplate();

    // Made after the icon square, so the read-out draws over an icon that reaches under it.
    BuildReticle(root);
    // Not one of the hub's panels, so it says itself what the back key does here.
    root->AddComponent<S::UIs::CloseOnBack>()->onBack = [ref] {
        if (ref) ref->Back();
    };
    root->SetActive(false);
    return view;
}

// Objects are looked up by name and a missing one is passed over. Without "Main Camera" the camera
// and touch fields stay unset; without a DroneUIManager on "DronePanel" the view is built but the
// drone panel gets no way to open it.
void BuildSentryView(MainViewContext& ctx) {
    SentryCamera* view = MakeSentryView(ctx.canvas, ctx.world);
    if (platform::Transform* main = ctx.world->transform.Find("Main Camera")) {
        view->mainCamera = main->gameObject()->GetComponent<platform::Camera>();
        view->touchcontroller = main->gameObject()->GetComponent<S::TouchController>();
    }
    // The manager is looked up at each call and not once here, so the view can be built before the
    // gates' manager exists. While there is none, the list is empty.
    view->gatePositions = [] {
        const auto* gates = S::JumpGateManager::instance;
        return gates ? gates->GatePositions() : std::vector<platform::Vector3>{};
    };
    platform::Transform* dronePanel = ctx.canvas->transform.Find("DronePanel");
    auto* drones = dronePanel ? dronePanel->gameObject()->GetComponent<S::UIs::DroneUIManager>() : nullptr;
    if (!drones) return;
    const Ref<SentryCamera> ref = view;
    drones->openSentryView = [ref] {
        if (ref) ref->Open();
    };
    // The switch sits in a free corner below the arms, clear of the next-arm arrow above it, shown once
    // the sentry research is done.
    if (platform::Transform* arms = drones->gameObject()->transform.Find("Arms/ArmView")) {
        // Anchor and pivot are the bottom right corner, so the button covers 110 to 290 units in
        // from the right edge and 60 to 188 units up.
        GameObject* o = kit::MakeRect(arms->gameObject(), "SentryButton", {1, 0}, {-110, 60}, {180, kTouch});
        kit::AddImage(o, kit::palette::button);
        const Ref<S::UIs::DroneUIManager> panel = drones;
        o->AddComponent<ui::Button>()->onClick.AddListener([panel] {
            if (panel) panel->ShowSentryUI();
        });
        kit::AddText(kit::MakeFill(o, "Text", 4), "Sentry", kit::kMinFont);
        // The drone panel holds the switch through this field. If "Arms/ArmView" is not found the
        // field stays unset, while the `openSentryView` hook above is already in place.
        drones->selectorPanel = o;
        o->SetActive(false);
    }
}

}  // namespace scenes
