#include "persistence/SaveTransfer.h"

#include <fmt/core.h>

#include <filesystem>

#include "persistence/SaveBackups.h"
#include "persistence/SaveBundle.h"
#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/util/Culture.h"

namespace com::Kelmora::Farholm::Scripts {

SaveTransfer::Result SaveTransfer::Export(const std::string& folder) {
    Result result;
    try {
        // The record in memory may be a frame ahead of the file.
        if (SaveSystem::data && !SaveSystem::writesHeld && !SaveSystem::SaveStation())
            throw std::runtime_error("the save could not be written first");
        std::optional<SaveBundle> bundle = SaveBundle::FromDataFolder();
        if (!bundle) throw std::runtime_error("there is no save to export yet");
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            throw std::runtime_error(fmt::format("{} is not a folder", folder));
        std::string stem =
            fmt::format("{}/farholm-{}", folder,
                        platform::Clock::Now().ToString("yyyyMMdd-HHmmss", platform::Culture::Invariant()));
        std::string path = stem + ".farholm";
        for (int n = 2; std::filesystem::exists(path, error); ++n)
            path = fmt::format("{}-{}.farholm", stem, n);
        platform::File::WriteAllBytesAtomic(path, bundle->Encode());
        result = {true, fmt::format("Saved to {}", path), path};
    } catch (const std::exception& e) {
        result = {false, fmt::format("Export failed: {}", e.what()), {}};
    }
    platform::Debug::Log(result.message);
    return result;
}

SaveTransfer::Result SaveTransfer::Import(const std::string& path) {
    Result result;
    try {
        if (!platform::File::Exists(path)) throw std::runtime_error(fmt::format("{} is not a file", path));
        SaveBundle bundle = SaveBundle::Decode(platform::File::ReadAllBytes(path));
        if (auto problem = bundle.Problem()) throw std::runtime_error(*problem);
        if (SaveBundle::FromDataFolder() && !SaveBackups::Take())
            throw std::runtime_error("the current save could not be backed up first");
        bundle.WriteToDataFolder();
        SaveSystem::writesHeld = true;
        result = {true, fmt::format("Imported {}", path), path};
    } catch (const std::exception& e) {
        result = {false, fmt::format("Import failed: {}", e.what()), path};
    }
    platform::Debug::Log(result.message);
    return result;
}

std::string SaveTransfer::DefaultFolder() { return platform::Application::downloadsPath(); }

}  // namespace com::Kelmora::Farholm::Scripts
