#include <gtest/gtest.h>

#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/File.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/StationFixture.h"
#include "station/StationModule.h"
#include "ui/CloseOnBack.h"
#include "ui/MainUIManager.h"
#include "ui/ModuleDamagePanel.h"
#include "ui/LocalizationSystem.h"
#include "ui/ResourcePanelManager.h"

namespace {

using com::Kelmora::Farholm::Scripts::UIs::CloseOnBack;
using com::Kelmora::Farholm::Scripts::UIs::MainUIManager;
using com::Kelmora::Farholm::Scripts::UIs::ResourcePanelManager;
using com::Kelmora::Farholm::Scripts::SpaceStation;
using platform::GameObject;
using platform::KeyCode;

class MainOverlayTest : public stationtest::StationFixture {
protected:
    MainUIManager* MakeHub() {
        hub = GameObject::Create("hub")->AddComponent<MainUIManager>();
        canvas = GameObject::Create("Canvas");
        overlay = GameObject::Create("overlay", canvas);
        hub->overlay = overlay;
        return hub;
    }
    // The hub on a screen canvas, its overlay filling the screen with an empty top bar along its top.
    platform::ui::RectTransform* MakeHubWithTopBar() {
        MakeHub();
        platform::ui::RectTransform::Of(canvas);
        canvas->AddComponent<platform::ui::Canvas>();
        platform::ui::RectTransform::Of(overlay)->Stretch();
        auto* top = platform::ui::RectTransform::Of(GameObject::Create("top", overlay));
        top->SetAnchors({0, 1}, {1, 1});
        top->pivot = {0.5f, 1};
        top->anchoredPosition = {0, 0};
        top->sizeDelta = {0, 0};
        hub->topBar = top;
        return top;
    }
    // A camera 200 units in front of the station, looking at it.
    GameObject* MakeCamera() {
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->AddComponent<platform::Camera>();
        cameraObject->transform.SetPosition({0, 0, -200});
        return cameraObject;
    }
    GameObject* Panel(const std::string& name) {
        GameObject* panel = GameObject::Create(name, canvas);
        panel->SetActive(false);
        return panel;
    }
    void Press(KeyCode key) {
        platform::Input::BeginFrame();
        platform::Input::InjectKey(key, true);
        platform::Engine::RunFrame(0.02f);
        platform::Input::BeginFrame();
        platform::Input::InjectKey(key, false);
        platform::Engine::RunFrame(0.02f);
    }

