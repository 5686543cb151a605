/*
 * Builds the full-screen module view: an upgrade panel for each station module type, tabs that
 * switch between them and a bar button that opens the screen. MakeModulePanel stacks the module's
 * own button, a diagram of component tiles and a details area, and hands the widgets to the panel
 * and its display, whose methods the buttons call. BuildModulePanels makes all panels once and
 * swaps them by their active flag. Panel, tab and label belong together only through their index,
 * which is the numeric value of the module type.
 */
#include "scenes/station/ModulePanelsBuilder.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "station/AgricultureUpgrade.h"
#include "station/CommandCenterUpgrade.h"
#include "station/ComponentManager.h"
#include "station/DroneControlUpgrade.h"
#include "station/DryDockUpgrade.h"
#include "station/FabricationStorageUpgrade.h"
#include "station/HabitationUpgrade.h"
#include "station/ModuleComponent.h"
#include "station/ModuleTypeNames.h"
#include "station/PowerUpgrade.h"
#include "station/SelectedModuleComponentDisplay.h"
#include "station/Timer.h"
#include "ui/AudioManager.h"
#include "ui/CloseOnBack.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::StationComponents::ModuleComponent;
using S::UIs::SelectedModuleComponentDisplay;
using S::UIs::StationModuleBase;
namespace ui = platform::ui;

namespace {

constexpr float kTouch = 126;
// Component places are in the panel's own units: from -233 to 371.45 across and -246 to 240 up with
// every component research adds. Drawn larger so a button is a thumb's size, and shifted left by the
// middle of that span, the furthest button still keeps inside the diagram on the shortest canvas.
// Buttons placed nearer each other than a tile and a gap, or outside that span, move apart inside it.
constexpr float kDiagramScale = 1.15f;
constexpr Vector2 kTileSize{240, 112};
// The middle of -233 and 371.45 is 69.2, and 69.2 * 1.15 is 79.6, rounded to 80. The outermost
// places then land about 348 left and 347 right of the diagram's centre; half a drawn tile, 138,
// makes that some 486 on either side.
constexpr float kDiagramShift = -80;
// Given in unscaled units like the places themselves, since the container's scale enlarges range,
// tile and gap alike.
constexpr S::UIs::TileRoom kDiagramRoom{{-233, -246}, {371.45f, 240}, kTileSize, 12};
// The tile's texts, drawn at the diagram's scale, come out at the kit's smallest size.
constexpr int kTileFont = 28;
// Drawn sizes are 28 * 1.15 = 32.2 for the font and 112 * 1.15 = 128.8 for the tile's height. A
// smaller scale, font or tile that falls below the kit's limits stops the build here.
static_assert(kTileFont * kDiagramScale >= kit::kMinFont);
static_assert(kTileSize.y * kDiagramScale >= kit::kMinTouch);

// The fractions `min` to `max` stretch with the parent, while `inset` stays the same number of
// units at any size.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return o;
}

ui::Text* Caption(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text,
                  int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter,
                  ui::Color color = kit::palette::text) {
    return kit::AddText(Span(parent, name, min, max, 4), text, fontSize, alignment, color);
}

// An empty `onClick` adds no listener, which the video button makes use of. The label's object has
// to stay named "Text", because MakeModulePanel looks it up by that name.
ui::Button* SpanButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 min,
                       Vector2 max, int fontSize, std::function<void()> onClick) {
    GameObject* o = Span(parent, name, min, max, 6);
    kit::AddImage(o, kit::palette::button);
    auto* button = o->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, fontSize);
    return button;
}

