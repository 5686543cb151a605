#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The hub of the main view: the overlay with its buttons, the full-screen panels it opens, whether
// taps may reach the 3D view, and the ways out of the game, each of which stamps the time of leaving
// and saves.
//
// Every panel is an object under the main canvas that the scene builder hands to one of the fields
// below; a panel refreshes itself when it is shown (its components' OnEnable). A field left empty
// means that panel is not part of the scene, and its overlay button is not built.
class MainUIManager : public platform::Component {
public:
    static inline MainUIManager* instance = nullptr;

    // The overlay's root, hidden while a full-screen panel is open.
    platform::Ref<platform::GameObject> overlay;
    platform::Ref<platform::GameObject> pauseUI, storageUI, stationUI, droneUI, researchUI, mapUI;
    platform::Ref<platform::GameObject> personnelUI, expeditionUI;
    // The build panel is not full screen: it opens over the overlay.
    platform::Ref<platform::GameObject> buildUI;
    platform::Ref<platform::GameObject> tradePanel;
    platform::Ref<platform::ui::Button> expeditionButton, personnelButton;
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
    // Stamps the leaving time, saves and quits the application.
    void QuitGame();

private:
    void OpenFullScreen(platform::Ref<platform::GameObject>& panel);
    static void StampAndSave();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