    MainUIManager* hub = nullptr;
    GameObject* canvas = nullptr;
    GameObject* overlay = nullptr;
};

// Each text follows its own figure: a stock that moves rewrites its two texts and leaves the others as
// they are, and a new storage limit rewrites every pop-up.
TEST_F(MainOverlayTest, TheResourceBarRewritesTheTextsWhoseFigureMoved) {
    NewRecord();
    Record().mineral = 1500;
    Record().organic = 2000;
    Record().maxResource = 5000;
    SaveRecord();
    SpaceStation* station = MakeStation();
    auto* bar = GameObject::Create("bar")->AddComponent<ResourcePanelManager>();
    GameObject* texts = GameObject::Create("texts");
    auto text = [&](platform::Ref<platform::ui::Text>& field) {
        field = GameObject::Create("t", texts)->AddComponent<platform::ui::Text>();
        return field.get();
    };
    auto* mineral = text(bar->mineralText);
    auto* organic = text(bar->starchText);
    auto* mineralDetail = text(bar->mineralDetailText);
    auto* organicDetail = text(bar->starchDetailText);
    Frame();
    Frame();
    ASSERT_EQ(mineral->text, "1.5K");
    EXPECT_EQ(organic->text, "2.0K");
    EXPECT_EQ(mineralDetail->text, "1,500 / 5000");

    mineral->text = mineralDetail->text = "untouched";
    station->SetOrganic(2600.4);
    Frame();
    EXPECT_EQ(organic->text, "2.6K");
    EXPECT_EQ(organicDetail->text, "2,600 / 5000");
    EXPECT_EQ(mineral->text, "untouched");
    EXPECT_EQ(mineralDetail->text, "untouched");

    Record().maxResource = 8000;
    Frame();
    EXPECT_EQ(mineralDetail->text, "1,500 / 8000");
    EXPECT_EQ(organicDetail->text, "2,600 / 8000");
    EXPECT_EQ(mineral->text, "untouched");

    // A figure creeping across the digits it shows: each text turns on the frame its digits do.
    for (double organics : {2649.2, 2649.45, 2649.55, 2649.95, 2650.05, 2650.3}) {
        station->SetOrganic(organics);
        Frame();
        EXPECT_EQ(organic->text, com::Kelmora::Farholm::Scripts::Extensions::FormatNumber(organics)) << organics;
        EXPECT_EQ(organicDetail->text, platform::FormatN(organics, 0) + " / 8000") << organics;
    }

    // A change of language writes every figure again, in its units and separators.
    using L = com::Kelmora::Farholm::Scripts::Localizations::LocalizationSystem;
    L::SetLanguage(L::Language::German);
    Frame();
    EXPECT_EQ(mineral->text, "1,5k");
    EXPECT_EQ(mineralDetail->text, "1.500 / 8000");
    L::Reset();
}

TEST_F(MainOverlayTest, DetailPopupsOpenCloseAndSwitch) {
    auto* bar = GameObject::Create("bar")->AddComponent<ResourcePanelManager>();
    std::array<GameObject*, 4> popups{};
    for (int i = 0; i < 4; ++i) {
        popups[i] = GameObject::Create("detail" + std::to_string(i));
        popups[i]->SetActive(false);
        bar->detailPanels[i] = popups[i];
    }
    bar->ShowDetailPanel(0);
    EXPECT_TRUE(popups[0]->activeSelf());
    bar->ShowDetailPanel(0);  // a second tap closes it
    EXPECT_FALSE(popups[0]->activeSelf());
    bar->ShowDetailPanel(0);
    bar->ShowDetailPanel(1);  // another resource switches
    EXPECT_FALSE(popups[0]->activeSelf());
    EXPECT_TRUE(popups[1]->activeSelf());
    // Closing by the button must also end the toggle's idea of an open pop-up; otherwise the next
    // tap on the same resource would count as the second one and close it.
    bar->CloseDetailPanel(1);
    bar->ShowDetailPanel(1);  // reopens at the first tap after its close button
    EXPECT_TRUE(popups[1]->activeSelf());
    // The four pop-ups have indices 0 to 3, so 7 is refused before it can replace the remembered
    // index 1.
    bar->ShowDetailPanel(7);  // out of range: nothing changes
    EXPECT_EQ(bar->lastIndex, 1);
}

TEST_F(MainOverlayTest, BackKeyInTheMainViewStampsTheLeavingTimeSavesAndQuits) {
    // Puts station data in memory first, so there is a record for the leaving time to be stamped
    // on.
    SaveSystem::LoadStation();
    MakeHub();
    hub->ShowMainUI(false);
    EXPECT_FALSE(hub->canClickThroughUI);
    EXPECT_FALSE(overlay->activeSelf());
    hub->ShowMainUI(true);

    platform::Engine::RunFrame(0.02f);
    // Moves the clock on after loading, so a stamp taken at load time would not match the time
    // expected below.
    platform::Clock::Advance(90);
    Press(KeyCode::Back);
    EXPECT_TRUE(platform::Engine::quitRequested());

    // Dropping the data in memory forces the load to read the file, which proves that the stamp
    // was written out and not just set.
    SaveSystem::data.reset();
    auto* loaded = SaveSystem::LoadStation();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->lastLoggedDate, platform::Clock::Now()) << "the next start measures from here";
}

