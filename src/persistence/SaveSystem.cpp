#include "persistence/SaveSystem.h"

#include <fmt/core.h>

#include <filesystem>
#include <span>
#include <system_error>

#include "persistence/Extensions.h"
#include "persistence/JsonHelper.h"
#include "persistence/SaveBackups.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/serial/nrbf/StringStream.h"
#include "platform/util/Culture.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

using platform::Debug;
using platform::File;

// The save files that travel with the station when it is kept aside, the station first.
const std::string* const kCompanions[] = {&SaveSystem::pathFileName, &SaveSystem::pathCatalog,
                                          &SaveSystem::pathActivity, &SaveSystem::pathReadEmails};

// Moves files the game cannot use out of the way under one suffix that no earlier copy of any of them
// has, so the next save cannot destroy what may still be rescued from them. Returns the suffix, or
// nothing when the first file could not be moved.
std::optional<std::string> SetAside(std::span<const std::string> paths) {
    std::string stem =
        ".unreadable-" + platform::Clock::Now().ToString("yyyyMMdd-HHmmss", platform::Culture::Invariant());
    for (int n = 0; n < 10000; ++n) {
        std::string suffix = n == 0 ? stem : fmt::format("{}-{}", stem, n);
        bool taken = false;
        for (const std::string& path : paths) {
            std::error_code error;
            taken = taken || std::filesystem::exists(path + suffix, error) || error;
        }
        if (taken) continue;
        for (size_t i = 0; i < paths.size(); ++i) {
            std::error_code error;
            if (i > 0 && !std::filesystem::exists(paths[i], error)) continue;
            std::filesystem::rename(paths[i], paths[i] + suffix, error);
            if (!error) {
                // Storage that mirrors the folder (the browser's) has to learn of both names.
                if (File::afterChange) {
                    File::afterChange(paths[i]);
                    File::afterChange(paths[i] + suffix);
                }
                continue;
            }
            Debug::LogError(
                fmt::format("Could not keep {} as {}: {}", paths[i], paths[i] + suffix, error.message()));
            if (i == 0) return std::nullopt;
        }
        return suffix;
    }
    Debug::LogError(fmt::format("Could not keep {}: every name for a copy is taken", paths.front()));
    return std::nullopt;
}

std::optional<std::string> SetAside(const std::string& path) { return SetAside(std::span(&path, 1)); }

// Keeps the station file and its companions aside and says why in the log.
void KeepStationAside(const std::string& reason) {
    std::vector<std::string> paths;
    for (const std::string* constant : kCompanions) paths.push_back(SaveSystem::FilePath(*constant));
    if (auto suffix = SetAside(paths)) {
        SaveSystem::keptAside = SaveSystem::KeptAside{paths.front() + *suffix, reason};
        Debug::Log(
            fmt::format("The station file {}; it was kept as {}, with its catalog, activity and "
                        "read-mail files under the same suffix, and a new game starts.",
                        reason, paths.front() + *suffix));
    }
}

// Why the start would make a new station over this record, or nothing when it keeps the record's
// station. A record without star systems that was read whole is the game's own from before its first
// station (the welcome scene saves one), and holds nothing a new station loses.
std::optional<std::string> WhyNoStation(const Saves::SaveData& data,
                                        const platform::nrbf::BindReport& report) {
    const auto& systems = data.starSystems;
    if (!systems || systems->empty()) {
        if (report.complete()) return std::nullopt;
        return std::string("holds no star system the game could read");
    }
    // An index out of range selects the first system, as the station's start does.
    size_t index = data.systemIndex >= 0 && static_cast<size_t>(data.systemIndex) < systems->size()
                       ? static_cast<size_t>(data.systemIndex)
                       : 0;
    if (!(*systems)[index].spaceStation) return std::string("holds no station the game could read");
    return std::nullopt;
}

void DeleteQuietly(const std::string& path) {
    try {
        File::Delete(path);
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
}

}  // namespace

ActivityItem::ActivityItem(std::string text, std::optional<platform::DateTime> when)
    : date(when ? *when : platform::Clock::Now()), content(std::move(text)) {}

