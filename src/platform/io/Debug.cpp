#include "platform/io/Debug.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/clock/Clock.h"
#include "platform/io/Application.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    std::deque<std::string> recent;
};

State& S() {
    static State s;
    return s;
}

void Write(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);

    std::string stamp;
    try {
        stamp = Clock::Now().ToString("yyyy-MM-dd HH:mm:ss", Culture::Invariant());
    } catch (...) {
        // A clock at the end of the calendar must not stop the message from being written.
    }

    State& s = S();
    std::lock_guard lock(s.mutex);
    s.recent.push_back(line);
    if (s.recent.size() > Debug::kRecentCapacity) s.recent.pop_front();

    if (Application::isHeadless) std::fprintf(stderr, "%s\n", line.c_str());
    std::string path = Application::persistentDataPath() + "/log.txt";
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s %s\n", stamp.c_str(), line.c_str());
        std::fclose(f);
    }
}

}  // namespace

void Debug::Log(std::string_view message) { Write("", message); }
void Debug::LogWarning(std::string_view message) { Write("Warning: ", message); }
void Debug::LogError(std::string_view message) { Write("Error: ", message); }

std::vector<std::string> Debug::RecentLines() {
    std::lock_guard lock(S().mutex);
    return {S().recent.begin(), S().recent.end()};
}

void Debug::ClearForTesting() {
    std::lock_guard lock(S().mutex);
    S().recent.clear();
}

}  // namespace platform