TEST_F(MainOverlayTest, BackAndEscapeCloseTheTopmostPanelFirst) {
    MakeHub();
    hub->pauseUI = Panel("Pause");
    hub->researchUI = Panel("Research");
    GameObject* popup = Panel("Popup");
    auto* closer = popup->AddComponent<CloseOnBack>();
    int closed = 0;
    // The pop-up has to hide itself here, because the hub leaves closing to the callback. Once it
    // is hidden, the research panel is the topmost one for the next press.
    closer->onBack = [&] {
        ++closed;
        popup->SetActive(false);
    };

    hub->ShowResearchUI();
    popup->SetActive(true);  // a pop-up over the research panel, drawn after it
    Press(KeyCode::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(hub->researchUI->activeSelf());
    Press(KeyCode::Back);
    EXPECT_FALSE(hub->researchUI->activeSelf()) << "a panel without a closer is hidden by the hub";
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(hub->canClickThroughUI);
    EXPECT_FALSE(platform::Engine::quitRequested());

    // With no panel open the two keys part ways: Back quits, as the test above shows, while Escape
    // opens the pause menu and stops time. The second Escape still works at time scale 0 and sets
    // it back to 1.
    Press(KeyCode::Escape);  // nothing open: the pause menu
    EXPECT_TRUE(hub->pauseUI->activeSelf());
    EXPECT_EQ(platform::Time::timeScale, 0);
    Press(KeyCode::Escape);
    EXPECT_FALSE(hub->pauseUI->activeSelf());
    EXPECT_EQ(platform::Time::timeScale, 1);
    EXPECT_FALSE(platform::Engine::quitRequested()) << "Escape never leaves the game";
}

TEST_F(MainOverlayTest, ModuleMarkersAreCollectedWhenTheModulesShowAndHideWithTheOverlay) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    // One module is damaged and the other is not; both are expected to have a marker in the hub's
    // list.
    AddRecord(StationModuleTypes::DroneControl, 1).structuralIntegrity = 40;
    SaveRecord();
    MakeHub();
    stationtest::SpaceStation* station = MakeStation();
    Frame();
    ASSERT_EQ(hub->damagePanels.size(), 2u);
    hub->ShowMainUI(false);
    for (const auto& marker : hub->damagePanels) EXPECT_FALSE(marker->gameObject()->activeSelf());
    hub->ShowMainUI(true);
    for (const auto& marker : hub->damagePanels) EXPECT_TRUE(marker->gameObject()->activeSelf());

    // A module built later is collected too, and starts hidden behind an open panel.
    hub->ShowMainUI(false);
    // The record is added before the module is shown, so the station has an entry to build it
    // from. Its marker lands at the end of the list, which is why back() is the one checked.
    AddRecord(StationModuleTypes::Industry, 1);
    station->ShowNewModule(StationModuleTypes::Industry);
    ASSERT_EQ(hub->damagePanels.size(), 3u);
    EXPECT_FALSE(hub->damagePanels.back()->gameObject()->activeSelf());
}

// A damaged module's marker is fitted between the bars only when something it stands on changes, so it
// must still follow each of them: a bar that grows or shrinks, and the camera moving the module.
TEST_F(MainOverlayTest, ADamageMarkerFollowsTheBarsAndTheCamera) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1).structuralIntegrity = 40;
    SaveRecord();
    platform::ui::RectTransform* top = MakeHubWithTopBar();
    GameObject* cameraObject = MakeCamera();
    stationtest::SpaceStation* station = MakeStation();
    Frame();
    Frame();
    com::Kelmora::Farholm::Scripts::StationModule* module = station->GetSationModule(StationModuleTypes::CommandCenter);
    platform::GameObject* panel = module->damagePanel.get();
    auto* rect = panel->GetComponent<platform::ui::RectTransform>();
    const auto spot = [&] {
        const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(module->lookAt->transform.position());
        return platform::Vector2(screen.x + 200, screen.y);
    };
    const auto at = [&] { return platform::Vector2(panel->transform.position()); };
    ASSERT_TRUE(panel->activeInHierarchy());
    const float room = static_cast<float>(platform::Screen::height) - rect->GetWorldRect().yMax();
    ASSERT_GT(room, 10) << "the marker starts clear of the top";
    EXPECT_EQ(at(), spot());

    const float units = top->worldScale().y;
    top->sizeDelta = {0, (room + 30) / units};
    Frame();
    Frame();
    EXPECT_NEAR(rect->GetWorldRect().yMax(), top->GetWorldRect().yMin(), 0.01f) << "pushed down by the grown bar";
    top->sizeDelta = {0, room / 2 / units};
    Frame();
    Frame();
    EXPECT_EQ(at(), spot()) << "back at its own place once the bar leaves room";

    cameraObject->transform.SetPosition({30, 0, -200});
    Frame();
    EXPECT_EQ(at(), spot()) << "follows the module across the screen";

    // A turning module puts the panel back on its spot every frame; pushed by the bar, it stays pushed.
    top->sizeDelta = {0, (room + 30) / units};
    Frame();
    Frame();
    const platform::Vector2 pushed = at();
    ASSERT_NEAR(rect->GetWorldRect().yMax(), top->GetWorldRect().yMin(), 0.01f);
    for (int i = 0; i < 20; ++i) {
        module->transform()->Rotate(platform::vec3::up, 5);
        Frame();
    }
    EXPECT_NEAR(glm::distance(at(), pushed), 0, 0.01f) << "still pushed while the module turns";
    EXPECT_NEAR(rect->GetWorldRect().yMax(), top->GetWorldRect().yMin(), 0.01f);
}

