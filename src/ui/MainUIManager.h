#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RectInputs.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

class ModuleDamagePanel;

// The hub of the main view: the overlay with its buttons, the full-screen panels it opens, whether
// taps may reach the 3D view, and the ways out of the game, each of which stamps the time of leaving
// and saves.
//
// Every panel is an object under the main canvas that the scene builder hands to one of the fields
// below; a panel refreshes itself when it is shown (its components' OnEnable). A field left empty
// means that panel is not part of the scene, and its overlay button is not built.
//
// The back key and Escape close the topmost panel (its CloseOnBack, or else the hub hides it the way
// a close button would). With nothing open, Escape opens the pause menu and the back key leaves the
// game.
class MainUIManager : public platform::Component {
public:
    static inline MainUIManager* instance = nullptr;

    // The overlay's root, hidden while a full-screen panel is open.
    platform::Ref<platform::GameObject> overlay;
    platform::Ref<platform::GameObject> pauseUI, storageUI, stationUI, droneUI, researchUI, mapUI;
    platform::Ref<platform::GameObject> personnelUI, expeditionUI;
    // The build panel is not full screen: it opens over the overlay.
    platform::Ref<platform::GameObject> buildUI;
    // The list of open trades; its entries are its children.
    platform::Ref<platform::GameObject> tradePanel;
    // The introductions, where the scene has them.
    platform::Ref<platform::GameObject> mainTutorial, tradeTutorial;
    platform::Ref<platform::ui::Button> expeditionButton, personnelButton;
    // The overlay's bars: the module markers stay in the room between them.
    platform::Ref<platform::ui::RectTransform> topBar, bottomBar;
    std::vector<platform::Ref<ModuleDamagePanel>> damagePanels;
    bool canClickThroughUI = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;

    void ShowMainUI(bool show);
    void Pause();
    void ShowBuildUI();
    void ShowStorageUI();
    void ShowStationUI();
    void ShowMapUI();
    void ShowDroneUI();
    void ShowResearchUI();
    void ShowPersonnelUI();
    void ShowExpeditionUI();
    void ShowTradePanel();
    void ShowTradeStartPanel();
    void ShowMainTutorial();
    // Collects the damage marker of every module the station shows, and shows or hides them with the
    // overlay.
    void LoadModuleDamagePanels();
    void ShowHideDamagePanels(bool show);
    // Stamps the leaving time, saves and quits the application.
    void QuitGame();
    // Closes the topmost panel or pop-up that the back key closes; false when none is open.
    bool CloseTopmostPanel();
    // The screen between the overlay's bars, in pixels; the whole screen while they are hidden.
    platform::ui::Rect FreeScreenArea() const;
    // What FreeScreenArea is worked out from, short of the screen's size and the hierarchy: while
    // those and this stay, so does the area.
    struct AreaInputs {
        bool overlayShown = false, bottomShown = false, topShown = false;
        RectInputs bottom, top;
        platform::Vector2 bottomAt{0, 0}, topAt{0, 0};
        bool operator==(const AreaInputs&) const = default;
    };
    AreaInputs FreeScreenAreaInputs() const;
    // Stamps the leaving time and saves, when a save is loaded: the next start measures the offline
    // yield and the login streak from this moment.
    static void SaveLeavingTime();

private:
    // Whether the overlay and each bar show, as of a hierarchy version and those objects.
    struct Shown {
        struct Of {
            uint64_t version = 0;  // never a version of the hierarchy
            const platform::GameObject* overlay = nullptr;
            const platform::ui::RectTransform *bottomBar = nullptr, *topBar = nullptr;
            bool operator==(const Of&) const = default;
        } of;
        bool overlay = false, bottom = false, top = false;
    };
    mutable Shown shown_;

    void OpenFullScreen(platform::Ref<platform::GameObject>& panel);
    void ShowWhenAvailable();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