std::string SaveSystem::FilePath(const std::string& constant) {
    return platform::Application::persistentDataPath() + constant;
}

void SaveSystem::RemoveStaleFiles() {
    for (const std::string& folder : {platform::Application::persistentDataPath(), SaveBackups::Folder()})
        if (int removed = File::RemoveStaleTemporaries(folder))
            Debug::Log(fmt::format("Removed {} temporary file{} that unfinished saves left in {}", removed,
                                   removed == 1 ? "" : "s", folder));
}

Saves::SaveData* SaveSystem::LoadStation() {
    static bool started = false;
    if (!started) {
        started = true;
        RemoveStaleFiles();
    }
    data.reset();
    writesHeld = false;
    std::string path = FilePath(pathFileName);
    if (!File::Exists(path)) {
        AddActivity("Space Station Created.");
        data.emplace();
        return &*data;
    }
    try {
        platform::nrbf::BindReport report;
        Saves::SaveData read = Saves::ReadSaveData(File::ReadAllBytes(path), &report);
        if (!report.complete()) {
            std::string skipped;
            for (const std::string& entry : report.skipped) skipped += (skipped.empty() ? "" : "; ") + entry;
            Debug::LogWarning(fmt::format("The station file was read in part; left out: {}", skipped));
        }
        if (auto why = WhyNoStation(read, report)) {
            KeepStationAside(*why);
            data.emplace();
        } else {
            data = std::move(read);
            keptAside.reset();
        }
    } catch (const std::exception& e) {
        Debug::Log(e.what());
        // The companions go with it: a station restored from the copy needs its own catalog and log.
        KeepStationAside(fmt::format("could not be read ({})", e.what()));
        data.emplace();
    }
    return &*data;
}

bool SaveSystem::SaveStation() {
    if (writesHeld) return true;
    // One buffer for the whole run: a save allocates only when the record has outgrown the last one.
    static std::vector<uint8_t> buffer;
    try {
        if (!data) {
            data.emplace();
        } else if (data->starSystems && !data->starSystems->empty() && buildQueueSource) {
            if (SpaceStationData* station = GetSelectedSpaceStationData())
                station->buildQueueItems = GetBuildQueueItems();
        }
        Saves::WriteSaveData(buffer, *data);
        SaveBackups::BeforeWrite();
        File::WriteAllBytesAtomic(FilePath(pathFileName), buffer);
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Saving the station failed: {}", e.what()));
        return false;
    }
}

SpaceStationData* SaveSystem::GetSelectedSpaceStationData() {
    if (!data || !data->starSystems) return nullptr;
    auto& systems = *data->starSystems;
    if (data->systemIndex < 0 || static_cast<size_t>(data->systemIndex) >= systems.size()) return nullptr;
    auto& station = systems[static_cast<size_t>(data->systemIndex)].spaceStation;
    return station ? &*station : nullptr;
}

std::vector<Plans::BuildQueueData> SaveSystem::GetBuildQueueItems() {
    if (!buildQueueSource) return {};
    try {
        return buildQueueSource();
    } catch (const std::exception& e) {
        Debug::Log(e.what());
        return {};
    }
}

std::vector<Plans::ItemData> SaveSystem::LoadCatalog() {
    std::optional<std::vector<Plans::ItemData>> saved;
    std::string path = FilePath(pathCatalog);
    if (File::Exists(path)) saved = LoadExistingCatalog(path);
    std::vector<Plans::ItemData> builtIn = LoadNewCatalog();
    if (!saved) return builtIn;
    for (const Plans::ItemData& item : builtIn) Extensions::AddItem(*saved, item);
    return std::move(*saved);
}

