#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The debug log: every line goes to "log.txt" in the data folder (with the local time in front), to
// standard error in headless runs, and into a short in-memory ring that tests read. Logging never throws.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);  // recorded as "Warning: <message>"
    static void LogError(std::string_view message);    // recorded as "Error: <message>"

    // The most recent lines, oldest first, without the time.
    static std::vector<std::string> RecentLines();
    static void ClearForTesting();

    static constexpr size_t kRecentCapacity = 256;
};

}  // namespace platform
