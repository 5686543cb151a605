/*
 * Checks the map against a world whose objects stand at known places. The fixture builds the
 * world, overlay and map, then adds ships, gates and rocks; opening the map through the hub and
 * running a frame gives each object its icon. An icon's place is the object's world x and z
 * divided by the zoom, and most tests come back to that sum after a toggle, a zoom step or a new
 * arrival. Buttons are pressed through the event system, so a press that cannot reach its button
 * counts as a failure. The lists of visitors and owned drones are static and belong to the ship
 * manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ships/OrbitMechanic.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "traffic/TrafficFixture.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationSystem.h"
#include "ui/MainUIManager.h"
#include "ui/MapUIManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using S::UIs::MapUIManager;
using traffictest::kLight;
using traffictest::kMedium;

// The traffic's world with the overlay and the map built as the main view builds them, the starting
// fleet (a worker, a mining and a combat drone) at the station, three gates, two rocks and a comet
// held still, on a portrait phone.
class MapView : public traffictest::TrafficFixture {
protected:
    // The order matters: the screen size is set before the canvas is built, the hub is read from
    // the context after the builders have filled it in, and the map is looked up by path once it
    // exists. The world's objects are added last, while the map has yet to be opened.
    void SetUp() override {
        TrafficFixture::SetUp();
        platform::Screen::width = 1080;
        platform::Screen::height = 1920;
        MakeWorld();
        scenes::MainViewContext ctx;
        ctx.world = world;
        ctx.canvas = GameObject::Find("Canvas");
        scenes::BuildMainOverlay(ctx);
        scenes::BuildMap(ctx);
        hub = ctx.hub;
        map = GameObject::Find("Canvas/MapUI")->GetComponent<MapUIManager>();
        fleet->LoadShips(nullptr);
        // The tests pick icons by index, so the order here counts: gate 0 is the one at x 4000 and
        // gate 2 the one at (-1800, 0, -3900). The same holds for the rocks below.
        for (Vector3 at : {Vector3{4000, 0, 0}, Vector3{-2500, 0, 3600}, Vector3{-1800, 0, -3900}}) {
            GameObject* gate = GameObject::Create("Gate", world);
            gate->transform.SetPosition(at);
            gates->jumpgates.emplace_back(gate);
        }
        belt = GameObject::Create("Belt", world)->AddComponent<S::AsteroidBelt>();
        for (Vector3 at : {Vector3{1000, 0, -500}, Vector3{-240, 10, 90}}) {
            GameObject* rock = GameObject::Create("Asteroid", world);
            rock->transform.SetPosition(at);
            belt->asteroids.emplace_back(rock->AddComponent<S::Asteroid>());
        }
        GameObject* comet = GameObject::Create("Comet", world);
        comet->transform.SetPosition({-6000, 300, 2400});
        auto* orbit = comet->AddComponent<S::OrbitMechanic>();
        // A running orbit would move the comet from frame to frame, and its icon could not be
        // compared with the fixed place given above.
        orbit->SetEnabled(false);
        belt->comets.emplace_back(orbit);
    }

    // The frame after opening lets the map place its icons before a test reads them.
    void Open() {
        hub->ShowMapUI();
        Frame();
    }

    // Fails with the event system's own reason when the press does not arrive. A fatal assertion
    // leaves this helper but not the calling test, which carries on to its own checks.
    static void Click(const Ref<platform::ui::Button>& button) {
        std::string why;
        ASSERT_TRUE(button && platform::ui::EventSystem::Click(button->gameObject(), &why)) << why;
    }

    // A toggle that is off has its image darkened; the red channel below 0.9 is taken as the sign
    // of it.
    static bool Grey(const Ref<platform::ui::Button>& button) {
        return button->gameObject()->GetComponent<platform::ui::Image>()->color.r < 0.9f;
    }

    // The layout is brought up to date first, since a zoom change in the same frame may not have
    // reached the rectangles yet. The cast is there because RectTransform::Of takes a non-const
    // object.
    static Vector2 OnScreen(const GameObject* icon) {
        platform::ui::Canvas::ForceUpdateCanvases();
        return platform::ui::RectTransform::Of(const_cast<GameObject*>(icon))->GetWorldRect().center();
    }

    // World z becomes the icon's y and the height is left out: the rock at (-240, 10, 90) belongs
    // at (-12, 4.5) when the zoom is 20. The icon must also be visible through its whole chain of
    // parents.
    static void ExpectAt(const GameObject* icon, const Vector3& world, float zoom) {
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->activeInHierarchy()) << icon->name;
        EXPECT_NEAR(icon->transform.localPosition.x, world.x / zoom, 1e-3f) << icon->name;
        EXPECT_NEAR(icon->transform.localPosition.y, world.z / zoom, 1e-3f) << icon->name;
    }

    S::UIs::MainUIManager* hub = nullptr;
    MapUIManager* map = nullptr;
    S::AsteroidBelt* belt = nullptr;
};

TEST_F(MapView, DrawsEveryKindAtItsWorldXAndZOverTheZoom) {
    map->zoom = 10;
    Open();
    // The rock at (1000, 0, -500) on a 1080 x 1920 phone.
    const GameObject* rock = map->asteroidIcons.at(0).get();
    // At zoom 10 the rock lies 100 to the right of the centre and 50 below it. The screen's centre
    // is (540, 960), which gives (640, 910).
    EXPECT_EQ(OnScreen(rock), Vector2(640, 910));

    map->ChangeZoom(20);
    const GameObject* gate = map->jumpGateIcons.at(0).get();
    // 4000 / 20 is 200. The z of -1 is the same whatever the object's height.
    EXPECT_EQ(gate->transform.localPosition, Vector3(200, 0, -1));
    // Icon positions count from the parent's pivot, so the pivot has to be in the middle for world
    // (0, 0, 0) to fall at the map's centre.
    EXPECT_EQ(gate->parent()->GetComponent<platform::ui::RectTransform>()->pivot, Vector2(0.5f, 0.5f));

    S::Ships::Ship* visitor = Visit(kLight, {900, 0, 1300});
    Frame();
    struct Pair {
        const GameObject* icon;
        Vector3 world;
    };
    // The comet's height of 300 must not show in its place: it is expected at (-300, 120).
    std::vector<Pair> pairs = {{map->spaceStation.get(), station->transform()->position()},
                               {map->asteroidIcons.at(1).get(), {-240, 10, 90}},
                               {map->cometIcons.at(0).get(), {-6000, 300, 2400}},
                               {map->jumpGateIcons.at(2).get(), {-1800, 0, -3900}},
                               {visitor->icon->gameObject(), visitor->transform()->position()}};
    ASSERT_EQ(map->miningDroneIcons.size(), 1u);
    ASSERT_EQ(map->workerDroneIcons.size(), 1u);
    ASSERT_EQ(map->combatDroneIcons.size(), 1u);
    // Each drone is matched to the list of its own type. The size checks above make at(0) the icon
    // of that very drone.
    for (const S::Ships::Ship* drone : S::Ships::ShipManager::OwnedDrones()) {
        const auto& icons = drone->shipType == S::Ships::ShipType::MiningDrone   ? map->miningDroneIcons
                            : drone->shipType == S::Ships::ShipType::WorkerDrone ? map->workerDroneIcons
                                                                                 : map->combatDroneIcons;
        pairs.push_back({icons.at(0).get(), drone->transform()->position()});
    }
    for (const Pair& p : pairs) ExpectAt(p.icon, p.world, 20);

    // In a landscape window the canvas is scaled down, and the rock keeps its place beside the station.
    platform::Screen::width = 1280;
    platform::Screen::height = 720;
    // Changing the zoom places the icons again, here without running a frame in between.
    map->ChangeZoom(10);
    const float scale = GameObject::Find("Canvas")->GetComponent<platform::ui::Canvas>()->scaleFactor();
    // Measuring from the station's icon takes the screen's centre out of the sum, leaving the
    // world distance over the zoom, times the canvas scale. Half a pixel is allowed for rounding.
    const Vector2 offset = OnScreen(rock) - OnScreen(map->spaceStation.get());
    const Vector3 fromStation = Vector3{1000, 0, -500} - station->transform()->position();
    EXPECT_NEAR(offset.x, fromStation.x / 10 * scale, 0.5f);
    EXPECT_NEAR(offset.y, fromStation.z / 10 * scale, 0.5f);
}

TEST_F(MapView, TheShipToggleHidesEveryVisitorAndAVisitorArrivingLaterFollowsIt) {
    Open();
    // With the kind shown, a visitor coming through a gate while the map is open shows at once.
    fleet->SpawnShip();
    Frame();
    // Visitors are listed in order of arrival: this one is 0, the one placed next is 1 and the one
    // that comes while the kind is hidden is 2.
    S::Ships::Ship* first = S::Ships::ShipManager::freighters.at(0).get();
    ExpectAt(first->icon->gameObject(), first->transform()->position(), map->zoom);
    Visit(kMedium, {300, 0, -800});
    Frame();

    Click(map->shipButton);
    EXPECT_FALSE(map->showShips);
    EXPECT_TRUE(Grey(map->shipButton));
    // Looks at the whole hierarchy, so it holds whether the map hides each icon or a parent they
    // share.
    for (const auto& ship : S::Ships::ShipManager::freighters) EXPECT_FALSE(ship->icon->gameObject()->activeInHierarchy());

    // One arriving now is hidden with the rest ...
    fleet->SpawnShip();
    Frame();
    S::Ships::Ship* late = S::Ships::ShipManager::freighters.at(2).get();
    EXPECT_FALSE(late->icon->gameObject()->activeInHierarchy());

    // ... and shows in its place with them.
    Click(map->shipButton);
    EXPECT_FALSE(Grey(map->shipButton));
    for (const auto& ship : S::Ships::ShipManager::freighters)
        ExpectAt(ship->icon->gameObject(), ship->transform()->position(), map->zoom);
}

TEST_F(MapView, EachToggleHidesItsOwnKindAndNoOther) {
    Visit(kLight, {900, 0, 1300});
    Open();
    // The groups stand in the same order as the toggles below, and the test pairs them by index.
    // An entry added to one list needs its partner at the same place in the other.
    const std::vector<std::vector<Ref<GameObject>>> kinds = {
        {map->spaceStation},
        map->jumpGateIcons,
        {map->miningDroneIcons.at(0), map->workerDroneIcons.at(0), map->combatDroneIcons.at(0)},
        map->asteroidIcons,
        map->cometIcons,
        {S::Ships::ShipManager::freighters.at(0)->icon->gameObject()},
    };
    const std::vector<Ref<platform::ui::Button>> toggles = {map->stationButton, map->jumpgateButton,
                                                            map->droneButton,   map->asteroidButton,
                                                            map->cometButton,   map->shipButton};
    // An icon that has been destroyed counts as not shown, so the check also catches a toggle that
    // removes icons instead of hiding them.
    auto shown = [&](size_t kind) {
        bool all = true;
        for (const auto& icon : kinds[kind]) all = all && icon && icon->activeInHierarchy();
        return all;
    };
    // Every toggle is switched off and on again within its round, so each round starts with the
    // whole map visible.
    for (size_t k = 0; k < toggles.size(); ++k) {
        SCOPED_TRACE(k);
        Click(toggles[k]);
        Frame();
        EXPECT_TRUE(Grey(toggles[k]));
        for (size_t other = 0; other < kinds.size(); ++other) {
            bool hidden = true;
            for (const auto& icon : kinds[other]) hidden = hidden && !icon->activeInHierarchy();
            if (other == k)
                EXPECT_TRUE(hidden);
            else
                EXPECT_TRUE(shown(other)) << "kind " << other;
        }
        // Switching back on takes effect with the click itself; no frame is run before the checks.
        Click(toggles[k]);
        EXPECT_FALSE(Grey(toggles[k]));
        EXPECT_TRUE(shown(k));
    }
}

TEST_F(MapView, TheZoomStaysWithinItsLimitsAndTheButtonsStopThere) {
    map->zoom = 10;
    Open();
    const GameObject* rock = map->asteroidIcons.at(0).get();
    // Each press halves or doubles the zoom; at a limit the button no longer takes a press.
    auto pressesUntilStopped = [](const Ref<platform::ui::Button>& button) {
        // The cap of 20 ends the loop even if the button goes on taking presses at its limit; the
        // count would then differ from the expected one.
        int presses = 0;
        std::string why;
        while (presses < 20 && platform::ui::EventSystem::Click(button->gameObject(), &why)) ++presses;
        return presses;
    };
    // From 10 the fourth press would give 0.625, which is held at the lower limit of 1.
    EXPECT_EQ(pressesUntilStopped(map->zoomInButton), 4);  // 5, 2.5, 1.25, 1
    EXPECT_EQ(map->zoom, MapUIManager::kMinZoom);
    // At zoom 1 the icon's place equals the world coordinates, x 1000 and z -500.
    EXPECT_EQ(rock->transform.localPosition, Vector3(1000, -500, -1));
    // The sixth press would double 32 to 64 and is held at 40.
    EXPECT_EQ(pressesUntilStopped(map->zoomOutButton), 6);  // 2, 4, 8, 16, 32, 40
    EXPECT_EQ(map->zoom, MapUIManager::kMaxZoom);
    // Leaving the lower limit must make the zoom-in button usable again.
    EXPECT_TRUE(map->zoomInButton->interactable);

    // Zero would divide by zero and a negative zoom would mirror the map, so both become the
    // minimum. NaN fails every ordered comparison, so a plain clamp could let it through; it is
    // expected to end at the maximum, as infinity does.
    struct Case {
        float z, expected;
    } cases[] = {{10, 10},
                 {0, MapUIManager::kMinZoom},
                 {-3, MapUIManager::kMinZoom},
                 {1e9f, MapUIManager::kMaxZoom},
                 {std::numeric_limits<float>::quiet_NaN(), MapUIManager::kMaxZoom},
                 {std::numeric_limits<float>::infinity(), MapUIManager::kMaxZoom}};
    for (const Case& c : cases) {
        map->ChangeZoom(c.z);
        EXPECT_EQ(map->zoom, c.expected) << c.z;
        EXPECT_TRUE(std::isfinite(rock->transform.localPosition.x));
    }
}

TEST_F(MapView, OpensFromTheBarClosesToTheOverlayAndFindsTheDronesAsTheyAreNow) {
    std::string why;
    ASSERT_TRUE(platform::ui::EventSystem::Click(GameObject::Find("Canvas/MainOverlay/NavBar/MapButton"), &why)) << why;
    Frame();
    EXPECT_TRUE(map->gameObject()->activeSelf());
    EXPECT_FALSE(hub->overlay->activeSelf());
    EXPECT_FALSE(hub->canClickThroughUI);

    // The back key closes it.
    ASSERT_TRUE(hub->CloseTopmostPanel());
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_TRUE(hub->overlay->activeSelf());

    // Meanwhile a mining drone is bought, the worker goes on an expedition and the combat drone is lost.
    GameObject* bought = fleet->CreateMiningDrone()->gameObject();
    GameObject* worker = nullptr;
    GameObject* combat = nullptr;
    for (S::Ships::Ship* drone : S::Ships::ShipManager::OwnedDrones()) {
        if (drone->shipType == S::Ships::ShipType::WorkerDrone) worker = drone->gameObject();
        if (drone->shipType == S::Ships::ShipType::CombatDrone) combat = drone->gameObject();
    }
    ASSERT_TRUE(worker && combat);
    // An inactive drone is still owned: it keeps an icon, which stays hidden until the drone is
    // active again.
    worker->SetActive(false);
    // The frame that follows lets the destruction finish before the map is opened and looks for
    // drones.
    platform::Destroy(combat);
    Frame();

    Open();
    ASSERT_EQ(map->miningDroneIcons.size(), 2u);
    // The bought drone comes after the one from the starting fleet, hence index 1.
    ExpectAt(map->miningDroneIcons[1].get(), bought->transform.position(), map->zoom);
    ASSERT_EQ(map->workerDroneIcons.size(), 1u);
    EXPECT_FALSE(map->workerDroneIcons[0]->activeInHierarchy());
    EXPECT_TRUE(map->combatDroneIcons.empty());
    worker->SetActive(true);
    Frame();
    EXPECT_TRUE(map->workerDroneIcons[0]->activeInHierarchy());

    // Counted beforehand, so the check at the end asks for exactly one more sound, whatever was
    // played earlier in the test.
    const int closes = Played("Close");
    ASSERT_TRUE(platform::ui::EventSystem::Click(GameObject::Find("Canvas/MapUI/Header/CloseButton"), &why)) << why;
    EXPECT_FALSE(map->gameObject()->activeSelf());
    EXPECT_TRUE(hub->overlay->activeSelf());
    EXPECT_EQ(Played("Close"), closes + 1);
}

TEST_F(MapView, ItsLabelsAreInThePlayersLanguage) {
    using L = S::Localizations::LocalizationSystem;
    // The language is static state: it is reset before the test chooses one and again at the end,
    // so Russian does not carry over into the next test.
    L::Reset();
    L::SetLanguage(L::Language::Russian);
    Open();
    auto label = [](const std::string& path) { return GameObject::Find(path)->GetComponent<platform::ui::Text>()->text; };
    EXPECT_EQ(label("Canvas/MapUI/Header/Title"), "Карта");
    EXPECT_EQ(label("Canvas/MapUI/Header/CloseButton/Text"), "Закрыть");
    EXPECT_EQ(label("Canvas/MapUI/Toggles/ShipButton/Text"), "Посетители");
    EXPECT_EQ(label("Canvas/MapUI/Zoom/Caption"), "Масштаб");
    L::Reset();
}

}  // namespace