// Whether a question is open, and whether each bar shows, is kept until the hierarchy changes: the
// markers must still see a question open and close, and a bar hide, the frame it happens.
TEST_F(MainOverlayTest, AMarkerStepsAsideForAnOpenQuestionAndTakesTheRoomOfAHiddenBar) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1).structuralIntegrity = 40;
    AddRecord(StationModuleTypes::DroneControl, 1).structuralIntegrity = 40;
    SaveRecord();
    platform::ui::RectTransform* top = MakeHubWithTopBar();
    MakeCamera();
    stationtest::SpaceStation* station = MakeStation();
    Frame();
    Frame();
    auto* center = station->GetSationModule(StationModuleTypes::CommandCenter);
    auto* drones = station->GetSationModule(StationModuleTypes::DroneControl);
    ASSERT_TRUE(drones->damagePanel->activeInHierarchy());

    center->damageConfirmPanel->SetActive(true);
    Frame();
    EXPECT_FALSE(drones->damagePanel->activeSelf()) << "steps aside while the question is open";
    center->damageConfirmPanel->SetActive(false);
    Frame();
    EXPECT_TRUE(drones->damagePanel->activeSelf()) << "back once it is answered";

    platform::GameObject* panel = center->damagePanel.get();
    auto* rect = panel->GetComponent<platform::ui::RectTransform>();
    const float room = static_cast<float>(platform::Screen::height) - rect->GetWorldRect().yMax();
    const platform::Vector2 spot(panel->transform.position());
    top->sizeDelta = {0, (room + 30) / top->worldScale().y};
    Frame();
    Frame();
    ASSERT_LT(panel->transform.position().y, spot.y - 20) << "pushed down by the grown bar";
    ASSERT_TRUE(hub->FreeScreenAreaInputs().topShown);
    top->gameObject()->SetActive(false);
    EXPECT_FALSE(hub->FreeScreenAreaInputs().topShown);
    Frame();
    Frame();
    EXPECT_EQ(platform::Vector2(panel->transform.position()), spot) << "the hidden bar leaves its room";
}

