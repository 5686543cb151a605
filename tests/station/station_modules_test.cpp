/*
 * Tests the station's modules from record to scene: taking hits, being ordered, built and
 * upgraded, being laid out, and showing damage and names on screen. A module exists as
 * StationModuleData in the save record and, once placed, as a StationModule object under the
 * station's structure; the tests check both sides and that they agree. Tests of the records alone
 * call the station straight after making it, while those that need placed modules or panels save
 * the record and run a frame first. Later frames carry record changes to the panels.
 */
#include <functional>

#include "StationFixture.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "station/StationModule.h"

namespace stationtest {
namespace {

using S::StationModule;

// Adds the two steps these tests share: starting a station so that its modules are placed, and
// giving a module a component of a chosen level.
class StationModules : public StationFixture {
protected:
    // A started station over the record the test filled in.
    SpaceStation* Start() {
        // The record has to be filled in before this call. Modules can be looked up as placed
        // objects only after the frame below has run.
        SaveRecord();
        SpaceStation* station = MakeStation();
        Frame();
        return station;
    }

    // Appends without replacing, so setting the same attribute twice would leave two entries. The
    // component takes its kind from the module it is put in.
    void SetComponent(StationModuleData& module, StationAttribyteTypes attribute, int level) {
        module.components->push_back(
            Component(attribute, static_cast<StationModuleTypes>(module.moduleType), level));
    }
};

// Levels of 0 mean that the component is absent. The damage is a signed change to the integrity,
// so a hit is negative.
struct HitCase {
    int armor;
    int shielding;
    float integrity;
    float damage;
    float expected;
};

TEST_F(StationModules, ArmourAndShieldingAbsorbHitsFromTheirThresholds) {
    // The case with armour 40 starts at 80 rather than 100, so that an excess of absorption
    // turning into a repair would show.
    const HitCase cases[] = {
        {0, 0, 100, -5, 95},    // no protection
        {0, 0, 3, -5, 0},       // never below 0
        {19, 9, 100, -5, 95},   // just below both thresholds: nothing absorbed
        {20, 0, 100, -5, 100},  // armour 20 takes the whole hit
        {0, 10, 100, -5, 100},  // so does shielding 10
        {40, 0, 80, -5, 80},    // more than the hit is absorbed: no gain either
        {0, 0, 50, 5, 50},      // a positive change never repairs
    };
    for (const HitCase& c : cases) {
        NewRecord();
        StationModuleData& module = AddRecord(StationModuleTypes::Industry, 1);
        module.structuralIntegrity = c.integrity;
        if (c.armor) SetComponent(module, StationAttribyteTypes::Armor, c.armor);
        if (c.shielding) SetComponent(module, StationAttribyteTypes::Shielding, c.shielding);
        SpaceStation* station = MakeStation();
        // The first argument is the module's position in the record's list, not its kind.
        station->UpdateStationModuleIntegrity(0, c.damage);
        EXPECT_FLOAT_EQ(Record().stationModules->front().structuralIntegrity, c.expected)
            << "armour " << c.armor << ", shielding " << c.shielding << ", damage " << c.damage;
        // A hit changes the record without marking it for saving.
        EXPECT_FALSE(station->dataChanged);
        platform::Engine::Reset();
    }
}

// With one module only index 0 is valid, so these calls try the position just past the end and the
// one before the start. The module keeps its full integrity of 100.
TEST_F(StationModules, HitsOutsideTheListChangeNothing) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    SpaceStation* station = MakeStation();
    station->UpdateStationModuleIntegrity(1, -5);
    station->UpdateStationModuleIntegrity(-1, -5);
    EXPECT_EQ(Record().stationModules->front().structuralIntegrity, 100);
}

// The third call returns 1, the index of Industry, although the command center asked for sits at
// 0. The result is therefore no way to find a module that already existed.
TEST_F(StationModules, AddingAKindTwiceAddsNothingAndReturnsTheLastIndex) {
    NewRecord();
    SpaceStation* station = Start();
    EXPECT_EQ(station->AddModule(StationModuleTypes::CommandCenter, 1), 0);
    EXPECT_EQ(station->AddModule(StationModuleTypes::Industry, 0), 1);
    EXPECT_EQ(station->AddModule(StationModuleTypes::CommandCenter, 3), 1);
    ASSERT_EQ(Record().stationModules->size(), 2u);
    const StationModuleData& ordered = Record().stationModules->back();
    EXPECT_EQ(ordered.moduleLevel, 0);
    EXPECT_TRUE(ordered.isLocked);
    EXPECT_TRUE(ordered.components->empty()) << "an ordered module gets its components when it is built";
    // An ordered module has a record but no object in the scene yet.
    EXPECT_EQ(station->GetSationModule(StationModuleTypes::Industry), nullptr);
    // The refused call asked for level 3, and the existing module keeps its level 1.
    EXPECT_EQ(Record().stationModules->front().moduleLevel, 1);
}

// Order in the list decides, not the amount of damage: Industry at 80 comes before Habitation at
// 10. With every module back at 100 the result is null.
TEST_F(StationModules, TheNextDamagedModuleIsTheFirstInBuildOrder) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    AddRecord(StationModuleTypes::Industry, 1).structuralIntegrity = 80;
    AddRecord(StationModuleTypes::Habitation, 1).structuralIntegrity = 10;
    SpaceStation* station = MakeStation();
    StationModuleData* next = station->GetNextDamagedModule();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->moduleType, static_cast<int>(StationModuleTypes::Industry));
    for (auto& m : *Record().stationModules) m.structuralIntegrity = 100;
    EXPECT_EQ(station->GetNextDamagedModule(), nullptr);
}

