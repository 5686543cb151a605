#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The hub of the main view: the overlay with its buttons, whether taps may reach the 3D view, and the
// ways out of the game, each of which stamps the time of leaving and saves.
class MainUIManager : public platform::Component {
public:
    static inline MainUIManager* instance = nullptr;

    // The overlay's root, hidden while a full-screen panel is open.
    platform::Ref<platform::GameObject> overlay;
    bool canClickThroughUI = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;

    void ShowMainUI(bool show);
    // Stamps the leaving time, saves and quits the application.
    void QuitGame();

private:
    static void StampAndSave();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