// Returns a recipe, not a tile: the lambda captures nothing and builds a new tile under whatever
// parent it is given, so every panel can have its own copy.
platform::Template<ModuleComponent> ComponentTile() {
    return [](GameObject* parent) {
        GameObject* root = kit::MakeRect(parent, "ModuleComponent", {0.5f, 0.5f}, {0, 0}, kTileSize);
        auto* tile = root->AddComponent<ModuleComponent>();
        kit::AddImage(root, kit::palette::button);
        // The component whitens or greys its background to show the selection; here that is the tile's
        // edge, so its texts stay readable on the tile either way.
        GameObject* edge = Span(root, "Edge", {0, 0.9f}, {1, 1});
        tile->background = kit::AddImage(edge, ui::Color::white());
        // The edge lies over the button, so it must not catch the taps meant for the tile.
        tile->background->raycastTarget = false;
        Ref<ModuleComponent> ref = tile;
        root->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->SetSelected();
        });
        tile->titleText = Caption(root, "Title", {0, 0.36f}, {1, 1}, "", kTileFont);
        tile->levelText = Caption(root, "Level", {0, 0}, {1, 0.42f}, "", kTileFont);
        return tile;
    };
}

// The type picks the concrete class and callers see just the common base. Drydock has no case of
// its own and arrives through `default`, as does any value not listed, so a new module type needs
// a case here to get a panel of its own.
StationModuleBase* AddPanelKind(GameObject* o, StationModuleTypes type) {
    switch (type) {
        case StationModuleTypes::CommandCenter:
            return o->AddComponent<S::UIs::CommandCenterUpgrade>();
        case StationModuleTypes::DroneControl:
            return o->AddComponent<S::UIs::DroneControlUpgrade>();
        case StationModuleTypes::Industry:
            return o->AddComponent<S::UIs::FabricationStorageUpgrade>();
        case StationModuleTypes::PowerModule:
            return o->AddComponent<S::UIs::PowerUpgrade>();
        case StationModuleTypes::AgricultureHub:
            return o->AddComponent<S::UIs::AgricultureUpgrade>();
        case StationModuleTypes::Habitation:
            return o->AddComponent<S::UIs::HabitationUpgrade>();
        default:
            return o->AddComponent<S::UIs::DryDockUpgrade>();
    }
}

}  // namespace