// Covers both ways a completion can go. Industry starts at level 0 and needs an object and
// components, while the drone control at level 3 is already placed and only goes to 4.
TEST_F(StationModules, CompletingABuildPlacesTheModuleAndAnUpgradeOnlyRaisesTheLevel) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    AddRecord(StationModuleTypes::DroneControl, 3).upgradeCompleteTime = platform::Clock::Now();
    SpaceStation* station = Start();
    station->AddModule(StationModuleTypes::Industry, 0);
    // The time alone does not place the module; that takes the call to CompleteModuleUpgrade
    // below.
    station->SetModuleUpgradeTime(StationModuleTypes::Industry, platform::Clock::Now());
    ASSERT_EQ(station->GetSationModule(StationModuleTypes::Industry), nullptr);

    station->CompleteModuleUpgrade(StationModuleTypes::Industry);
    const StationModuleData* industry = station->GetModuleData(StationModuleTypes::Industry);
    EXPECT_EQ(industry->moduleLevel, 1);
    EXPECT_FALSE(industry->upgradeCompleteTime);
    EXPECT_TRUE(industry->isLocked) << "completing a build leaves the lock flag alone";
    // No research is done in this record, so Industry gets only its ungated components, Crafting
    // and Storage.
    EXPECT_EQ(industry->components->size(), 2u);
    StationModule* placed = station->GetSationModule(StationModuleTypes::Industry);
    ASSERT_NE(placed, nullptr);
    // Below the drone control, where the layout at the next start puts it too.
    StationModule* above = station->GetSationModule(StationModuleTypes::DroneControl);
    // The new module hangs from the lower connection of the one before it in the list, so the
    // stack has no gap or overlap.
    EXPECT_EQ(placed->transform()->position(), above->bottomConnection->transform.position());

    // Counted after Industry was placed, so a second drone control object would make the number
    // grow.
    const size_t objects = station->structure->children().size();
    station->CompleteModuleUpgrade(StationModuleTypes::DroneControl);
    EXPECT_EQ(station->GetModuleData(StationModuleTypes::DroneControl)->moduleLevel, 4);
    EXPECT_EQ(station->structure->children().size(), objects);
    EXPECT_TRUE(station->dataChanged);
}

// Unlike a module ordered while the station runs, one whose build was under way at the start is
// placed by the first layout at level 0. Completing it must then find that object and only raise
// the level to 1.
TEST_F(StationModules, ABuildShownAfterARestartIsNotPlacedTwice) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    AddRecord(StationModuleTypes::Industry, 0).upgradeCompleteTime = platform::Clock::Now();
    SpaceStation* station = Start();
    ASSERT_NE(station->GetSationModule(StationModuleTypes::Industry), nullptr);
    const size_t objects = station->structure->children().size();
    station->CompleteModuleUpgrade(StationModuleTypes::Industry);
    EXPECT_EQ(station->structure->children().size(), objects);
    EXPECT_EQ(station->GetModuleData(StationModuleTypes::Industry)->moduleLevel, 1);
}