std::vector<Plans::ItemData> SaveSystem::LoadExistingCatalog(const std::string& path) {
    try {
        std::string text = platform::nrbf::ReadStringStream(File::ReadAllBytes(path));
        if (auto list = JsonHelper::FromJson<Plans::ItemData>(text)) return std::move(*list);
        Debug::Log(fmt::format("{} holds no catalog", path));
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
    // The item levels and stock in it are progress; keep the file for rescue rather than let the next
    // save replace it.
    if (auto suffix = SetAside(path))
        Debug::Log(fmt::format("The unreadable catalog was kept as {}.", path + *suffix));
    return {};
}

std::vector<Plans::ItemData> SaveSystem::LoadNewCatalog() {
    try {
        auto text = platform::Resources::LoadText(pathBaseCatalog);
        if (!text) {
            Debug::LogError(fmt::format("The built-in catalog {} is missing", pathBaseCatalog));
            return {};
        }
        auto list = JsonHelper::FromJson<Plans::ItemData>(JsonHelper::fixJson(*text));
        if (!list) return {};
        if (builtInCatalogRead) builtInCatalogRead();
        return std::move(*list);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("The built-in catalog cannot be read: {}", e.what()));
        return {};
    }
}

bool SaveSystem::SaveCatalog(const std::vector<Plans::ItemData>& list) {
    if (writesHeld) return true;
    // A catalog that cannot be turned into text must not replace the saved one with an empty file.
    auto json = JsonHelper::ToJson(list, false);
    if (!json) return false;
    try {
        SaveBackups::BeforeWrite();
        File::WriteAllBytesAtomic(FilePath(pathCatalog), platform::nrbf::WriteStringStream(*json));
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Saving the catalog failed: {}", e.what()));
        return false;
    }
}

void SaveSystem::ClearCatalog() { DeleteQuietly(FilePath(pathCatalog)); }

std::vector<Expeditions::ExpeditionData> SaveSystem::LoadExpeditionData() {
    if (SpaceStationData* station = GetSelectedSpaceStationData()) {
        if (!station->currentExpeditions) station->currentExpeditions.emplace();
        if (!station->completedExpeditions) station->completedExpeditions.emplace();
    }
    try {
        auto text = platform::Resources::LoadText(pathExpeditions);
        if (!text)
            throw std::runtime_error(fmt::format("The expedition table {} is missing", pathExpeditions));
        auto list = JsonHelper::FromJson<Expeditions::ExpeditionData>(JsonHelper::fixJson(*text));
        if (!list) return {};
        ExpeditionsLoaded = true;
        return std::move(*list);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{}...", e.what()));
        return {};
    }
}

namespace {

std::string ActivityLine(const ActivityItem& item) { return fmt::format("{}|{}", item.date.ToString(), item.content); }

}  // namespace

void SaveSystem::AddActivity(const std::string& content) {
    if (writesHeld) return;
    SaveBackups::BeforeWrite();
    try {
        File::AppendLine(FilePath(pathActivity), ActivityLine(ActivityItem(content)));
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Writing the activity log failed: {}", e.what()));
    }
}

std::vector<ActivityItem> SaveSystem::LoadActivity() {
    std::vector<ActivityItem> log;
    std::string path = FilePath(pathActivity);
    try {
        if (!File::Exists(path)) return log;
        std::string text = File::ReadAllText(path);
        // A last line without its ending is an entry whose append was cut short: not an entry.
        size_t end = text.find_last_of("\r\n");
        text.resize(end == std::string::npos ? 0 : end + 1);
        for (const std::string& line : File::SplitLines(text)) {
            size_t bar = line.find('|');
            // The game never writes a line without one; whatever such a line is, it is not an entry.
            if (bar == std::string::npos) continue;
            size_t end = line.find('|', bar + 1);
            auto date = platform::DateTime::TryParse(std::string_view(line).substr(0, bar));
            log.emplace_back(
                line.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1),
                date.value_or(platform::DateTime()));
        }
    } catch (const std::exception& e) {
        Debug::Log(e.what());
    }
    return log;
}

void SaveSystem::SaveActivity(const std::vector<ActivityItem>& list) {
    if (writesHeld) return;
    SaveBackups::BeforeWrite();
    std::string text;
    for (const ActivityItem& item : list) text += ActivityLine(item) + "\n";
    try {
        File::WriteAllTextAtomic(FilePath(pathActivity), text);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Writing the activity log failed: {}", e.what()));
    }
}

void SaveSystem::ClearActivity() { DeleteQuietly(FilePath(pathActivity)); }

}  // namespace com::Kelmora::Farholm::Scripts