// Three areas share the height without overlapping: details from 0.01 to 0.39, the diagram from
// 0.4 to 0.885 and the module's button from 0.892 to 0.99.
StationModuleBase* MakeModulePanel(GameObject* parent, StationModuleTypes type) {
    GameObject* root = kit::MakeFill(parent, std::string(S::ModuleTypeName(type)) + "Panel");
    // Timer and component manager go on before the panel component, so both are already on the
    // object when that one is added.
    root->AddComponent<S::Timer>();
    root->AddComponent<S::StationComponents::ComponentManager>();
    StationModuleBase* panel = AddPanelKind(root, type);
    const Ref<StationModuleBase> ref = panel;

    // The button's own label stays empty; the picture in the left fifth and the two texts from
    // 0.22 onward are laid over it as children.
    ui::Button* entry = SpanButton(root, "ModuleButton", "", {0.05f, 0.892f}, {0.95f, 0.99f}, 20, [ref] {
        if (ref) ref->SelectModule();
    });
    panel->moduleButton = entry;
    // The same type name makes the panel's object name and the icon's path, so renaming a type
    // there also changes which icon is loaded.
    panel->moduleImage = kit::AddImage(Span(entry->gameObject(), "ModuleImage", {0, 0}, {0.2f, 1}, 8),
                                       ui::Color::white(), "Icons/" + std::string(S::ModuleTypeName(type)) + "Icon");
    panel->moduleImage->preserveAspect = true;
    panel->moduleImage->raycastTarget = false;
    Caption(entry->gameObject(), "ModuleTitle", {0.22f, 0.45f}, {1, 1}, S::ModuleDisplayName(type), 40,
            ui::TextAnchor::MiddleLeft);
    panel->moduleLevel = Caption(entry->gameObject(), "ModuleLevel", {0.22f, 0}, {1, 0.45f}, "", 34,
                                 ui::TextAnchor::MiddleLeft);

    GameObject* diagram = Span(root, "Diagram", {0, 0.4f}, {1, 0.885f});
    // The container has no size and serves as the origin for the tiles. Its scale enlarges what is
    // inside it but not its own position, which is why the shift is a figure with the scale
    // already worked in.
    GameObject* container = kit::MakeRect(diagram, "ComponentContainer", {0.5f, 0.5f}, {kDiagramShift, 0}, {0, 0});
    container->transform.localScale = {kDiagramScale, kDiagramScale, 1};
    panel->componentContainer = container;
    // No tile is made here; the panel receives the template together with the container and the
    // room to place tiles in.
    panel->componentTemplate = ComponentTile();
    panel->componentRoom = kDiagramRoom;

    GameObject* details = Span(root, "Details", {0.03f, 0.01f}, {0.97f, 0.39f});
    kit::AddImage(details, kit::palette::panel.WithAlpha(0.6f));
    auto* display = details->AddComponent<SelectedModuleComponentDisplay>();
    panel->componentDisplay = display;
    display->titleText = Caption(details, "Title", {0, 0.87f}, {0.6f, 1}, "", 38, ui::TextAnchor::MiddleLeft,
                                 kit::palette::accent);
    display->structuralIntegrityText = Caption(details, "Integrity", {0.6f, 0.87f}, {1, 1}, "", 34);
    display->description = Caption(details, "Description", {0.02f, 0.7f}, {0.98f, 0.87f}, "", 32,
                                   ui::TextAnchor::UpperLeft);
    display->damageText = Caption(details, "DamageText", {0.6f, 0.6f}, {1, 0.7f}, "Damaged", 34,
                                  ui::TextAnchor::MiddleCenter, ui::Color::FromBytes(255, 117, 117));
    // These two captions never change, so their pointers are dropped, while the texts the display
    // has to update are kept in its fields.
    Caption(details, "CurrentLevelCaption", {0, 0.6f}, {0.3f, 0.7f}, "Level", 34, ui::TextAnchor::MiddleCenter,
            kit::palette::dimText);
    Caption(details, "NextLevelCaption", {0.3f, 0.6f}, {0.6f, 0.7f}, "Next", 34, ui::TextAnchor::MiddleCenter,
            kit::palette::dimText);
    display->currentLevelText = Caption(details, "CurrentLevel", {0, 0.5f}, {0.3f, 0.6f}, "", 40);
    display->nextLevelText = Caption(details, "NextLevel", {0.3f, 0.5f}, {0.6f, 0.6f}, "", 40);

    GameObject* workers = Span(details, "WorkerPanel", {0.6f, 0.36f}, {1, 0.6f});
    display->workerPanel = workers;
    // The worker and upgrade buttons each copy this Ref and test it at the tap.
    const Ref<SelectedModuleComponentDisplay> shown = display;
    display->decreaseWorkers = SpanButton(workers, "DecreaseWorkers", "-", {0, 0}, {0.36f, 1}, 44, [shown] {
        if (shown) shown->UnassignWorker();
    });
    display->assignedWorkersText = Caption(workers, "AssignedWorkers", {0.36f, 0}, {0.64f, 1}, "0", 40);
    display->increaseWorkers = SpanButton(workers, "IncreaseWorkers", "+", {0.64f, 0}, {1, 1}, 44, [shown] {
        if (shown) shown->AssignWorker();
    });
    // Starts hidden and is reached through the display's `workerPanel`.
    workers->SetActive(false);

    S::UIs::RequirementsPanelManager* costs = BuildRequirementsPanel(details);
    auto* rect = ui::RectTransform::Of(costs->gameObject());
    // The anchors meet in one point and the pivot is the middle of the left edge, so scaling by
    // 1.5 widens the costs to the right and spreads them evenly above and below 0.42.
    rect->SetAnchors({0.03f, 0.42f}, {0.03f, 0.42f});
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {0, 0};
    costs->gameObject()->transform.localScale = {1.5f, 1.5f, 1};
    display->requirementsPanel = costs;

    display->upgradeButton = SpanButton(details, "UpgradeButton", "Upgrade", {0.05f, 0.02f}, {0.55f, 0.32f}, 40,
                                        [shown] {
                                            if (shown) shown->UpgradeClick();
                                        });
    // The display keeps the label apart from its button; it is the child "Text" that SpanButton
    // makes.
    display->upgradeButtonText =
        display->upgradeButton->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
    // Made without a listener, because AttachAdButton turns it into the panel's video button. That
    // call comes after the button has its place in the details area, inside the panel it is to
    // serve.
    display->adButton = SpanButton(details, "AdButton", "Watch video: -30 min", {0.57f, 0.02f}, {0.95f, 0.32f}, 28, {});
    AttachAdButton(display->adButton.get());
    display->adButton->gameObject()->SetActive(false);
    // Every panel leaves here hidden, and the caller switches on the one to show.
    root->SetActive(false);
    return panel;
}

