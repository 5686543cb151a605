/*
 * Exports the save to one file and imports such a file back over the current save. Export and
 * Download share the steps of writing the record in memory to disk, bundling the data folder and
 * encoding the bundle, and differ in where the bytes go. Import decodes and checks the file before
 * it touches anything, backs up an existing save, replaces the files and then holds further
 * writes. The three operations turn a standard exception into a failed Result and log its message.
 */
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
#include "platform/io/FileExchange.h"
#include "platform/util/Culture.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

// Exports are named with these two strings and NewestExport recognises them by the same two, so
// changing either hides the exports already made.
constexpr std::string_view kPrefix = "farholm-", kExtension = ".farholm";

// Runs from year down to second in fixed-width digits, so plain string order is time order: 5
// April 2031, 06:07:08 gives "farholm-20310405-060708".
std::string StampedStem() {
    return fmt::format("{}{}", kPrefix,
                       platform::Clock::Now().ToString("yyyyMMdd-HHmmss", platform::Culture::Invariant()));
}

// The save as it stands, encoded; throws naming why there is none.
std::vector<uint8_t> EncodedSave() {
    // The record in memory may be a frame ahead of the file.
    if (SaveSystem::data && !SaveSystem::writesHeld && !SaveSystem::SaveStation())
        throw std::runtime_error("the save could not be written first");
    // The bundle is built from the files, not from the record, which is why the record had to be
    // written first.
    std::optional<SaveBundle> bundle = SaveBundle::FromDataFolder();
    if (!bundle) throw std::runtime_error("there is no save to export yet");
    return bundle->Encode();
}

}  // namespace

SaveTransfer::Result SaveTransfer::Export(const std::string& folder) {
    Result result;
    try {
        std::vector<uint8_t> bytes = EncodedSave();
        std::error_code error;
        // With an empty folder the stem would begin with "/" and point at the root. The error code
        // keeps is_directory from throwing, so an unreadable path ends in this message too.
        if (folder.empty() || !std::filesystem::is_directory(folder, error))
            throw std::runtime_error(fmt::format("\"{}\" is not a folder", folder));
        std::string stem = fmt::format("{}/{}", folder, StampedStem());
        std::string path = fmt::format("{}{}", stem, kExtension);
        // A second export within the same second gets "-2" before the extension, the next "-3", so
        // an earlier file is not overwritten.
        for (int n = 2; std::filesystem::exists(path, error); ++n) path = fmt::format("{}-{}{}", stem, n, kExtension);
        platform::File::WriteAllBytesAtomic(path, bytes);
        result = {true, fmt::format("Saved to {}", path), path};
    } catch (const std::exception& e) {
        result = {false, fmt::format("Export failed: {}", e.what()), {}};
    }
    platform::Debug::Log(result.message);
    return result;
}

SaveTransfer::Result SaveTransfer::Download() {
    Result result;
    try {
        std::vector<uint8_t> bytes = EncodedSave();
        std::string name = fmt::format("{}{}", StampedStem(), kExtension);
        // A refused offer becomes an exception, so it takes the same failure path as an encoding
        // error.
        if (!platform::FileExchange::Offer(name, bytes)) throw std::runtime_error("downloads are not offered here");
        result = {true, fmt::format("Saved as {} in your downloads", name), name};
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
        // Without a current save there is nothing to back up and Take is not called; with one, a
        // failed backup stops the import before any file is replaced.
        if (SaveBundle::FromDataFolder() && !SaveBackups::Take())
            throw std::runtime_error("the current save could not be backed up first");
        bundle.WriteToDataFolder();
        // Set only after the files are written: an import that failed above leaves the running
        // scene free to save its own record.
        SaveSystem::writesHeld = true;
        result = {true, fmt::format("Imported {}", path), path};
    } catch (const std::exception& e) {
        result = {false, fmt::format("Import failed: {}", e.what()), path};
    }
    platform::Debug::Log(result.message);
    return result;
}

std::string SaveTransfer::DefaultFolder() { return platform::Application::downloadsPath(); }

std::string SaveTransfer::NewestExport(const std::string& folder) {
    // The stamp in the name sorts by time; a file's own date changes when it is copied.
    std::string newest;
    std::error_code error;
    // A missing or unreadable folder makes the iterator equal to the end at once, so the result is
    // empty instead of an exception.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // `newest` holds a full path, so its file name is taken out before comparing. A folder
        // that happens to bear an export's name is skipped.
        if (name.starts_with(kPrefix) && name.ends_with(kExtension) && it->is_regular_file(error) &&
            (newest.empty() || name > std::filesystem::path(newest).filename().string()))
            newest = it->path().string();
    }
    return newest;
}

}  // namespace com::Kelmora::Farholm::Scripts
