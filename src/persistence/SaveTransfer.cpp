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

// Puts the bundle's files in place of the data folder's, all or nothing: every new file is first written
// beside its target, then each old file is moved aside and the new one moved in, the station last. A
// failure on the way removes the new files and moves every old one back, so the folder holds the whole
// old save or the whole new one, never a new catalog beside the old station.
void ReplaceSaveFiles(const SaveBundle& bundle) {
    struct Slot {
        std::string target, staged, aside;
        const SaveBundle::Entry* entry = nullptr;
        bool existed = false;
        bool movedAside = false;  // set before the move is tried: it may fail after the rename
    };
    std::vector<Slot> slots;
    for (const std::string& name : SaveBundle::FileNames()) {
        std::string target = SaveSystem::FilePath("/" + name);
        slots.push_back({target, target + ".import", target + ".replaced", bundle.Find(name),
                         platform::File::Exists(target)});
    }
    try {
        // What an earlier import killed half-way left is not ours to put back.
        for (const Slot& s : slots) platform::File::Delete(s.aside);
        for (const Slot& s : slots)
            if (s.entry) platform::File::WriteAllBytesAtomic(s.staged, s.entry->bytes);
        for (Slot& s : slots) {
            if (s.existed) {
                s.movedAside = true;
                platform::File::Move(s.target, s.aside);
            }
            if (s.entry) platform::File::Move(s.staged, s.target);
        }
    } catch (...) {
        for (const Slot& s : slots) {
            try {
                if (s.movedAside && platform::File::Exists(s.aside))
                    platform::File::Move(s.aside, s.target);
                else if (!s.existed)
                    platform::File::Delete(s.target);
                platform::File::Delete(s.staged);
            } catch (const std::exception& e) {
                platform::Debug::LogError(fmt::format("The import could not put {} back: {}", s.target, e.what()));
            }
        }
        throw;
    }
    for (const Slot& s : slots) {
        try {
            platform::File::Delete(s.aside);
        } catch (const std::exception& e) {
            // The new save is whole; the old file is only left over (and in backups/).
            platform::Debug::LogWarning(e.what());
        }
    }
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
        if (SaveBundle::FromDataFolder() && !SaveBackups::Take())
            throw std::runtime_error("the current save could not be backed up first");
        ReplaceSaveFiles(bundle);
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