TEST_F(StationModules, TheDrydockStandsApartAndTheStackHangsFromTheStation) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    AddRecord(StationModuleTypes::Drydock, 1);
    AddRecord(StationModuleTypes::Habitation, 1);
    SaveRecord();
    // Made by hand instead of through Start, because the station has to be moved before the first
    // frame lays out the modules.
    SpaceStation* station = MakeStation();
    station->transform()->SetPosition({0, 100, 0});
    Frame();
    StationModule* center = station->GetSationModule(StationModuleTypes::CommandCenter);
    StationModule* dock = station->GetSationModule(StationModuleTypes::Drydock);
    StationModule* habitation = station->GetSationModule(StationModuleTypes::Habitation);
    EXPECT_EQ(center->transform()->position(), platform::Vector3(0, 100, 0));
    EXPECT_EQ(dock->transform()->localPosition, platform::Vector3(135, -27, 213));
    // The drydock lies between these two in the list but takes no place in the stack, so the
    // habitation connects directly to the command center.
    EXPECT_EQ(habitation->transform()->position(), center->bottomConnection->transform.position());
    // bottomY is the height of the lowest free connection in the stack, here the one under the
    // habitation.
    EXPECT_FLOAT_EQ(station->bottomY, habitation->bottomConnection->transform.position().y);

    // A second layout replaces the objects instead of adding to them.
    station->ShowModules();
    // The children are counted a frame after the new layout. The drydock counts too, which makes
    // three.
    Frame();
    EXPECT_EQ(station->structure->children().size(), 3u);
}

TEST_F(StationModules, TheDamagePanelShowsTheIntegrityAndTurnsRedBelowSixty) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    SpaceStation* station = Start();
    auto* cameraObject = platform::GameObject::Create("Camera");
    cameraObject->AddComponent<platform::Camera>();
    cameraObject->transform.SetPosition({0, 0, -200});
    StationModule* module = station->GetSationModule(StationModuleTypes::CommandCenter);
    platform::GameObject* panel = module->damagePanel.get();
    auto* image = panel->GetComponent<platform::ui::Image>();
    // Taken while the module is intact, to check later that the red colour is undone and not just
    // changed.
    const platform::ui::Color normal = image->color;

    Frame();
    EXPECT_FALSE(panel->activeSelf()) << "an intact module shows no panel";

    // The colour and the smoke go by the exact value, the text by the rounded one: 59.5 reads as
    // 60% and still counts as below 60.
    station->GetModuleData(StationModuleTypes::CommandCenter)->structuralIntegrity = 59.5f;
    Frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(module->damageText->text, "60%");
    EXPECT_EQ(image->color, platform::ui::Color(1, 0, 0, 0.4f));
    // The expected place is worked out from the camera as the panel's own should be: the screen
    // point of lookAt, shifted 200 to the right.
    const platform::Vector3 screen =
        platform::Camera::main()->WorldToScreenPoint(module->lookAt->transform.position());
    EXPECT_FLOAT_EQ(panel->transform.position().x, screen.x + 200);
    EXPECT_FLOAT_EQ(panel->transform.position().y, screen.y);
    EXPECT_TRUE(module->damageSmokeParticles->isPlaying()) << "the command center smokes below 60";
    // A module that turns (as the habitation ring always does) carries the panel's holder with it; the
    // panel stays beside the module, level, instead of sweeping round with the holder.
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 3 add up to a turn of 90, far enough for a panel swept round by its
        // holder to miss the tolerances below. The screen point from before the turn is still the
        // one compared with.
        module->transform()->Rotate(platform::vec3::up, 3);
        Frame();
    }
    EXPECT_NEAR(panel->transform.position().x, screen.x + 200, 1e-3);
    EXPECT_NEAR(panel->transform.position().z, 0, 1e-3);
    EXPECT_NEAR(glm::angle(panel->transform.rotation()), 0, 1e-4);

    // At 75 the module is damaged but above the red limit, so the text follows while the colour
    // returns to normal and the smoke stops.
    station->GetModuleData(StationModuleTypes::CommandCenter)->structuralIntegrity = 75;
    Frame();
    EXPECT_EQ(module->damageText->text, "75%");
    EXPECT_EQ(image->color, normal);
    EXPECT_FALSE(module->damageSmokeParticles->isPlaying());
}

