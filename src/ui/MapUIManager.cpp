/*
 * Keeps the map's icons in step with the objects of the scene. Enabling the map runs MakeIcons,
 * which pairs the drones, asteroids, comets and gates with icons through Match; Update then moves
 * the icons of the kinds being shown to their objects' positions. Icons and objects are held in
 * two lists joined by index, so both must change together. Visitors differ: their icons belong to
 * the ships, and PlaceShips only moves them. Buttons change a flag or the zoom, then refresh the
 * map at once through ApplyShown or ChangeZoom.
 */
#include "ui/MapUIManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "ships/OrbitMechanic.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "station/SpaceStation.h"
#include "traffic/JumpGateManager.h"
#include "traffic/ShipIcon.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

using platform::GameObject;
using platform::Ref;
using IconList = std::vector<Ref<GameObject>>;

// The station's icon stands at depth 0 and every other one at this.
constexpr float kIconDepth = -1;

const platform::ui::Color kShown = platform::ui::Color::white();
const platform::ui::Color kHidden{0.45f, 0.45f, 0.45f, 1};

void Show(const Ref<GameObject>& o, bool show) {
    // Placing calls this every frame, so the state is compared first and SetActive runs only on a
    // real change.
    if (o && o->activeSelf() != show) o->SetActive(show);
}

// One icon per object, in the objects' order. An icon already made for an object stays with it, an
// icon whose object has gone goes too, and an object without one gets a new one.
void Match(IconList& icons, IconList& sources, const std::vector<GameObject*>& objects,
           const platform::Template<>& tpl, GameObject* parent) {
    // The new pairs are built aside and swapped in at the end. With icons for A and B and objects
    // B and C, B keeps its icon, C gets a new one, A's is destroyed, and the lists end in the
    // order B, C.
    IconList keptIcons, keptSources;
    keptIcons.reserve(objects.size());
    keptSources.reserve(objects.size());
    for (GameObject* object : objects) {
        GameObject* icon = nullptr;
        for (size_t k = 0; k < sources.size(); ++k)
            if (sources[k].get() == object && icons[k]) {
                icon = icons[k].get();
                // Emptied so that the sweep below does not destroy an icon that was just kept.
                icons[k] = nullptr;
                break;
            }
        if (!icon && tpl && parent) icon = platform::Instantiate(tpl, parent);
        // An object that can have no icon, for want of a template or a parent, is left out of both
        // lists, so they stay equally long.
        if (!icon) continue;
        keptIcons.emplace_back(icon);
        keptSources.emplace_back(object);
    }
    // What remains here belongs to objects that are no longer in the list.
    for (const Ref<GameObject>& left : icons)
        if (left) platform::Destroy(left.get());
    icons = std::move(keptIcons);
    sources = std::move(keptSources);
}

void Place(GameObject& icon, platform::Vector2 at, float depth) {
    icon.transform.localPosition = {at.x, at.y, depth};
}

void Colour(const Ref<platform::ui::Button>& button, bool shown) {
    if (!button) return;
    // Only the tint changes; the button of a hidden kind must stay usable to show the kind again.
    if (auto* image = button->gameObject()->GetComponent<platform::ui::Image>()) image->color = shown ? kShown : kHidden;
}

// Each icon follows its object; the icon of an object that is not in the scene just now (a drone away
// on an expedition) is hidden until it is back.
void Follow(const IconList& icons, const IconList& sources, const MapUIManager& map) {
    for (size_t i = 0; i < icons.size(); ++i) {
        GameObject* icon = icons[i].get();
        if (!icon) continue;
        const GameObject* object = sources[i].get();
        // An empty source counts as absent, so its icon stays hidden until the next Match destroys
        // it.
        const bool there = object && object->activeInHierarchy();
        Show(icons[i], there);
        if (there) Place(*icon, map.MapPosition(object->transform.position()), kIconDepth);
    }
}

