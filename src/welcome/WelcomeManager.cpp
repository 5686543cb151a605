#include "welcome/WelcomeManager.h"

#include "persistence/SaveSystem.h"
#include "platform/core/Engine.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

void WelcomeManager::Awake() {
    if (instance) return;
    instance = this;
    // The station's start-up credits the rewards claimed here, after this scene has been unloaded.
    platform::Engine::DontDestroyOnLoad(gameObject());
}

void WelcomeManager::Start() { SaveSystem::LoadStation(); }

void WelcomeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WelcomeManager::ContinueClick() {
    SaveSystem::SaveStation();
    platform::Engine::LoadScene("MainView");
}

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
