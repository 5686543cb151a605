#include "ui/MainUIManager.h"

#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"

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
    canClickThroughUI = show;
    if (overlay) overlay->SetActive(show);
}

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
