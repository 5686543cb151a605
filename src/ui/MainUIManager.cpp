/*
 * Switches the main view between its overlay and the panels opened from it, and saves on the way
 * out of the game. Full-screen panels open with ShowMainUI(false), which hides the overlay, build
 * panel and damage markers and clears canClickThroughUI; the hub's own closing of such a panel
 * undoes this with ShowMainUI(true). Update handles the back key or Escape first, then matches two
 * overlay buttons to the station's state. The damage markers take the screen room left for them
 * from the two area methods.
 */
#include "ui/MainUIManager.h"

#include "platform/core/Engine.h"

#include <climits>
#include <functional>
#include <utility>

#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/CloseOnBack.h"
#include "ui/ModuleDamagePanel.h"
#include "welcome/WelcomeManager.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->Play(sound);
}

// Where an object comes in the drawing: its root canvas's sorting order, then its place in the
// hierarchy. The larger is drawn later, on top.
using DrawKey = std::pair<int, std::vector<int>>;

// Walking up from the object, each sibling index goes in at the front, so the path reads from the
// root down, and each outer canvas overwrites the order of an inner one. Under a canvas of order
// 0, a panel with path {0, 3} sorts below its own child {0, 3, 1}, because a longer path with the
// same beginning compares greater. Without a canvas the order stays INT_MIN, behind everything
// else.
DrawKey KeyOf(const platform::GameObject* o) {
    DrawKey key{INT_MIN, {}};
    for (const platform::GameObject* p = o; p; p = p->parent()) {
        key.second.insert(key.second.begin(), p->transform.GetSiblingIndex());
        if (auto* canvas = p->GetComponent<platform::ui::Canvas>()) key.first = canvas->sortingOrder;
    }
    return key;
}

bool IsAtOrBelow(const platform::GameObject* o, const platform::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

void MainUIManager::Awake() {
    if (!instance) instance = this;
}

void MainUIManager::OnDestroy() {
    // A second hub never took the place of the first in Awake, so its end must not clear the
    // pointer.
    if (instance == this) instance = nullptr;
}

void MainUIManager::Update() {
    using platform::Input;
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::Back)) {
        if (!CloseTopmostPanel()) QuitGame();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape pauses only from the bare overlay; with the overlay hidden and nothing closed it
        // does nothing, whereas the back key quits.
        if (!CloseTopmostPanel() && overlay && overlay->activeSelf()) Pause();
    }
    ShowWhenAvailable();
}

void MainUIManager::ShowWhenAvailable() {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    if (platform::ui::Button* button = expeditionButton.get()) {
        // The level is rounded before the test: 0.5 goes to the even 0 and keeps the button
        // hidden, 0.6 goes to 1 and shows it.
        bool available =
            platform::RoundHalfEven(station->GetStationAttributeLevel(StationAttribyteTypes::Communications)) > 0;
        if (button->gameObject()->activeSelf() != available) button->gameObject()->SetActive(available);
    }
    if (platform::ui::Button* button = personnelButton.get()) {
        const SpaceStationData* data = SaveSystem::GetSelectedSpaceStationData();
        bool available = data && data->guests && !data->guests->empty();
        if (button->gameObject()->activeSelf() != available) button->gameObject()->SetActive(available);
    }
}

void MainUIManager::OnApplicationQuit() { SaveLeavingTime(); }

// The build panel closes in both directions, so it is never left open when the overlay returns.
void MainUIManager::ShowMainUI(bool show) {
    if (buildUI && buildUI->activeSelf()) buildUI->SetActive(false);
    canClickThroughUI = show;
    if (overlay) overlay->SetActive(show);
    ShowHideDamagePanels(show);
}

void MainUIManager::OpenFullScreen(platform::Ref<platform::GameObject>& panel) {
    // Leaving before the overlay is hidden matters: with an empty field the player would otherwise
    // face neither overlay nor panel.
    if (!panel) return;
    Play("Select");
    ShowMainUI(false);
    panel->SetActive(true);
}

void MainUIManager::Pause() {
    // OpenFullScreen returns quietly on an empty field, so without this test time would stop with
    // no menu on screen to start it again.
    if (!pauseUI) return;
    OpenFullScreen(pauseUI);
    platform::Time::timeScale = 0;
}

void MainUIManager::ShowBuildUI() {
    if (!buildUI) return;
    bool open = !buildUI->activeSelf();
    buildUI->SetActive(open);
    // Closing the build panel brings the trade list back, if it has entries.
    if (!open) ShowTradePanel();
}

void MainUIManager::ShowStorageUI() { OpenFullScreen(storageUI); }
void MainUIManager::ShowStationUI() { OpenFullScreen(stationUI); }
void MainUIManager::ShowMapUI() { OpenFullScreen(mapUI); }
void MainUIManager::ShowDroneUI() { OpenFullScreen(droneUI); }
void MainUIManager::ShowResearchUI() { OpenFullScreen(researchUI); }

void MainUIManager::ShowPersonnelUI() {
    if (!personnelUI) return;
    personnelUI->SetActive(true);
    Play("Select");
    ShowMainUI(false);
}

void MainUIManager::ShowExpeditionUI() {
    if (!expeditionUI) return;
    Play("Select");
    expeditionUI->SetActive(true);
    ShowMainUI(false);
}

void MainUIManager::ShowTradePanel() {
    if (tradePanel && !tradePanel->children().empty()) tradePanel->SetActive(true);
}

