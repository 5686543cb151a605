/*
 * Takes, lists and thins out the backup files. BeforeWrite limits how often Take runs through
 * lastBackup, which lives in memory only; Take bundles the data folder's save files, writes the
 * bundle and then prunes. A backup's time is read from its file name rather than from the file
 * system, so List, and with it NewestReadable and Prune, passes over files named otherwise.
 */
#include "persistence/SaveBackups.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "persistence/SaveBundle.h"
#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/util/Culture.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kSuffix = ".farholm";
constexpr const char* kStampFormat = "yyyyMMdd-HHmmss";

std::optional<platform::DateTime> lastBackup;

// The time in "save-20240501-093015.farholm" or "save-20240501-093015-2.farholm".
std::optional<platform::DateTime> TakenAt(const std::string& name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    // The prefix has matched, so substr cannot throw; a short name gives a short stamp, which the
    // size test refuses. Whatever stands between stamp and suffix, such as the counter "-2", is
    // not looked at.
    std::string stamp = name.substr(kPrefix.size(), 15);
    if (stamp.size() != 15 || stamp[8] != '-') return std::nullopt;
    int parts[6];
    // Start and length of each number in the stamp: in "20240501-093015" the pair {9, 2} reads the
    // hour "09", just past the dash at 8.
    const int offsets[6][2] = {{0, 4}, {4, 2}, {6, 2}, {9, 2}, {11, 2}, {13, 2}};
    for (int i = 0; i < 6; ++i) {
        parts[i] = 0;
        for (int k = 0; k < offsets[i][1]; ++k) {
            char c = stamp[static_cast<size_t>(offsets[i][0] + k)];
            if (c < '0' || c > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    // The month is tested before DaysInMonth is asked about it. 20230229 is refused, since that
    // February has 28 days.
    if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > platform::DateTime::DaysInMonth(parts[0], parts[1]) || parts[3] > 23 || parts[4] > 59 ||
        parts[5] > 59)
        return std::nullopt;
    return platform::DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                              platform::DateTimeKind::Local);
}

}  // namespace

std::string SaveBackups::Folder() { return SaveSystem::FilePath("/backups"); }

void SaveBackups::ResetSession() { lastBackup.reset(); }

void SaveBackups::BeforeWrite() {
    platform::DateTime now = platform::Clock::Now();
    // A clock set back makes now earlier than lastBackup; a backup is then taken instead of
    // waiting for the clock to catch up.
    if (lastBackup && now >= *lastBackup && now - *lastBackup < platform::TimeSpan::FromHours(1)) return;
    // Only a success is remembered, so after a failure, or with no station file yet, the next
    // write tries again.
    if (Take()) lastBackup = now;
}

std::optional<std::string> SaveBackups::Take() {
    try {
        std::optional<SaveBundle> bundle = SaveBundle::FromDataFolder();
        if (!bundle) return std::nullopt;
        platform::DateTime now = platform::Clock::Now();
        std::string folder = Folder();
        std::filesystem::create_directories(folder);
        std::string stem = fmt::format("{}/{}{}", folder, kPrefix,
                                       now.ToString(kStampFormat, platform::Culture::Invariant()));
        std::string path = stem + std::string(kSuffix);
        // A second backup within the same second gets "-2", a third "-3", so no earlier one is
        // overwritten.
        for (int n = 2; platform::File::Exists(path); ++n) path = fmt::format("{}-{}{}", stem, n, kSuffix);
        platform::File::WriteAllBytesAtomic(path, bundle->Encode());
        Prune(now);
        return path;
    } catch (const std::exception& e) {
        platform::Debug::LogError(fmt::format("Backing up the save failed: {}", e.what()));
        return std::nullopt;
    }
}

std::vector<SaveBackups::Backup> SaveBackups::List() {
    std::vector<Backup> backups;
    std::error_code error;
    // With the error code passed, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        std::string name = entry.path().filename().string();
        if (auto taken = TakenAt(name); taken && entry.is_regular_file(error))
            backups.push_back({entry.path().string(), *taken});
    }
    // Names of one second sort by their counter, which is the order they were taken in.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        if (a.taken != b.taken) return a.taken > b.taken;
        // Length goes first because text order would put "-9" above "-10"; the folder is the same
        // for all, so the longer path has the longer counter.
        if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();
        return a.path > b.path;
    });
    return backups;
}

std::optional<SaveBackups::Backup> SaveBackups::NewestReadable() {
    for (const Backup& backup : List()) {
        try {
            SaveBundle bundle = SaveBundle::Decode(platform::File::ReadAllBytes(backup.path));
            if (auto problem = bundle.Problem()) {
                platform::Debug::Log(
                    fmt::format("The backup {} cannot be restored: {}", backup.path, *problem));
                continue;
            }
            return backup;
        } catch (const std::exception& e) {
            platform::Debug::Log(fmt::format("The backup {} cannot be read: {}", backup.path, e.what()));
        }
    }
    return std::nullopt;
}

void SaveBackups::Prune(platform::DateTime now) {
    std::vector<Backup> backups = List();
    std::set<int64_t> daysKept;
    // Today counts as one of the days: with kDaysKept at 7 and now on 10 May, the first day is 4
    // May.
    const platform::DateTime firstDay = now.Date().AddDays(-(kDaysKept - 1));
    for (size_t i = 0; i < backups.size(); ++i) {
        const Backup& b = backups[i];
        bool keep = i < kKeepNewest;
        platform::DateTime day = b.taken.Date();
        // The list is newest first, so the first insert for a day is that day's newest. The newest
        // five claim their days too: of six backups taken today, the sixth finds the day claimed
        // and is deleted.
        if (day >= firstDay && day <= now && daysKept.insert(day.Ticks()).second) keep = true;
        if (keep) continue;
        // Each deletion has its own try, so one file that cannot be removed does not keep the
        // others.
        try {
            platform::File::Delete(b.path);
        } catch (const std::exception& e) {
            platform::Debug::Log(e.what());
        }
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
