#include "scenes/map/MapBuilder.h"

#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/Localise.h"
#include "scenes/UiKit.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ships/ShipManager.h"
#include "traffic/ShipIcon.h"
#include "ui/MainUIManager.h"
#include "ui/MapUIManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
namespace ui = platform::ui;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::UIs::MapUIManager;

namespace {

// The bars over the map's top and bottom are equally tall, so the station at the map's centre is also
// in the middle of what shows between them.
constexpr float kHeader = kit::kMinTouch + 48;  // as the full-screen panel's own header
constexpr float kZoomRow = kit::kMinTouch + 16;
constexpr float kBar = kHeader + kZoomRow;
constexpr Vector2 kToggle{330, kit::kMinTouch};
constexpr float kToggleGap = 16;
constexpr float kToggleIcon = 64;
constexpr ui::Color kToggleText = ui::Color::FromBytes(16, 24, 40);

namespace sprite {
constexpr const char* kStation = "Map/SpaceStationIcon";
constexpr const char* kMiningDrone = "Map/MiningDroneIcon";
constexpr const char* kWorkerDrone = "Map/WorkerDroneIcon";
constexpr const char* kCombatDrone = "Map/CombatDroneIcon";
constexpr const char* kAsteroid = "Map/AsteroidIcon";
constexpr const char* kComet = "Map/CometIcon";
constexpr const char* kJumpGate = "Map/JumpGateIcon";
constexpr const char* kVisitor = "Map/VisitorIcon";
}  // namespace sprite

// An icon is a picture only: the map is looked at, not tapped.
GameObject* Icon(GameObject* parent, const std::string& name, const char* look, float size) {
    GameObject* o = kit::MakeRect(parent, name, {0.5f, 0.5f}, {0, 0}, {size, size});
    kit::AddImage(o, ui::Color::white(), look)->raycastTarget = false;
    return o;
}

platform::Template<> IconTemplate(std::string name, const char* look, float size) {
    return [name = std::move(name), look, size](GameObject* parent) { return Icon(parent, name, look, size); };
}

platform::Template<S::ShipIcon> VisitorIconTemplate() {
    return [](GameObject* parent) { return Icon(parent, "ShipIcon", sprite::kVisitor, 52)->AddComponent<S::ShipIcon>(); };
}

// A collection fills the map with its pivot at the centre, so an icon's local position is its place
// on the map.
GameObject* Collection(GameObject* map, const std::string& name) { return kit::MakeFill(map, name); }

// A bar across the top or the bottom edge that hides the map behind it.
GameObject* Bar(GameObject* root, const std::string& name, bool atTop) {
    GameObject* o = GameObject::Create(name, root);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    const float edge = atTop ? 1.0f : 0.0f;
    rect->SetAnchors({0, edge}, {1, edge});
    rect->pivot = {0.5f, edge};
    rect->sizeDelta = {0, kBar};
    kit::AddImage(o, kit::palette::panel.WithAlpha(1));
    return o;
}

// A kind's toggle: its icon and its name on a plate the map colours white while the kind shows and
// grey while it is hidden.
ui::Button* Toggle(GameObject* bar, const std::string& name, const std::string& label, const char* look, int column,
                   int row, std::function<void()> onClick) {
    const Vector2 at{(column - 1) * (kToggle.x + kToggleGap), kToggleGap * 1.5f + row * (kToggle.y + kToggleGap)};
    ui::Button* button = kit::MakeButton(bar, name, label, {0.5f, 0}, at, kToggle, std::move(onClick));
    GameObject* o = button->gameObject();
    GameObject* text = o->transform.Find("Text")->gameObject();
    ui::RectTransform::Of(text)->Stretch(kToggleIcon + 32, 8, 12, 8);
    ui::Text* t = text->GetComponent<ui::Text>();
    t->color = kToggleText;
    t->alignment = ui::TextAnchor::MiddleLeft;
    Localise(button);
    GameObject* icon = kit::MakeRect(o, "Icon", {0, 0.5f}, {16, 0}, {kToggleIcon, kToggleIcon});
    kit::AddImage(icon, ui::Color::white(), look)->raycastTarget = false;
    return button;
}

}  // namespace

