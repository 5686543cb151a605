/*
 * Runs the pause menu's sliders, mute buttons and ways out. A volume lives in two places, the
 * sounds held by AudioManager and the loaded save; the slider and mute handlers pass it to both,
 * through ApplyVolume and Store. Start goes the other way and puts the saved volumes on the
 * sliders. Back returns the screen to the main view and lets game time run again.
 */
#include "ui/PauseUIManager.h"

#include "persistence/SaveSystem.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// Every sound of the kind gets the volume, on its playing channel too.
void ApplyVolume(SoundType type, float volume) {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    for (const Sound& sound : audio->sounds)
        if (sound.soundType == type) audio->AdjustVolume(sound.audioClip, volume);
}

// Any type but Music lands in soundVolume, so a further SoundType would need a case of its own
// here.
void Store(SoundType type, float volume) {
    if (!SaveSystem::data) return;
    // Written with the next save: moving a slider is no reason to write the file on every step.
    (type == SoundType::Music ? SaveSystem::data->musicVolume : SaveSystem::data->soundVolume) = volume;
}

}  // namespace

void PauseUIManager::Start() {
    if (SaveSystem::data) InitPauseMenu(SaveSystem::data->musicVolume, SaveSystem::data->soundVolume);
}

void PauseUIManager::Update() {
    // The language can change while the menu is open.
    if (revision_ == Localizations::LocalizationSystem::revision) return;
    // Noted before the label is looked at, so a menu without a version text does not come back
    // here every frame.
    revision_ = Localizations::LocalizationSystem::revision;
    if (versionText) versionText->text = Localizations::LocalizationSystem::Format("Version {0}", platform::Application::version());
}

void PauseUIManager::InitPauseMenu(float music, float sound) {
    // Without notifying, so that a saved value put on the slider is not taken for a move by the
    // player.
    if (musicVolumeSlider) musicVolumeSlider->SetValueWithoutNotify(music);
    if (soundVolumeSlider) soundVolumeSlider->SetValueWithoutNotify(sound);
}

void PauseUIManager::Back() {
    if (AudioManager::instance) AudioManager::instance->Play("Close");
    gameObject()->SetActive(false);
    if (MainUIManager* hub = MainUIManager::instance)
        hub->ShowMainUI(true);
    else if (mainUI)
        mainUI->SetActive(true);
    platform::Time::timeScale = 1;
}

void PauseUIManager::Quit() {
    // Has to come first: once the application is asked to quit there may be no later moment to
    // save in.
    MainUIManager::SaveLeavingTime();
    platform::Application::Quit();
}

void PauseUIManager::AdjustMusic(float value) {
    ApplyVolume(SoundType::Music, value);
    Store(SoundType::Music, value);
}

void PauseUIManager::AdjustSound(float value) {
    ApplyVolume(SoundType::Sound, value);
    Store(SoundType::Sound, value);
}

void PauseUIManager::MuteMusicChecked() {
    isMusicMuted = !isMusicMuted;
    // The flag has already flipped, so the first press gives 0 and the second 0.7; a music volume
    // of 0.3 from before the mute is not brought back.
    float volume = isMusicMuted ? 0 : kUnmutedVolume;
    ApplyVolume(SoundType::Music, volume);
    Store(SoundType::Music, volume);
}

void PauseUIManager::MuteSoundChecked() {
    isSoundMuted = !isSoundMuted;
    float volume = isSoundMuted ? 0 : kUnmutedVolume;
    ApplyVolume(SoundType::Sound, volume);
    Store(SoundType::Sound, volume);
}

void PauseUIManager::ShowAboutPanel() {
    if (aboutPanel) aboutPanel->SetActive(true);
}

void PauseUIManager::CloseAboutPanel() {
    if (aboutPanel) aboutPanel->SetActive(false);
}

void PauseUIManager::GotoDiscord() { platform::Application::OpenURL(communityLink); }

}  // namespace com::Kelmora::Farholm::Scripts::UIs
