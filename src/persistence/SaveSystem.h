#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "persistence/ExpeditionData.h"
#include "persistence/ItemData.h"
#include "persistence/records/BuildQueueData.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts {

// One entry of the activity log.
struct ActivityItem {
    platform::DateTime date;
    std::string content;

    ActivityItem() = default;
    // Dated now unless a date is given.
    explicit ActivityItem(std::string content, std::optional<platform::DateTime> date = std::nullopt);
};

// Owns the one save record of the run and moves it, the player's catalog and the activity log to and from
// their files in the data folder. Every file is replaced atomically, so an interrupted write leaves the
// previous content.
class SaveSystem {
public:
    // The current save record; empty until the first load.
    static inline std::optional<Saves::SaveData> data;

    static inline const std::string pathFileName = "/station.kmv";
    static inline const std::string pathCatalog = "/catalog.kmv";
    static inline const std::string pathActivity = "/Activity.kmv";
    // The welcome scene's read-mail file; the save service only keeps it with the others.
    static inline const std::string pathReadEmails = "/reademails.kmv";
    static inline const std::string pathBaseCatalog = "Data/catalog_base";
    static inline const std::string pathExpeditions = "Data/expeditions";
    static inline bool ExpeditionsLoaded = false;

    // The crafting queue on screen, in order. The fabrication service sets it while the main view lives;
    // without it (the welcome scene) a save keeps the queue the record already holds.
    static inline std::function<std::vector<Plans::BuildQueueData>()> buildQueueSource;
    // Told when a catalog was made from the built-in one, so whoever keeps the catalog file (the
    // station) writes the new copy.
    static inline std::function<void()> builtInCatalogRead;

    // Why the station file was kept aside at the last load, and the name it was kept under; set by
    // LoadStation, cleared by the next load that reads a station.
    struct KeptAside {
        std::string path;    // where the station file now is
        std::string reason;  // for the log and the player
    };
    static inline std::optional<KeptAside> keptAside;

    // Reads the station file into `data`, replacing whatever was in memory. A missing file starts a new
    // game and logs "Space Station Created.". A file that cannot be read, or that reads without a station
    // when it was more than the game's own record from before the first station, is kept aside with
    // its catalog, activity and read-mail files under one new suffix (`keptAside`), and a new game
    // starts. Whatever a read had to leave out is logged by name. Never null.
    static Saves::SaveData* LoadStation();
    // False, with the reason in the debug log, when the file could not be written; the previous file
    // is then still intact.
    static bool SaveStation();
    static SpaceStationData* GetSelectedSpaceStationData();
    static std::vector<Plans::BuildQueueData> GetBuildQueueItems();

    // The saved catalog with the built-in one laid over it, or the built-in one alone.
    static std::vector<Plans::ItemData> LoadCatalog();
    // The catalog saved at `path`; empty when it cannot be read, in which case the file is set aside.
    static std::vector<Plans::ItemData> LoadExistingCatalog(const std::string& path);
    // The built-in catalog. Raises the station's catalogChanged when it yields a table, so the merged
    // catalog is written back.
    static std::vector<Plans::ItemData> LoadNewCatalog();
    static bool SaveCatalog(const std::vector<Plans::ItemData>& list);
    static void ClearCatalog();

    static std::vector<Expeditions::ExpeditionData> LoadExpeditionData();

    static void AddActivity(const std::string& content);
    static std::vector<ActivityItem> LoadActivity();
    static void SaveActivity(const std::vector<ActivityItem>& list);
    static void ClearActivity();

    // The data folder with the constant appended as written.
    static std::string FilePath(const std::string& constant);

    // While set, the writes of the station, catalog and activity files do nothing and report success:
    // an import has just replaced the files, and the scene still running must not write its own record
    // over them. The next LoadStation clears it.
    static inline bool writesHeld = false;

    // Once per run, before the first load: temporary files that killed saves left behind go.
    static void RemoveStaleFiles();
};

}  // namespace com::Kelmora::Farholm::Scripts