void MainUIManager::ShowTradeStartPanel() {
    if (tradeTutorial) tradeTutorial->SetActive(true);
}

void MainUIManager::ShowMainTutorial() {
    if (mainTutorial) mainTutorial->SetActive(true);
}

void MainUIManager::LoadModuleDamagePanels() {
    damagePanels.clear();
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    platform::GameObject* root = station->structure ? station->structure.get() : station->gameObject();
    for (const auto& module : root->children()) {
        if (module->destroyed()) continue;
        if (auto* marker = module->GetComponentInChildren<ModuleDamagePanel>(true)) damagePanels.emplace_back(marker);
    }
    // Fresh markers take the current state, so those collected while a full-screen panel is open
    // stay hidden.
    ShowHideDamagePanels(canClickThroughUI);
}

void MainUIManager::ShowHideDamagePanels(bool show) {
    for (const auto& marker : damagePanels)
        if (marker) marker->Show(show);
}

void MainUIManager::QuitGame() {
    SaveLeavingTime();
    platform::Application::Quit();
}

bool MainUIManager::CloseTopmostPanel() {
    struct Candidate {
        DrawKey key;
        std::function<bool()> close;
    };
    std::vector<Candidate> open;
    for (CloseOnBack* closer : CloseOnBack::Shown())
        if (closer->isActiveAndEnabled()) open.push_back({KeyOf(closer->gameObject()), [closer] { return closer->Close(); }});
    // A panel without a closer of its own is hidden the way its close button would.
    for (platform::GameObject* panel : {pauseUI.get(), storageUI.get(), stationUI.get(), droneUI.get(),
                                        researchUI.get(), mapUI.get(), personnelUI.get(), expeditionUI.get(),
                                        buildUI.get()}) {
        if (!panel || !panel->activeInHierarchy()) continue;
        bool hasCloser = false;
        // A panel with a shown closer on it or inside it is already among the candidates, and
        // adding it here would offer it twice.
        for (CloseOnBack* closer : CloseOnBack::Shown())
            hasCloser = hasCloser || IsAtOrBelow(closer->gameObject(), panel);
        if (hasCloser) continue;
        bool fullScreen = panel != buildUI.get();
        bool paused = panel == pauseUI.get();
        // Hiding the build panel leaves the overlay alone, as it was never hidden for it; only the
        // pause menu sets time running again.
        open.push_back({KeyOf(panel), [this, panel, fullScreen, paused] {
                            Play("Close");
                            panel->SetActive(false);
                            if (fullScreen) ShowMainUI(true);
                            if (paused) platform::Time::timeScale = 1;
                            return true;
                        }});
    }
    if (open.empty()) return false;
    const Candidate* top = &open.front();
    // On equal keys the earlier candidate stays, which puts closers before the hub's own panels.
    for (const Candidate& c : open)
        if (top->key < c.key) top = &c;
    return top->close();
}

platform::ui::Rect MainUIManager::FreeScreenArea() const {
    float bottom = 0, top = static_cast<float>(platform::Screen::height);
    if (overlay && overlay->activeInHierarchy()) {
        if (bottomBar && bottomBar->gameObject()->activeInHierarchy()) bottom = bottomBar->GetWorldRect().yMax();
        if (topBar && topBar->gameObject()->activeInHierarchy()) top = topBar->GetWorldRect().yMin();
    }
    // With a bottom bar reaching up to 200 and a top bar starting at 1800, the area begins at 200
    // and is 1600 high. Bars that overlap give a height of 0, not a negative one.
    return {0, bottom, static_cast<float>(platform::Screen::width), std::max(0.0f, top - bottom)};
}

MainUIManager::AreaInputs MainUIManager::FreeScreenAreaInputs() const {
    // Which of them shows changes only with the hierarchy; every damage marker asks each frame.
    const Shown::Of of{platform::Engine::hierarchyVersion(), overlay.get(), bottomBar.get(), topBar.get()};
    // The objects are compared along with the version, so a flag that is true also means its bar
    // is not null, and the reads below rely on that.
    if (shown_.of != of) {
        shown_.of = of;
        shown_.overlay = of.overlay && of.overlay->activeInHierarchy();
        shown_.bottom = of.bottomBar && of.bottomBar->gameObject()->activeInHierarchy();
        shown_.top = of.topBar && of.topBar->gameObject()->activeInHierarchy();
    }
    AreaInputs in;
    in.overlayShown = shown_.overlay;
    // The bars' values stay at their defaults here, so bars that move under a hidden overlay do
    // not count as a change, just as FreeScreenArea ignores them.
    if (!in.overlayShown) return in;
    if (shown_.bottom) {
        in.bottomShown = true;
        in.bottom = RectInputs::Of(bottomBar.get());
        in.bottomAt = bottomBar->anchoredPosition;
    }
    if (shown_.top) {
        in.topShown = true;
        in.top = RectInputs::Of(topBar.get());
        in.topAt = topBar->anchoredPosition;
    }
    return in;
}

void MainUIManager::SaveLeavingTime() {
    if (!SaveSystem::data) return;
    const platform::DateTime now = platform::Clock::Now();
    // This runs while lastLoggedDate still holds the earlier stamp, which the next line
    // overwrites. Both use the same reading of the clock, so they cannot fall on different sides
    // of midnight.
    Welcome::WelcomeManager::CountDayOfLeaving(*SaveSystem::data, now);
    SaveSystem::data->lastLoggedDate = now;
    SaveSystem::SaveStation();
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
