/*
 * Shows and closes the error dialog, with its sound and localised texts. The first dialog to awake
 * becomes the shared instance, and a missing widget or audio manager is simply passed over.
 */
#include "ui/ErrorManager.h"

#include <utility>

#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void ErrorManager::Awake() {
    if (!instance) instance = this;
    // Closed when the scene starts, before anyone can have shown it.
    closeError();
}

void ErrorManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ErrorManager::ShowError(const std::string& title, const std::string& message) {
    if (AudioManager::instance) AudioManager::instance->Play("Error");
    // Title and message are looked up as keys; a text the table does not know appears as it is.
    if (errorTitle) errorTitle->text = Localizations::LocalizationSystem::GetLocalisedValue(title);
    if (errorMessage) errorMessage->text = Localizations::LocalizationSystem::GetLocalisedValue(message);
    if (errorPanel) errorPanel->SetActive(true);
}

void ErrorManager::closeError() {
    if (errorPanel) errorPanel->SetActive(false);
    // Emptied before the call, so the callback runs once and may itself show another error with a
    // new onClosed, which then stays set.
    if (auto then = std::exchange(onClosed, {})) then();
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