MapUIManager* MakeMapPanel(GameObject* canvas) {
    kit::Panel panel = kit::MakeFullScreenPanel(canvas, "MapUI", "Map", {});
    GameObject* root = panel.root;
    auto* map = root->AddComponent<MapUIManager>();
    const Ref<MapUIManager> ref = map;
    auto call = [ref](void (MapUIManager::*what)()) {
        return [ref, what] {
            if (MapUIManager* m = ref.get()) (m->*what)();
        };
    };
    panel.closeButton->onClick.AddListener(call(&MapUIManager::Close));
    Localise(panel.closeButton);

    // The map under everything else, its icons cut off at the screen's edges.
    GameObject* area = kit::MakeFill(root, "MapArea");
    area->transform.SetAsFirstSibling();
    area->AddComponent<ui::RectMask2D>();
    map->asteroidCollection = Collection(area, "Asteroids");
    map->cometCollection = Collection(area, "Comets");
    map->jumpgateCollection = Collection(area, "JumpGates");
    map->spaceStation = Icon(area, "SpaceStation", sprite::kStation, 64);
    map->droneCollection = Collection(area, "Drones");
    map->shipIconCollection = Collection(area, "Ships");
    map->asteroidTemplate = IconTemplate("AsteroidIcon", sprite::kAsteroid, 20);
    map->cometIconTemplate = IconTemplate("CometIcon", sprite::kComet, 40);
    map->jumpgateIconTemplate = IconTemplate("JumpGateIcon", sprite::kJumpGate, 72);
    map->miningDroneTemplate = IconTemplate("MiningDroneIcon", sprite::kMiningDrone, 36);
    map->workerDroneTemplate = IconTemplate("WorkerDroneIcon", sprite::kWorkerDrone, 36);
    map->combatDroneTemplate = IconTemplate("CombatDroneIcon", sprite::kCombatDrone, 36);

    // The top bar holds the panel's header (title and close button) and, below it, the zoom.
    GameObject* header = root->transform.Find("Header")->gameObject();
    Localise(header->transform.Find("Title")->gameObject()->GetComponent<ui::Text>());
    GameObject* zoom = Bar(root, "Zoom", true);
    zoom->transform.SetSiblingIndex(header->transform.GetSiblingIndex());
    GameObject* caption = kit::MakeRect(zoom, "Caption", {0.5f, 0}, {-250, kZoomRow / 2}, {260, 72});
    ui::RectTransform::Of(caption)->pivot = {0.5f, 0.5f};
    Localise(kit::AddText(caption, "Zoom", kit::kBodyFont, ui::TextAnchor::MiddleRight, kit::palette::dimText));
    const float buttonY = (kZoomRow - kit::kMinTouch) / 2;
    map->zoomOutButton = kit::MakeButton(zoom, "ZoomOutButton", "\u2212", {0.5f, 0}, {-40, buttonY},
                                         {kit::kMinTouch, kit::kMinTouch}, call(&MapUIManager::ZoomOut));
    map->zoomInButton = kit::MakeButton(zoom, "ZoomInButton", "+", {0.5f, 0}, {120, buttonY},
                                        {kit::kMinTouch, kit::kMinTouch}, call(&MapUIManager::ZoomIn));

    GameObject* bar = Bar(root, "Toggles", false);
    map->stationButton = Toggle(bar, "StationButton", "Station", sprite::kStation, 0, 1,
                                call(&MapUIManager::StationButtonClick));
    map->jumpgateButton = Toggle(bar, "JumpGateButton", "Gates", sprite::kJumpGate, 1, 1,
                                 call(&MapUIManager::JumpGateButtonClick));
    map->droneButton = Toggle(bar, "DroneButton", "Drones", sprite::kMiningDrone, 2, 1,
                              call(&MapUIManager::DroneButtonClick));
    map->asteroidButton = Toggle(bar, "AsteroidButton", "Asteroids", sprite::kAsteroid, 0, 0,
                                 call(&MapUIManager::AsteroidButtonClick));
    map->cometButton = Toggle(bar, "CometButton", "Comets", sprite::kComet, 1, 0,
                              call(&MapUIManager::CometButtonClick));
    map->shipButton = Toggle(bar, "ShipButton", "Visitors", sprite::kVisitor, 2, 0,
                             call(&MapUIManager::ShipButtonClick));
    return map;
}

void BuildMap(MainViewContext& ctx) {
    MapUIManager* map = MakeMapPanel(ctx.canvas);
    if (auto* fleet = ctx.world->GetComponentInChildren<S::Ships::ShipManager>()) {
        map->stationDroneCollection = fleet->droneCollection;
        // The visitors' icons are made on the map, in its look, instead of where the traffic keeps them
        // in a scene without a map.
        fleet->shipIconTemplate = VisitorIconTemplate();
        fleet->shipIconCollection = map->shipIconCollection;
    }
    ctx.hub->mapUI = map->gameObject();
    AddNavButton(ctx, "MapButton", "Map", [h = Ref<S::UIs::MainUIManager>(ctx.hub)] {
        if (h) h->ShowMapUI();
    });
}

}  // namespace scenes
