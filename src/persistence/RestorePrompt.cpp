/*
 * Asks the player what to do about a station that SaveSystem::keptAside reports. Update looks up
 * the newest readable backup and fills the dialog, and the two click handlers answer it. Both
 * answers end in Close, which clears keptAside, while a failed import leaves the dialog open with
 * the reason as its text.
 */
#include "persistence/RestorePrompt.h"

#include <fmt/core.h>

#include <filesystem>

#include "persistence/SaveSystem.h"
#include "persistence/SaveTransfer.h"
#include "platform/input/Input.h"
#include "platform/io/Debug.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void RestorePrompt::Update() {
    // The back key answers the way that changes nothing: the new station goes on.
    if (dialog && dialog->activeSelf() && platform::Input::GetKeyDown(platform::KeyCode::Escape)) {
        NewStationClick();
        return;
    }
    // Setting asked_ before the search matters: NewestReadable reads and decodes backup files, and
    // that must not happen again on every Update.
    if (asked_ || !SaveSystem::keptAside) return;
    asked_ = true;
    backup_ = SaveBackups::NewestReadable();
    std::string kept = std::filesystem::path(SaveSystem::keptAside->path).filename().string();
    using Localizations::LocalizationSystem;
    std::string text = LocalizationSystem::Format("Your station could not be loaded. The old files are kept as {0}.", kept);
    text += "\n\n" + (backup_ ? LocalizationSystem::Format("Restore the backup of {0}?", backup_->taken.ToString())
                               : LocalizationSystem::GetLocalisedValue("No backup can be restored."));
    if (message) message->text = text;
    // Without a readable backup the dialog still opens, but only the new station can be chosen.
    if (restoreButton) restoreButton->SetActive(backup_.has_value());
    if (dialog) dialog->SetActive(true);
}

bool RestorePrompt::RestoreClick() {
    if (!backup_) return false;
    SaveTransfer::Result result = SaveTransfer::Import(backup_->path);
    if (!result.ok) {
        if (message) message->text = result.message;
        return false;
    }
    platform::Debug::Log(fmt::format("Restored the backup {}", backup_->path));
    Close();
    return true;
}

void RestorePrompt::NewStationClick() { Close(); }

void RestorePrompt::Close() {
    SaveSystem::keptAside.reset();
    if (dialog) dialog->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