// The panel is placed again only when something it is placed from has moved, so each of those
// must still carry it: the camera, its rig and its settings, the screen, the module and the point
// it looks at, and the holder under the panel.
TEST_F(StationModules, TheDamagePanelFollowsEverythingItIsPlacedFrom) {
    NewRecord();
    // Damage keeps the panel showing, and so being placed, through all the moves.
    AddRecord(StationModuleTypes::CommandCenter, 1).structuralIntegrity = 50;
    SpaceStation* station = Start();
    // The camera hangs under a rig so that it can be moved through its parent while its own local
    // transform stays the same.
    auto* rig = platform::GameObject::Create("Rig");
    auto* cameraObject = platform::GameObject::Create("Camera", rig);
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    cameraObject->transform.SetPosition({0, 0, -200});
    StationModule* module = station->GetSationModule(StationModuleTypes::CommandCenter);
    platform::GameObject* panel = module->damagePanel.get();
    // Places the panel once before anything moves, so that each later change has to be noticed.
    Frame();
    // The moves are applied in turn and never undone. The field of view has to change while the
    // camera is still in perspective, and the orthographic size after the switch, because each has
    // an effect on the picture only in its own mode.
    struct Move {
        const char* what;
        std::function<void()> apply;
    } moves[] = {
        {"the camera moves", [&] { cameraObject->transform.localPosition.x += 20; }},
        {"the camera turns", [&] { cameraObject->transform.Rotate({0, 4, 0}); }},
        {"the camera's rig moves", [&] { rig->transform.localPosition.y -= 15; }},
        {"the field of view widens", [&] { camera->fieldOfView = 75; }},
        {"the camera turns orthographic", [&] { camera->orthographic = true, camera->orthographicSize = 300; }},
        {"the orthographic size grows", [&] { camera->orthographicSize = 400; }},
        {"the screen grows", [&] { platform::Screen::width = 1920, platform::Screen::height = 1080; }},
        {"the module moves", [&] { module->transform()->localPosition.x -= 10; }},
        {"the station above it moves", [&] { module->transform()->parent()->localPosition.z += 30; }},
        {"the point looked at moves", [&] { module->lookAt->transform.localPosition.y += 5; }},
        {"the holder turns", [&] { panel->transform.parent()->Rotate({0, 0, 30}); }},
    };
    for (const Move& m : moves) {
        m.apply();
        Frame();
        // Computed anew after each move, from the camera and the point as they are now, because
        // the earlier moves still apply.
        const platform::Vector3 screen = camera->WorldToScreenPoint(module->lookAt->transform.position());
        const platform::Vector3 at = panel->transform.position();
        EXPECT_NEAR(at.x, screen.x + 200, 1e-3) << m.what;
        EXPECT_NEAR(at.y, screen.y, 1e-3) << m.what;
        EXPECT_NEAR(glm::angle(panel->transform.rotation()), 0, 1e-4) << m.what;
    }
}

// The record has no worker drone to send, so neither the click nor the confirmation may start a
// repair. The two calls together leave exactly one sound, Error.
TEST_F(StationModules, RepairRequestsWithoutAFreeWorkerDroneOnlyPlayError) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1).structuralIntegrity = 40;
    SpaceStation* station = Start();
    // Set up before the requests, so that their sounds are there for Played to return.
    MakeAudio();
    StationModule* module = station->GetSationModule(StationModuleTypes::CommandCenter);
    Frame();
    module->ClickDamage();
    EXPECT_FALSE(module->damageConfirmPanel->activeSelf());
    module->ConfirmRepair();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Error"}));
    // Opened by hand, since the click above was refused and left it closed. Cancelling then has a
    // panel to close.
    module->damageConfirmPanel->SetActive(true);
    module->CancelRepair();
    EXPECT_FALSE(module->damageConfirmPanel->activeSelf());
    // Cancelling hides the damage panel as well, although the module is still at 40. This is
    // checked before another frame runs.
    EXPECT_FALSE(module->damagePanel->activeSelf());
    EXPECT_EQ(Played().back(), "Close");
}

// The label puts a space before each capital of the kind's name, the first included, so
// AgricultureHub is shown with a leading space as well as one between its words.
TEST_F(StationModules, ModulesShowTheirKindInWords) {
    NewRecord();
    AddRecord(StationModuleTypes::AgricultureHub, 1);
    AddRecord(StationModuleTypes::PowerModule, 1);
    SpaceStation* station = Start();
    Frame();
    EXPECT_EQ(station->GetSationModule(StationModuleTypes::AgricultureHub)->moduleName->text,
              " Agriculture Hub");
    EXPECT_EQ(station->GetSationModule(StationModuleTypes::PowerModule)->moduleName->text, " Power Module");
}

}  // namespace
}  // namespace stationtest
