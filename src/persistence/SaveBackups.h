#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts {

// Copies of the whole save in the data folder's "backups" folder, one bundle file (SaveBundle) each,
// named "save-<yyyyMMdd-HHmmss>.farholm" after the local time it was taken. Written atomically like the
// saves. The newest kKeepNewest are kept, and for each of the last seven days the newest of that day.
class SaveBackups {
public:
    struct Backup {
        std::string path;
        platform::DateTime taken;
    };

    static constexpr size_t kKeepNewest = 5;
    static constexpr int kDaysKept = 7;

    static std::string Folder();

    // What the save service calls before it writes any save file: the first call of a run, and any call
    // an hour or more after the last backup, takes one. Never throws; a failed backup is logged and does
    // not hold the save up.
    static void BeforeWrite();
    // Takes a backup of the save files now in the data folder, whatever the time of the last one, and
    // prunes. The new backup's path, or none when there is no station file to copy or the copy failed
    // (logged).
    static std::optional<std::string> Take();

    // Every backup, newest first.
    static std::vector<Backup> List();
    // The newest backup whose files all read as the game reads them.
    static std::optional<Backup> NewestReadable();
    // Removes backups past the keeping rule, as of `now`.
    static void Prune(platform::DateTime now);

    // Forgets this run's last backup, so the next write takes one (a new run, in tests).
    static void ResetSession();
};

}  // namespace com::Kelmora::Farholm::Scripts