// Empty references are dropped, so the result can be shorter than the input and its indices need
// not match those of `refs`.
template <class T>
std::vector<GameObject*> ObjectsOf(const std::vector<Ref<T>>& refs) {
    std::vector<GameObject*> out;
    out.reserve(refs.size());
    for (const Ref<T>& r : refs)
        if (T* c = r.get()) out.push_back(c->gameObject());
    return out;
}

}  // namespace

void MapUIManager::Awake() {
    if (!instance) instance = this;
}

void MapUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MapUIManager::Start() {
    // The flags are set before ApplyShown, which reads them to set the collections, the button
    // tints and the positions.
    showStation = showJumpGates = showDrones = showAsteroids = showComets = showShips = true;
    ApplyShown();
    RefreshZoomButtons();
}

void MapUIManager::OnEnable() {
    // Icons must exist before they can be placed; the direct call to Update then puts new ones in
    // position without waiting for the next frame.
    MakeIcons();
    Update();
}

void MapUIManager::MakeIcons() {
    std::vector<GameObject*> mining, workers, combat;
    if (GameObject* drones = stationDroneCollection.get())
        for (const auto& child : drones->children()) {
            // A child marked as destroyed can still be in the list, and must not be given an icon.
            if (child->destroyed()) continue;
            const auto* ship = child->GetComponent<Ships::Ship>();
            if (!ship) continue;
            // A ship of any other type falls through all three tests and gets no icon.
            if (ship->shipType == Ships::ShipType::MiningDrone) mining.push_back(child.get());
            if (ship->shipType == Ships::ShipType::WorkerDrone) workers.push_back(child.get());
            if (ship->shipType == Ships::ShipType::CombatDrone) combat.push_back(child.get());
        }
    GameObject* drones = droneCollection.get();
    Match(miningDroneIcons, miningDrones_, mining, miningDroneTemplate, drones);
    Match(workerDroneIcons, workerDrones_, workers, workerDroneTemplate, drones);
    Match(combatDroneIcons, combatDrones_, combat, combatDroneTemplate, drones);

    const AsteroidBelt* belt = AsteroidBelt::instance;
    // Without a belt the object list is empty, so Match removes the icons left from before.
    Match(asteroidIcons, asteroids_, belt ? ObjectsOf(belt->asteroids) : std::vector<GameObject*>{},
          asteroidTemplate, asteroidCollection.get());
    Match(cometIcons, comets_, belt ? ObjectsOf(belt->comets) : std::vector<GameObject*>{}, cometIconTemplate,
          cometCollection.get());
    std::vector<GameObject*> gates;
    if (const JumpGateManager* manager = JumpGateManager::instance)
        for (const Ref<GameObject>& gate : manager->jumpgates)
            if (gate) gates.push_back(gate.get());
    Match(jumpGateIcons, jumpGates_, gates, jumpgateIconTemplate, jumpgateCollection.get());
}

void MapUIManager::Update() {
    // Hidden kinds are not tracked. Their icons keep old positions until ApplyShown, which ends
    // with this call, places them as the kind is shown again.
    if (showStation) PlaceStation();
    if (showDrones) PlaceDrones();
    if (showJumpGates) PlaceJumpGates();
    if (showAsteroids) PlaceAsteroids();
    if (showComets) PlaceComets();
    if (showShips) PlaceShips();
}

platform::Vector2 MapUIManager::MapPosition(const platform::Vector3& world) const {
    // World height is dropped. At zoom 4 an object at (120, 7, -40) is drawn at (30, -10); at zoom
    // 8 it moves in to (15, -5). The zoom must not be zero, which the lower limit in ChangeZoom
    // ensures for values set there.
    return {world.x / zoom, world.z / zoom};
}

void MapUIManager::PlaceStation() {
    GameObject* icon = spaceStation.get();
    if (!icon) return;
    const SpaceStation* station = SpaceStation::instance;
    // The station has no collection to hide, so its one icon is switched directly, here and in
    // ApplyShown, and also disappears when there is no station.
    Show(spaceStation, station != nullptr);
    if (station) Place(*icon, MapPosition(station->transform()->position()), 0);
}