void BuildModulePanels(MainViewContext& ctx) {
    GameObject* screen = kit::MakeFill(ctx.canvas, "ModulePanels");
    kit::AddImage(screen, kit::palette::panel.WithAlpha(1));
    const Ref<GameObject> screenRef = screen;
    GameObject* header = Span(screen, "Header", {0, 0.915f}, {1, 1});
    Caption(header, "Title", {0.03f, 0}, {0.7f, 1}, "Modules", 44, ui::TextAnchor::MiddleLeft, kit::palette::accent);
    // Each step has its own test, so the screen still closes without an audio manager or a hub.
    ui::Button* close =
        kit::MakeButton(header, "CloseButton", "X", {1, 0.5f}, {-kTouch / 2 - 12, 0}, {kTouch, kTouch}, [screenRef] {
            if (S::AudioManager* audio = S::AudioManager::instance) audio->Play("Close");
            if (screenRef) screenRef->SetActive(false);
            if (S::UIs::MainUIManager* hub = S::UIs::MainUIManager::instance) hub->ShowMainUI(true);
        });
    // Receives the X button itself, so the closing steps are written in one place.
    screen->AddComponent<S::UIs::CloseOnBack>()->closeButton = close;

    GameObject* body = Span(screen, "Kinds", {0, 0}, {1, 0.75f});
    // The tab listeners outlive this function, so each holds a share of the list, which lives as
    // long as any of them. The entries are Refs, tested again at every tap.
    auto panels = std::make_shared<std::vector<Ref<GameObject>>>();
    // Relies on the module types running from 0 to Drydock without a gap, which makes a panel's
    // position in the list equal to its type's value.
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
        panels->emplace_back(MakeModulePanel(body, static_cast<StationModuleTypes>(kind))->gameObject());
    // Must follow the order of the module types, or a tab would open a panel other than the one it
    // names.
    const std::array<const char*, 7> labels{"Command", "Drones", "Industry", "Power", "Farm", "Homes", "Dock"};
    for (int kind = 0; kind < 7; ++kind) {
        // Four tabs to a row: kind 5 gets row 1 and column 1, so it spans 0.25 to 0.5 across and
        // 0.755 to 0.835 up. The second row thus ends just above the panels, which reach up to
        // 0.75.
        const int row = kind / 4, column = kind % 4;
        const float top = 0.915f - row * 0.08f;
        SpanButton(screen, std::string(labels[kind]) + "Tab", labels[kind], {column / 4.0f, top - 0.08f},
                   {(column + 1) / 4.0f, top}, 34, [panels, kind] {
                       // Sets the flag on all panels, so no record of the one open before is
                       // needed.
                       for (size_t i = 0; i < panels->size(); ++i)
                           if (GameObject* p = (*panels)[i].get()) p->SetActive(static_cast<int>(i) == kind);
                   });
    }
    (*panels)[0]->SetActive(true);
    // Opening and closing switch only the screen, so the tab chosen last is still the one shown
    // the next time.
    screen->SetActive(false);
    if (ctx.navBar)
        AddNavButton(ctx, "ModulesButton", "Modules", [screenRef] {
            // Screen and hub are both checked before anything happens, or the main UI could be
            // hidden with nothing to take its place.
            S::UIs::MainUIManager* hub = S::UIs::MainUIManager::instance;
            if (!screenRef || !hub) return;
            if (S::AudioManager* audio = S::AudioManager::instance) audio->Play("Select");
            hub->ShowMainUI(false);
            screenRef->SetActive(true);
        });
}

}  // namespace scenes
