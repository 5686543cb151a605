#include "persistence/SaveSystem.h"

#include <fmt/core.h>

#include <filesystem>
#include <system_error>

#include "persistence/Extensions.h"
#include "persistence/JsonHelper.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/serial/nrbf/StringStream.h"
#include "platform/util/Culture.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

using platform::Debug;
using platform::File;

// Moves a file the game cannot read out of the way under a name no earlier copy has, so the next save
// cannot destroy what may still be rescued from it. Returns the new path, or nothing when the move failed.
std::optional<std::string> SetAside(const std::string& path) {
    std::string stem = path + ".unreadable-" +
                       platform::Clock::Now().ToString("yyyyMMdd-HHmmss", platform::Culture::Invariant());
    for (int n = 0; n < 10000; ++n) {
        std::string candidate = n == 0 ? stem : fmt::format("{}-{}", stem, n);
        std::error_code error;
        if (std::filesystem::exists(candidate, error) || error) continue;
        std::filesystem::rename(path, candidate, error);
        if (!error) return candidate;
        Debug::LogError(fmt::format("Could not keep {} as {}: {}", path, candidate, error.message()));
        return std::nullopt;
    }
    Debug::LogError(fmt::format("Could not keep {}: every name for a copy is taken", path));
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

Saves::SaveData* SaveSystem::LoadStation() {
    data.reset();
    std::string path = FilePath(pathFileName);
    if (!File::Exists(path)) {
        AddActivity("Space Station Created.");
        data.emplace();
        return &*data;
    }
    try {
        data = Saves::ReadSaveData(File::ReadAllBytes(path));
    } catch (const std::exception& e) {
        Debug::Log(e.what());
        if (auto kept = SetAside(path))
            Debug::Log(fmt::format(
                "The station file could not be read; it was kept as {} and a new game starts.", *kept));
        data.emplace();
        ClearCatalog();
        ClearActivity();
    }
    return &*data;
}

bool SaveSystem::SaveStation() {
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
    if (auto kept = SetAside(path)) Debug::Log(fmt::format("The unreadable catalog was kept as {}.", *kept));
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
        if (SpaceStation* station = SpaceStation::instance) station->catalogChanged = true;
        return std::move(*list);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("The built-in catalog cannot be read: {}", e.what()));
        return {};
    }
}

bool SaveSystem::SaveCatalog(const std::vector<Plans::ItemData>& list) {
    // A catalog that cannot be turned into text must not replace the saved one with an empty file.
    auto json = JsonHelper::ToJson(list, false);
    if (!json) return false;
    try {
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

void SaveSystem::AddActivity(const std::string& content) {
    std::vector<ActivityItem> log = LoadActivity();
    log.emplace_back(content);
    SaveActivity(log);
}

std::vector<ActivityItem> SaveSystem::LoadActivity() {
    std::vector<ActivityItem> log;
    std::string path = FilePath(pathActivity);
    try {
        if (!File::Exists(path)) return log;
        for (const std::string& line : File::ReadAllLines(path)) {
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
    std::string text;
    for (const ActivityItem& item : list) text += fmt::format("{}|{}\n", item.date.ToString(), item.content);
    try {
        File::WriteAllTextAtomic(FilePath(pathActivity), text);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Writing the activity log failed: {}", e.what()));
    }
}

void SaveSystem::ClearActivity() { DeleteQuietly(FilePath(pathActivity)); }

}  // namespace com::Kelmora::Farholm::Scripts
