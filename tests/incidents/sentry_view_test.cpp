/*
 * Tests the overhead sentry view and the ship and panel code around it, from edge icons and
 * cameras to placing, building, weapons and loading. SentryView sets up the view on a new save and
 * feeds it touches through a disabled controller, one frame for each, while the other tests use
 * FleetFixture directly or load the real main view. Placing keeps its state in two flags, the
 * view's isMoving and the sentry's isMovable, which have to end together, and the position it
 * yields must also reach the ship record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "incidents/JumpgateIcon.h"
#include "incidents/Reticle.h"
#include "incidents/SentryCamera.h"
#include "incidents/SentryItem.h"
#include "incidents/SentryUIManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/defence/SentryViewBuilder.h"
#include "scenes/ships/DronePanelBuilder.h"
#include "ships/DroneUIManager.h"
#include "ships/CombatDrone.h"
#include "ships/Sentry.h"
#include "ships/fleet_fixture.h"
#include "ships/states/StateMachine.h"
#include "ui/MainUIManager.h"
#include "ui/TouchController.h"

namespace shipstest {
namespace {

using platform::Vector2;
using S::Incidents::SentryCamera;
using S::Incidents::SentryItem;
using S::Ships::Sentry;
using S::Ships::ShipWeaponType;

// Gives each test a new save, a world with the sentry view in it and the starting fleet. Build and
// Tap then stand in for the player.
class SentryView : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        NewSave();
        MakeWorld();
        canvas = scenes::kit::MakeCanvas("Canvas");
        view = scenes::MakeSentryView(canvas, world);
        platform::GameObject* finger = platform::GameObject::Create("Finger", world);
        touch = finger->AddComponent<S::TouchController>();
        // The test sets the facts itself, so the controller must not read real input over them.
        touch->SetEnabled(false);
        view->touchcontroller = touch;
        // With no list given, the fleet starts with three ships at indices 0 to 2, so the first
        // sentry a test builds gets index 3.
        fleet->LoadShips(nullptr);
        Frame();
    }

    // Goes through the fleet and not through BuildSentry, so a test needs no minerals to get a
    // sentry. The row has to be added by hand for that reason. Returns the live ship, found by the
    // index in its record.
    Sentry* Build() {
        const ShipData record = fleet->CreateSentry();
        view->AddSentryItem(record);
        return SentryCamera::FindSentry(record.shipIndex);
    }

    // Rows come in child order, which puts the sentry built first at index 0. Children without a
    // SentryItem are skipped.
    std::vector<SentryItem*> Rows() const {
        std::vector<SentryItem*> out;
        for (const auto& child : view->sentryList->children())
            if (auto* row = child->GetComponent<SentryItem>()) out.push_back(row);
        return out;
    }

    // Sets what the finger is doing and runs one frame for the view to react. With down false it
    // is a release.
    void Tap(Vector2 at, bool down) {
        touch->tap = down;
        touch->isDragging = false;
        // This field carries the finger's place on the screen here, not a distance moved.
        touch->swipeDelta2 = at;
        Frame();
    }

    platform::GameObject* canvas = nullptr;
    SentryCamera* view = nullptr;
    S::TouchController* touch = nullptr;
};

TEST(SentryEdgeIcons, StandOnTheSquareInsideByTheInset) {
    // World x and z become icon x and y. The larger offset is stretched to 300 and the other by
    // the same factor, then both move 24 towards the centre: {400, 0, 100} gives 300 and 75, and
    // so 276 and 51. A zero offset or a NaN has no direction to stretch along and must still give
    // a finite point.
    const struct {
        Vector3 target;
        Vector2 icon;
    } cases[] = {
        {{500, 0, 0}, {276, 24}},     // straight right: the 0 moves to +24
        {{200, 0, 200}, {276, 276}},  // 45 degrees up and right
        {{400, 0, 100}, {276, 51}},   // right, a slope of 1 in 4
        {{-400, 0, -100}, {-276, -51}},
        {{0, 0, 0}, {24, 24}},  // the camera right above the target
        {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, {24, 24}},
    };
    for (const auto& c : cases) {
        const Vector2 p = SentryCamera::EdgeIconPosition({0, 400, 0}, c.target);
        EXPECT_NEAR(p.x, c.icon.x, 1e-3f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(p.y, c.icon.y, 1e-3f) << c.target.x << "," << c.target.z;
    }
}

TEST_F(SentryView, GateIconsMoveTheCameraAboveTheirGateAndSwapWithTheStationIcon) {
    const std::vector<Vector3> gates{{4000, 10, 0}, {-2000, -5, 3000}, {-2000, 20, -3500}};
    // Has to be set before Open, which makes an icon for each position it returns.
    view->gatePositions = [gates] { return gates; };
    view->Open();
    view->Open();  // icons are made once
    ASSERT_EQ(view->jumpgateIcons.size(), 3u);
    Frame();
    EXPECT_FALSE(view->spacestationIcon->activeSelf());
    for (const auto& icon : view->jumpgateIcons) EXPECT_TRUE(icon->gameObject()->activeSelf());

    ASSERT_TRUE(platform::ui::EventSystem::Click(view->jumpgateIcons[2]->gameObject()));
    Frame();
    // Focus 0 is the station and gates count from 1, so the icon at index 2 gives focus 3.
    EXPECT_EQ(view->focusObject, 3);
    const Vector3 camera = view->overheadCamera->transform()->position();
    EXPECT_NEAR(camera.x, -2000, 1e-3f);
    // The camera keeps 400 above whatever it looks at, and this gate lies at a height of 20.
    EXPECT_NEAR(camera.y, 420, 1e-3f);
    EXPECT_NEAR(camera.z, -3500, 1e-3f);
    // The place in focus has no icon, as the camera is already above it; the station's icon comes
    // back in exchange.
    EXPECT_FALSE(view->jumpgateIcons[2]->gameObject()->activeSelf());
    EXPECT_TRUE(view->jumpgateIcons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(view->spacestationIcon->activeSelf());

    ASSERT_TRUE(platform::ui::EventSystem::Click(view->spacestationIcon.get()));
    Frame();
    EXPECT_EQ(view->focusObject, 0);
    EXPECT_FALSE(view->spacestationIcon->activeSelf());
    EXPECT_TRUE(view->jumpgateIcons[2]->gameObject()->activeSelf());
    // Back over the station the height is 400 again, so the gate's 20 has not been carried along.
    EXPECT_NEAR(view->overheadCamera->transform()->position().y, 400, 1e-3f);
}

TEST_F(SentryView, OpeningSwapsTheCamerasAndClosingSwapsThemBack) {
    platform::GameObject* mainObject = platform::GameObject::Create("Main", world);
    auto* main = mainObject->AddComponent<platform::Camera>();
    view->mainCamera = main;
    view->Open();
    EXPECT_FALSE(main->enabled());
    EXPECT_TRUE(view->overheadCamera->enabled());
    EXPECT_TRUE(view->sentryPanel->activeSelf());
    // Leaves a placing under way, so that Close has to end it in the view and on the sentry alike.
    Build()->SetMovable(true);
    view->isMoving = true;
    view->Close();
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(view->overheadCamera->enabled());
    EXPECT_FALSE(view->sentryPanel->activeSelf());
    EXPECT_FALSE(view->isMoving);
    EXPECT_FALSE(SentryCamera::FindSentry(3)->isMovable);
}

TEST_F(SentryView, MoveButtonThenTapPlacesTheSentryAndTheReleaseEndsPlacing) {
    view->Open();
    Sentry* sentry = Build();
    Sentry* other = Build();
    Frame();
    std::vector<SentryItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Selecting a row shows its move button and leaves the other row's hidden.
    rows[0]->Click();
    EXPECT_TRUE(rows[0]->moveButton->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->moveButton->gameObject()->activeSelf());
    // Arms the view and this one sentry. The other stays fixed, so a tap has a single sentry to
    // move.
    rows[0]->SetMovable();
    EXPECT_TRUE(view->isMoving);
    EXPECT_TRUE(sentry->directional->activeSelf());
    EXPECT_FALSE(other->isMovable);

    const Vector2 centre{view->screenWidth / 2, view->screenHeight / 2};
    // The camera looks straight down, so screen x maps to world x and screen y to world z. 100 to
    // the right and 50 down keeps its ratio of 2 to 1, whatever the scale.
    Tap(centre + Vector2{100, -50}, true);
    const Vector3 p = sentry->transform()->position();
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.z, 0);
    EXPECT_NEAR(p.z * 2, -p.x, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
    // The record is checked as well as the live object, since the record is what a later load
    // would use.
    const ShipData& record = Record().shipList->at(3);
    EXPECT_NEAR((*record.homePos)[0], p.x, 1e-3f);
    EXPECT_NEAR((*record.homePos)[2], p.z, 1e-3f);
    // A newly built sentry stands at z = 40, so this one has not moved.
    EXPECT_NEAR(other->transform()->position().z, 40, 1e-3f);
    EXPECT_TRUE(view->isMoving);

    // Cleared here so that a true value below can come only from the release.
    station->dataChanged = false;
    // The release comes from the centre, away from the sentry. Were it taken as one more move, the
    // last check would find x near 0.
    Tap(centre, false);
    EXPECT_FALSE(view->isMoving);
    EXPECT_FALSE(sentry->isMovable);
    EXPECT_FALSE(sentry->directional->activeSelf());
    EXPECT_TRUE(station->dataChanged);
    // Placing is over: a further tap moves nothing.
    Tap(centre, true);
    EXPECT_NEAR(sentry->transform()->position().x, p.x, 1e-3f);
}

TEST_F(SentryView, TapsWhilePlacingNothingOrFarOutLoseNoSentry) {
    view->Open();
    Sentry* sentry = Build();
    Frame();
    // Placing with no sentry movable changes nothing.
    view->isMoving = true;
    const Vector2 centre{view->screenWidth / 2, view->screenHeight / 2};
    Tap(centre, true);
    EXPECT_NEAR(sentry->transform()->position().z, 40, 1e-3f);
    // The release has to end placing even though no sentry was being placed, or the view would
    // stay in that mode.
    Tap(centre, false);
    EXPECT_FALSE(view->isMoving);

    // A tap far out (the camera over a distant point) keeps the sentry inside the play area.
    sentry->SetMovable(true);
    view->overheadCamera->transform()->SetPosition({90000, 400, 0});
    view->MoveSentry({90000, 0, 0});
    // The point at 90000 is pulled back to the edge of the play area instead of being refused.
    EXPECT_NEAR(sentry->transform()->position().x, Sentry::kPlayRadius, 1e-2f);
    // NaN compares false with any limit, so a plain range check would let it through to the
    // position.
    view->MoveSentry({std::nanf(""), 0, 0});
    EXPECT_TRUE(std::isfinite(sentry->transform()->position().x));
}

TEST_F(SentryView, BuildingPaysThePriceAddsARowAndWaitsForTheMeans) {
    view->Open();
    Frame();
    EXPECT_FALSE(view->buildButton->interactable);
    // The price is 800 minerals, 2000 gas and 1500 radioactive. The last is supplied exactly,
    // which shows that having just enough is sufficient.
    station->SetMineral(1000);
    station->SetGas(2500);
    station->SetRadioactive(1500);
    Frame();
    EXPECT_TRUE(view->buildButton->interactable);
    ASSERT_TRUE(platform::ui::EventSystem::Click(view->buildButton->gameObject()));
    EXPECT_EQ(station->Mineral(), 200);
    EXPECT_EQ(station->Gas(), 500);
    EXPECT_EQ(station->Radioactive(), 0);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Record().shipList->back().shipType, ShipType::Sentry);
    Frame();
    EXPECT_FALSE(view->buildButton->interactable);
    // Calls the method past the disabled button: with 200 minerals left it must refuse by itself,
    // without adding a row.
    view->BuildSentry();
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(SentryView, TheWeaponChoiceShowsItsModelAndSurvivesALoad) {
    Sentry* sentry = Build();
    Frame();
    SentryItem* row = Rows().at(0);
    EXPECT_EQ(row->weaponTypeText->text, "Autocannon");
    row->ShowSelector();
    // The number is the weapon's enum value, 1 for beams, and goes into the record in that form.
    row->SelectWeapon(1);
    Frame();
    EXPECT_TRUE(sentry->beams->activeSelf());
    EXPECT_FALSE(sentry->autoCannons->activeSelf());
    EXPECT_EQ(row->weaponTypeText->text, "Beams");
    EXPECT_FALSE(row->weaponSelectorPanel->activeSelf());
    row->SelectWeapon(9);  // not a weapon: nothing changes
    // The value 9 must reach neither the live sentry nor its record, so both are checked.
    EXPECT_EQ(sentry->weapon0Type, ShipWeaponType::Beams);
    EXPECT_EQ(Record().shipList->back().weapon0Type, 1);
}

TEST_F(FleetFixture, TheDronePanelsSwitchOpensTheSentryViewOnceResearched) {
    NewSave();
    MakeWorld();
    scenes::MainViewContext ctx;
    ctx.world = world;
    ctx.canvas = scenes::kit::MakeCanvas("Canvas");
    S::UIs::DroneUIManager* drones = scenes::MakeDronePanel(ctx.canvas);
    scenes::BuildSentryView(ctx);
    ASSERT_TRUE(drones->selectorPanel);
    auto* view = S::Incidents::SentryUIManager::instance->sentryCamera.get();
    drones->gameObject()->SetActive(true);
    drones->OpenPanel();
    // Until the research is done, the panel opens without its switch to the sentry view.
    EXPECT_FALSE(drones->selectorPanel->activeSelf());

    S::Research::ResearchItem sentry;
    sentry.Index = static_cast<int>(S::Research::ResearchTypes::Sentry);
    sentry.IsUnlocked = true;
    // emplace starts a new list, so the unlocked sentry topic is the only entry in it.
    SaveSystem::data->researchItems.emplace().push_back(sentry);
    // Opened a second time so that the panel takes the changed research into account.
    drones->OpenPanel();
    Frame();
    ASSERT_TRUE(drones->selectorPanel->activeSelf());
    ASSERT_TRUE(platform::ui::EventSystem::Click(drones->selectorPanel.get()));
    EXPECT_TRUE(view->sentryPanel->activeSelf());
    EXPECT_FALSE(drones->dronePanel->activeSelf());
    EXPECT_TRUE(view->overheadCamera->enabled());

    // The way back has to undo both halves of the switch, the panels and the camera.
    view->ShowDroneUI();
    EXPECT_FALSE(view->sentryPanel->activeSelf());
    EXPECT_TRUE(drones->dronePanel->activeSelf());
    EXPECT_FALSE(view->overheadCamera->enabled());
}

// The sentry view is none of the hub's panels: in the real main view the back key and Escape take a
// step back at a time, from an open weapon choice to a placing under way to the drone panel the view
// was opened from, and from there to the station.
TEST_F(FleetFixture, BackFromTheSentryViewStepsBackToTheDronePanel) {
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    Frames(2);
    // The main view comes with its own research list, so the topic is unlocked in place and the
    // others are kept.
    for (S::Research::ResearchItem& topic : *SaveSystem::data->researchItems)
        if (topic.Index == static_cast<int>(S::Research::ResearchTypes::Sentry)) topic.IsUnlocked = true;
    // Key down and key up get a frame each, so one call is a complete press and the next one
    // starts from a released key.
    auto press = [](platform::KeyCode key) {
        for (bool down : {true, false}) {
            platform::Input::BeginFrame();
            platform::Input::InjectKey(key, down);
            Frame();
        }
    };
    S::UIs::MainUIManager* hub = S::UIs::MainUIManager::instance;
    hub->ShowDroneUI();
    Frame();
    S::UIs::DroneUIManager* drones = S::UIs::DroneUIManager::instance;
    ASSERT_TRUE(platform::ui::EventSystem::Click(drones->selectorPanel.get()));
    SentryCamera* view = S::Incidents::SentryUIManager::instance->sentryCamera.get();
    ASSERT_TRUE(view->sentryPanel->activeSelf());
    // Exactly the price of one sentry, with nothing left over.
    SpaceStation::instance->SetMineral(800);
    SpaceStation::instance->SetGas(2000);
    SpaceStation::instance->SetRadioactive(1500);
    Frame();
    ASSERT_TRUE(platform::ui::EventSystem::Click(view->buildButton->gameObject()));
    Frame();
    SentryItem* row = view->sentryList->GetComponentInChildren<SentryItem>();
    ASSERT_NE(row, nullptr);
    // Selects the row and opens its weapon choice, the innermost of the steps that the key presses
    // below undo.
    row->Click();
    row->ShowSelector();

    // One press closes the weapon choice and nothing more; the view around it stays open.
    press(platform::KeyCode::Back);
    EXPECT_FALSE(row->weaponSelectorPanel->activeSelf());
    EXPECT_TRUE(view->sentryPanel->activeSelf());
    row->SetMovable();
    ASSERT_TRUE(view->isMoving);
    // Escape takes the same kind of step as the back key, here ending the placing on the view and
    // on the sentry.
    press(platform::KeyCode::Escape);
    EXPECT_FALSE(view->isMoving);
    EXPECT_FALSE(SentryCamera::FindSentry(row->index)->isMovable);
    EXPECT_TRUE(view->sentryPanel->activeSelf());

    // With no choice open and no placing under way, the next step leaves the view, and the main
    // camera takes over again.
    press(platform::KeyCode::Back);
    EXPECT_FALSE(view->sentryPanel->activeSelf());
    EXPECT_TRUE(drones->dronePanel->activeSelf());
    EXPECT_FALSE(view->overheadCamera->enabled());
    EXPECT_TRUE(view->mainCamera->enabled());
    // The hub's overlay stays hidden while the drone panel is open and returns with the last
    // press.
    EXPECT_FALSE(hub->overlay->activeSelf());
    press(platform::KeyCode::Back);
    EXPECT_FALSE(drones->dronePanel->activeSelf());
    EXPECT_TRUE(hub->overlay->activeSelf());
}

TEST_F(FleetFixture, SentryModelsFollowTheMountAndMarkersOnlyWhilePlacing) {
    NewSave();
    MakeWorld();
    fleet->LoadShips(nullptr);
    fleet->CreateSentry();
    // The newest ship is last in the list; the cast gives null if that ship is not a sentry.
    auto* sentry = dynamic_cast<Sentry*>(Live().back());
    ASSERT_NE(sentry, nullptr);
    // No mount at all shows the autocannons, while a value outside the known three shows no model.
    // So an empty mount and an unknown one are different cases here.
    const struct {
        std::optional<ShipWeaponType> mount;
        bool cannons, beams, pods;
    } cases[] = {{std::nullopt, true, false, false},
                 {ShipWeaponType::Autocannon, true, false, false},
                 {ShipWeaponType::Beams, false, true, false},
                 {ShipWeaponType::MissilePods, false, false, true},
                 {static_cast<ShipWeaponType>(7), false, false, false}};
    for (const auto& c : cases) {
        // The models follow the mount when a frame runs, not at the assignment, so the checks need
        // the frame in between.
        sentry->weapon0Type = c.mount;
        Frame();
        EXPECT_EQ(sentry->autoCannons->activeSelf(), c.cannons);
        EXPECT_EQ(sentry->beams->activeSelf(), c.beams);
        EXPECT_EQ(sentry->missilePods->activeSelf(), c.pods);
    }
    // The markers, unlike the models, switch inside the call, with no frame needed.
    sentry->SetMovable(true);
    EXPECT_TRUE(sentry->directional->activeSelf() && sentry->weaponRange->activeSelf());
    sentry->SetMovable(false);
    EXPECT_FALSE(sentry->directional->activeSelf() || sentry->weaponRange->activeSelf());
}

TEST_F(FleetFixture, LoadedSentriesAreImmovableKeepTheirWeaponAndStayInThePlayArea) {
    NewSave();
    MakeWorld();
    // The three sentries cover a home far outside the play area, one that is not a number, and one
    // that is fine and must be kept.
    std::vector<ShipData> list{Saved(ShipType::WorkerDrone, 0), Saved(ShipType::Sentry, 1, {90000, 0, 0}),
                               Saved(ShipType::Sentry, 2, {std::nanf(""), 0, 0}), Saved(ShipType::Sentry, 3, {10, 0, 20})};
    list[1].weapon0Type = 2;
    list[2].weapon0Type = 42;  // a value the game does not know
    list[3].weapon0Type = 1;
    // Takes the list by pointer and writes corrected home positions back into it, which the last
    // checks read.
    fleet->LoadShips(&list);
    Frame();
    std::vector<Sentry*> sentries;
    for (Ship* s : Live())
        if (auto* sentry = dynamic_cast<Sentry*>(s)) sentries.push_back(sentry);
    ASSERT_EQ(sentries.size(), 3u);
    for (Sentry* s : sentries) {
        EXPECT_FALSE(s->isMovable);
        EXPECT_FALSE(s->directional->activeSelf());
    }
    // The worker drone drops out in the cast, so sentries[0] belongs to list[1], and so on.
    EXPECT_EQ(sentries[0]->weapon0Type, ShipWeaponType::MissilePods);
    // On loading, the unknown 42 is replaced by the autocannon, so the sentry has a model to show.
    EXPECT_EQ(sentries[1]->weapon0Type, ShipWeaponType::Autocannon);
    EXPECT_TRUE(sentries[1]->autoCannons->activeSelf());
    EXPECT_EQ(sentries[2]->weapon0Type, ShipWeaponType::Beams);
    EXPECT_NEAR((*list[1].homePos)[0], Sentry::kPlayRadius, 1e-2f);
    // A home that is not a number has no direction to pull back along, so it gets the default
    // offset and not the edge of the area.
    EXPECT_NEAR((*list[2].homePos)[2], ShipManager::kSentryOffset.z, 1e-3f);
    EXPECT_NEAR((*list[3].homePos)[2], 20, 1e-3f);
}

TEST_F(FleetFixture, CombatDroneStartsIdleAndReturnsToItsDock) {
    NewSave();
    MakeWorld();
    fleet->LoadShips(nullptr);
    Frame();
    // The combat drone is the third ship of the starting fleet.
    auto* combat = dynamic_cast<S::Ships::CombatDrone*>(Live()[2]);
    ASSERT_NE(combat, nullptr);
    EXPECT_EQ(combat->GetStatus(), "Idle");
    EXPECT_FALSE(combat->isActive);
    EXPECT_EQ(combat->basePowerLevel, 10);
    EXPECT_EQ(combat->baseCargoLevel, 10);
    EXPECT_EQ(combat->baseMiningLevel, 0);
    EXPECT_EQ(combat->baseWeaponLevel, 1);
    EXPECT_FLOAT_EQ(combat->damageModifier, 0.2f);
    combat->Action();
    EXPECT_TRUE(combat->isActive);
    combat->Return();
    // Return clears isActive at once, while the status still reports the way home fifty frames
    // later.
    EXPECT_FALSE(combat->isActive);
    EXPECT_EQ(combat->GetStatus(), "Returning to Station");
    Frames(50);
    EXPECT_EQ(combat->GetStatus(), "Returning to Station");
}

TEST_F(FleetFixture, ReticleReadsTheModulesIntegrity) {
    NewSave();
    MakeWorld();
    // Kept as a reference so that the loop below changes the record itself; a copy would leave the
    // reticle's reading as it was.
    StationModuleData& data = AddModule(StationModuleTypes::DroneControl, 1);
    S::StationModule* module = PlaceModule(StationModuleTypes::DroneControl, {0, 0, 0});
    platform::GameObject* canvas = scenes::kit::MakeCanvas("Canvas");
    platform::GameObject* panel = scenes::kit::MakeFill(canvas, "Reticle");
    auto* reticle = panel->AddComponent<S::Incidents::Reticle>();
    reticle->reticlePanel = panel;
    reticle->integrityText = scenes::kit::AddText(scenes::kit::MakeFill(panel, "Integrity"), "", 36);
    reticle->moduleName = scenes::kit::AddText(scenes::kit::MakeFill(panel, "Name"), "", 36);
    reticle->repairButton = scenes::kit::MakeButton(panel, "Repair", "Repair", {0.5f, 0.5f}, {0, 0}, {130, 130});
    Frame();
    // No target has been set yet, so the panel hides itself in the first frame.
    EXPECT_FALSE(panel->activeSelf());
    reticle->SetTarget(module);
    // One value for each colour, so the limits between them are not pinned down: the change from
    // red to yellow may lie anywhere between 25 and 45. Repair is offered for both damaged values
    // but not at 100.
    const struct {
        float integrity;
        const char* text;
        platform::ui::Color color;
        bool repair;
    } cases[] = {{25, "25%", platform::ui::Color::FromBytes(255, 117, 117), true},
                 {45, "45%", platform::ui::Color::FromBytes(255, 230, 118), true},
                 {100, "100%", platform::ui::Color::white(), false}};
    for (const auto& c : cases) {
        data.structuralIntegrity = c.integrity;
        Frame();
        EXPECT_EQ(reticle->integrityText->text, c.text);
        EXPECT_EQ(reticle->integrityText->color, c.color) << c.integrity;
        EXPECT_EQ(reticle->repairButton->gameObject()->activeSelf(), c.repair) << c.integrity;
    }
    // The leading space is part of the text, so the comparison needs it.
    EXPECT_EQ(reticle->moduleName->text, " Drone Control");
    // Hides the panel within the call; no frame runs before the check.
    reticle->ClearTarget();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace shipstest
