#pragma once

#include <optional>
#include <string>

namespace com::Kelmora::Farholm::Scripts {

// Moves the whole save in and out of the game as one file (SaveBundle), for the pause menu's export
// and import.
class SaveTransfer {
public:
    struct Result {
        bool ok = false;
        std::string message;  // for the player: where the file went, or why nothing happened
        std::string path;     // the exported file
    };

    // Writes the save, as it is in memory, into `folder` as "farholm-<yyyyMMdd-HHmmss>.farholm".
    static Result Export(const std::string& folder);
    // The same file handed to the player as a download, where the platform offers downloads (the
    // browser).
    static Result Download();
    // Reads and checks the file whole; only then is the current save backed up and replaced by the
    // file's. Writes stay held (SaveSystem::writesHeld) until the next LoadStation, so the scene still
    // running cannot write its own record over the imported one: the caller loads the welcome scene,
    // which reads the imported save.
    static Result Import(const std::string& path);

    // Where an export goes unless the player names another folder: the desktop's downloads folder.
    static std::string DefaultFolder();
    // The newest export in `folder` (by its name's time), or empty: what an import offers first.
    static std::string NewestExport(const std::string& folder);
};

}  // namespace com::Kelmora::Farholm::Scripts