// On a phone held upright the late game's lower modules all fall below the bottom of the screen, and
// their markers were pushed to one spot, one over the other. Here three modules want the same spot,
// once on the screen and once below it, and one marker is built wider than the screen: each stays
// whole on the screen, clear of the others, its repair button at touch size, stacked in the modules'
// order and still while nothing moves.
TEST_F(MainOverlayTest, MarkersWantingOneSpotStackWholeOnANarrowScreen) {
    platform::Screen::width = 720;
    platform::Screen::height = 1280;
    NewRecord();
    const std::vector<StationModuleTypes> kinds = {StationModuleTypes::CommandCenter, StationModuleTypes::DroneControl,
                                                   StationModuleTypes::Industry};
    for (StationModuleTypes kind : kinds) AddRecord(kind, 1).structuralIntegrity = 50;
    SaveRecord();
    MakeHubWithTopBar();
    MakeCamera();
    stationtest::SpaceStation* station = MakeStation();
    Frame();
    std::vector<com::Kelmora::Farholm::Scripts::StationModule*> modules;
    for (StationModuleTypes kind : kinds) modules.push_back(station->GetSationModule(kind));
    modules.back()->damagePanel->GetComponent<platform::ui::RectTransform>()->sizeDelta.x = 1500;

    // Each frame drawn, as the client would: drawing fits the markers' canvases to the screen.
    const auto drawn = [] {
        Frame();
        platform::ui::Canvas::ForceUpdateCanvases();
    };
    const float touch = 48 * 720 / 411.0f;
    for (const platform::Vector3 spot : {platform::Vector3(0, 0, 0), platform::Vector3(0, -400, 0)}) {
        for (auto* module : modules) module->lookAt->transform.SetPosition(spot);
        drawn();
        drawn();
        std::vector<platform::ui::Rect> rects;
        for (auto* module : modules) {
            ASSERT_TRUE(module->damagePanel->activeInHierarchy());
            const platform::ui::Rect r = module->damagePanel->GetComponent<platform::ui::RectTransform>()->GetWorldRect();
            const platform::ui::Rect repair = module->damagePanel->GetComponentInChildren<platform::ui::Button>()
                                                  ->gameObject()->GetComponent<platform::ui::RectTransform>()->GetWorldRect();
            const std::string what = platform::FormatGeneral(spot.y) + ", " + module->gameObject()->name;
            EXPECT_TRUE(r.xMin() > -0.5f && r.xMax() < 720.5f && r.yMin() > -0.5f && r.yMax() < 1280.5f)
                << what << " leaves the screen at " << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
            EXPECT_GE(std::min(repair.width, repair.height), touch - 0.5f) << what;
            EXPECT_TRUE(repair.xMin() >= r.xMin() - 0.5f && repair.xMax() <= r.xMax() + 0.5f) << what;
            for (const platform::ui::Rect& above : rects)
                EXPECT_TRUE(r.yMax() <= above.yMin() + 0.5f) << what << " is not below the marker before it";
            rects.push_back(r);
        }
        std::vector<platform::Vector3> at;
        for (auto* module : modules) at.push_back(module->damagePanel->transform.position());
        for (int i = 0; i < 5; ++i) {
            modules[1]->transform()->Rotate(platform::vec3::up, 5);
            Frame();
        }
        for (size_t i = 0; i < modules.size(); ++i)
            EXPECT_LT(glm::distance(at[i], modules[i]->damagePanel->transform.position()), 0.01f)
                << "still while a module turns";
    }
}

TEST_F(MainOverlayTest, ExpeditionAndPersonnelButtonsShowWhenTheirFeatureIsThere) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    SaveRecord();
    MakeHub();
    MakeStation();
    auto button = [&](const char* name) {
        auto* b = GameObject::Create(name, overlay)->AddComponent<platform::ui::Button>();
        return b;
    };
    hub->expeditionButton = button("Expeditions");
    hub->personnelButton = button("Personnel");
    Frame();
    Frame();
    EXPECT_FALSE(hub->expeditionButton->gameObject()->activeSelf()) << "no communications yet";
    EXPECT_FALSE(hub->personnelButton->gameObject()->activeSelf()) << "no guests";

    // The station read the record again at its start, so the command center is looked up afresh.
    auto& center = Record().stationModules->front();
    center.components->push_back(Component(StationAttribyteTypes::Communications, StationModuleTypes::CommandCenter, 1));
    Record().guests->emplace_back();
    SpaceStation::instance->dataChanged = true;  // as every change of the record does
    Frame();
    EXPECT_TRUE(hub->expeditionButton->gameObject()->activeSelf());
    EXPECT_TRUE(hub->personnelButton->gameObject()->activeSelf());
    Record().guests->clear();
    Frame();
    EXPECT_FALSE(hub->personnelButton->gameObject()->activeSelf());
}

}  // namespace
