#include "ui/MainUIManager.h"

#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "ui/AudioManager.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void MainUIManager::Awake() {
    if (!instance) instance = this;
}

void MainUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MainUIManager::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) QuitGame();
}

void MainUIManager::OnApplicationQuit() { StampAndSave(); }

void MainUIManager::ShowMainUI(bool show) {
    if (buildUI && buildUI->activeSelf()) buildUI->SetActive(false);
    canClickThroughUI = show;
    if (overlay) overlay->SetActive(show);
}

void MainUIManager::OpenFullScreen(platform::Ref<platform::GameObject>& panel) {
    if (!panel) return;
    if (AudioManager::instance) AudioManager::instance->Play("Select");
    ShowMainUI(false);
    panel->SetActive(true);
}

void MainUIManager::Pause() {
    if (!pauseUI) return;
    OpenFullScreen(pauseUI);
    platform::Time::timeScale = 0;
}

void MainUIManager::ShowBuildUI() {
    if (buildUI) buildUI->SetActive(!buildUI->activeSelf());
}

void MainUIManager::ShowStorageUI() { OpenFullScreen(storageUI); }
void MainUIManager::ShowStationUI() { OpenFullScreen(stationUI); }
void MainUIManager::ShowMapUI() { OpenFullScreen(mapUI); }
void MainUIManager::ShowDroneUI() { OpenFullScreen(droneUI); }
void MainUIManager::ShowResearchUI() { OpenFullScreen(researchUI); }
void MainUIManager::ShowPersonnelUI() { OpenFullScreen(personnelUI); }
void MainUIManager::ShowExpeditionUI() { OpenFullScreen(expeditionUI); }

void MainUIManager::QuitGame() {
    StampAndSave();
    platform::Application::Quit();
}

void MainUIManager::StampAndSave() {
    // The next start measures the offline yield and the login streak from this moment.
    if (!SaveSystem::data) return;
    SaveSystem::data->lastLoggedDate = platform::Clock::Now();
    SaveSystem::SaveStation();
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
