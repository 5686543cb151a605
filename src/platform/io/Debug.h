#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The debug log: every line goes to "log.txt" in the data folder (with the local time in front), to
// standard error in headless runs, and into a short in-memory ring that tests read. A line repeated
// at once is written to the file and standard error a single time, followed by a count; the file is
// rotated to "log.txt.1" when it would pass kMaxLogBytes. Logging never throws.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);  // recorded as "Warning: <message>"
    static void LogError(std::string_view message);    // recorded as "Error: <message>"

    // The most recent lines, oldest first, without the time.
    static std::vector<std::string> RecentLines();
    static void ClearForTesting();

    static constexpr size_t kRecentCapacity = 256;
    static constexpr uint64_t kMaxLogBytes = 1 << 20;
    // While one line keeps repeating, a count is written after this many repeats.
    static constexpr uint64_t kRepeatNote = 3600;
};

}  // namespace platform