void MapUIManager::PlaceDrones() {
    Follow(miningDroneIcons, miningDrones_, *this);
    Follow(workerDroneIcons, workerDrones_, *this);
    Follow(combatDroneIcons, combatDrones_, *this);
}

void MapUIManager::PlaceJumpGates() { Follow(jumpGateIcons, jumpGates_, *this); }
void MapUIManager::PlaceAsteroids() { Follow(asteroidIcons, asteroids_, *this); }
void MapUIManager::PlaceComets() { Follow(cometIcons, comets_, *this); }

void MapUIManager::PlaceShips() {
    for (const Ref<Ships::Ship>& ref : Ships::ShipManager::freighters) {
        const Ships::Ship* ship = ref.get();
        // A freighter can be in the fleet without an icon, and is then passed over. Whether the
        // icons are seen depends on their collection, so this only moves them.
        if (!ship || !ship->icon) continue;
        Place(*ship->icon->gameObject(), MapPosition(ship->transform()->position()), kIconDepth);
    }
}

// A kind is hidden by hiding its collection, so an icon made while its kind is hidden (a visitor
// arriving) is hidden with it and shows, in its place, when the kind is shown again.
void MapUIManager::ApplyShown() {
    Show(spaceStation, showStation && SpaceStation::instance);
    Show(droneCollection, showDrones);
    Show(jumpgateCollection, showJumpGates);
    Show(asteroidCollection, showAsteroids);
    Show(cometCollection, showComets);
    Show(shipIconCollection, showShips);
    Colour(stationButton, showStation);
    Colour(droneButton, showDrones);
    Colour(jumpgateButton, showJumpGates);
    Colour(asteroidButton, showAsteroids);
    Colour(cometButton, showComets);
    Colour(shipButton, showShips);
    // Places the kind just switched on in the same call, so it does not appear at the positions it
    // had when it was hidden.
    Update();
}

// This and the five handlers below flip one flag each and leave the visible effect to ApplyShown.
void MapUIManager::StationButtonClick() {
    showStation = !showStation;
    ApplyShown();
}

void MapUIManager::JumpGateButtonClick() {
    showJumpGates = !showJumpGates;
    ApplyShown();
}

void MapUIManager::DroneButtonClick() {
    showDrones = !showDrones;
    ApplyShown();
}

void MapUIManager::AsteroidButtonClick() {
    showAsteroids = !showAsteroids;
    ApplyShown();
}

void MapUIManager::CometButtonClick() {
    showComets = !showComets;
    ApplyShown();
}

void MapUIManager::ShipButtonClick() {
    showShips = !showShips;
    ApplyShown();
}

void MapUIManager::ChangeZoom(float z) {
    // Needed before the clamp: a NaN fails both of its comparisons, would come through unchanged
    // and would spoil every position divided by it.
    if (!std::isfinite(z)) return;
    zoom = std::clamp(z, kMinZoom, kMaxZoom);
    RefreshZoomButtons();
    Update();
}

// Halving and doubling meet the limits through the clamp. From 4, zooming out gives 8, 16, 32 and
// then 40; back in from there gives 20, 10, 5, 2.5, 1.25 and then 1.
void MapUIManager::ZoomIn() { ChangeZoom(zoom / 2); }
void MapUIManager::ZoomOut() { ChangeZoom(zoom * 2); }

void MapUIManager::RefreshZoomButtons() {
    // The clamp returns the limits themselves, so these exact comparisons turn a button off
    // precisely when its end is reached.
    if (zoomInButton) zoomInButton->interactable = zoom > kMinZoom;
    if (zoomOutButton) zoomOutButton->interactable = zoom < kMaxZoom;
}

void MapUIManager::Close() {
    if (AudioManager::instance) AudioManager::instance->Play("Close");
    gameObject()->SetActive(false);
    // Brings back the overlay and the damage markers; with no hub the map is still hidden.
    if (MainUIManager* hub = MainUIManager::instance) hub->ShowMainUI(true);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
