/*
 * Takes the player through an export or import of the save by one of two routes. Where
 * FileExchange is offered, a click leads straight to the download or the file picker; elsewhere
 * Ask fills the dialog and ConfirmClick acts on the path left in its field. mode_ is what
 * ConfirmClick knows of the question, so the dialog has to be opened through Ask. Both routes end
 * in Report, which shows the outcome and arranges the restart after an import.
 */
#include "ui/SaveTransferPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/io/File.h"
#include "platform/io/FileExchange.h"
#include "ui/AudioManager.h"
#include "ui/ErrorManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

std::string Localised(const std::string& key) { return Localizations::LocalizationSystem::GetLocalisedValue(key); }

}  // namespace

void SaveTransferPanel::Awake() { ShowDialog(false); }

// Dialog and menu buttons are switched together, in opposite directions, so one call cannot leave
// both showing.
void SaveTransferPanel::ShowDialog(bool show) {
    if (dialog) dialog->SetActive(show);
    if (menuContent) menuContent->SetActive(!show);
}

void SaveTransferPanel::ExportClick() {
    if (platform::FileExchange::offered()) {
        if (AudioManager::instance) AudioManager::instance->Play("Select");
        Report(SaveTransfer::Download(), false);
        return;
    }
    Ask(Mode::Export, SaveTransfer::DefaultFolder());
}

void SaveTransferPanel::ImportClick() {
    if (platform::FileExchange::offered()) {
        if (AudioManager::instance) AudioManager::instance->Play("Select");
        // The callback may run after this panel is gone, so it holds a Ref it can test instead of
        // a bare this.
        platform::Ref<SaveTransferPanel> self = this;
        platform::FileExchange::Pick(".farholm", [self](const std::string& picked) {
            // A file chosen after the menu's scene has gone has no one left to restart the game for it.
            SaveTransfer::Result result;
            if (self) result = SaveTransfer::Import(picked);
            // Deleted whether the import went through, failed or was not tried, but only after
            // Import has had the file to read.
            platform::File::Delete(picked);
            if (!self) return;
            // The player knows the file by its own name, not by the page's copy of it.
            if (result.ok) result.message = Localised("Imported the chosen save");
            self->Report(result, true);
        });
        return;
    }
    std::string folder = SaveTransfer::DefaultFolder();
    std::string newest = SaveTransfer::NewestExport(folder);
    // With no earlier export the field holds the folder and a slash, ready for a file name to be
    // typed behind it.
    Ask(Mode::Import, newest.empty() ? folder + "/" : newest);
}

void SaveTransferPanel::Ask(Mode mode, const std::string& path) {
    if (AudioManager::instance) AudioManager::instance->Play("Select");
    mode_ = mode;
    bool exporting = mode == Mode::Export;
    if (dialogTitle) dialogTitle->text = Localised(exporting ? "Export the save" : "Import a save");
    if (fieldCaption) fieldCaption->text = Localised(exporting ? "Into the folder" : "From the file");
    if (confirmLabel) confirmLabel->text = Localised(exporting ? "Export" : "Import");
    ShowDialog(true);
    if (platform::ui::InputField* field = pathField.get()) {
        field->text = path;
        field->Focus();
    }
}

void SaveTransferPanel::ConfirmClick() {
    // Without a field the path is empty, and the answer to that is left to SaveTransfer, whose
    // result Report then shows.
    std::string path = pathField ? pathField->text : std::string();
    ShowDialog(false);
    bool importing = mode_ == Mode::Import;
    Report(importing ? SaveTransfer::Import(path) : SaveTransfer::Export(path), importing);
}

void SaveTransferPanel::CancelClick() {
    if (AudioManager::instance) AudioManager::instance->Play("Close");
    ShowDialog(false);
}

void SaveTransferPanel::ClearClick() {
    if (platform::ui::InputField* field = pathField.get()) {
        field->text.clear();
        field->Focus();
    }
}

void SaveTransferPanel::Report(const SaveTransfer::Result& result, bool import) {
    using Localizations::LocalizationSystem;
    ErrorManager* errors = ErrorManager::instance;
    if (!result.ok) {
        if (errors) errors->ShowError(Localised("Error"), result.message);
        return;
    }
    if (!import) {
        // The same question that chose the route in ExportClick chooses the wording, so the two
        // must go on asking it alike.
        bool downloaded = platform::FileExchange::offered();
        if (errors)
            errors->ShowError(Localised("Exported"),
                              LocalizationSystem::Format(downloaded ? "Saved as {0} in your downloads" : "Saved to {0}",
                                                         result.path));
        return;
    }
    // The station still running must not outlive the import (its writes are held): once the player has
    // read the news the game starts again from the welcome scene, which reads the imported save.
    auto restart = [] {
        // The time scale is static and not part of a scene: left at the pause menu's value, it
        // could hold the welcome scene still.
        platform::Time::timeScale = 1;
        platform::Engine::LoadScene("Welcome");
    };
    // With no dialog there is nothing for the player to close, so the restart cannot wait for it.
    if (!errors) {
        restart();
        return;
    }
    // On the picker route this is the message ImportClick put in, which leaves out the path of the
    // copy.
    std::string what = platform::FileExchange::offered() ? result.message
                                                          : LocalizationSystem::Format("Imported {0}", result.path);
    errors->ShowError(Localised("Imported"),
                      what + ". " + Localised("The game starts again from the welcome screen."));
    // The lambda captures nothing, so it does not matter whether this panel still exists when the
    // dialog closes.
    errors->onClosed = restart;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
