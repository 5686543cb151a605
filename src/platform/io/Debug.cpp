#include "platform/io/Debug.h"

#include <fmt/format.h>
#include <sys/stat.h>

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
    // The last line written to the file and how often it came again since, unwritten.
    std::string last;
    std::string lastPath;
    uint64_t repeats = 0;

    // At exit the clock may already be gone, so the last count goes out without a time.
    ~State() { FlushRepeats(false); }

    void FlushRepeats(bool stamped = true) {
        if (repeats == 0) return;
        std::string note =
            fmt::format("(the line above came {} more time{})", repeats, repeats == 1 ? "" : "s");
        repeats = 0;
        Emit(lastPath, stamped ? Stamp() : std::string(), note);
    }

    static std::string Stamp() {
        try {
            return Clock::Now().ToString("yyyy-MM-dd HH:mm:ss", Culture::Invariant());
        } catch (...) {
            // A clock at the end of the calendar must not stop the message from being written.
            return {};
        }
    }

    // Appends one line, first moving a file that would grow past the cap to "log.txt.1" (replacing the
    // copy before it), so the log never holds more than twice the cap.
    static void Emit(const std::string& path, const std::string& stamp, const std::string& line) {
        if (Application::isHeadless) std::fprintf(stderr, "%s\n", line.c_str());
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 &&
            static_cast<uint64_t>(st.st_size) + stamp.size() + line.size() + 2 > Debug::kMaxLogBytes)
            std::rename(path.c_str(), (path + ".1").c_str());
        if (std::FILE* f = std::fopen(path.c_str(), "a")) {
            std::fprintf(f, "%s %s\n", stamp.c_str(), line.c_str());
            std::fclose(f);
        }
    }
};

State& S() {
    static State s;
    return s;
}

void Write(std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);

    State& s = S();
    std::lock_guard lock(s.mutex);
    s.recent.push_back(line);
    if (s.recent.size() > Debug::kRecentCapacity) s.recent.pop_front();

    std::string path = Application::persistentDataPath() + "/log.txt";
    // A line that fails every frame is written once; a count follows when something else is said, and
    // every kRepeatNote repeats while it goes on.
    if (line == s.last && path == s.lastPath) {
        if (++s.repeats >= Debug::kRepeatNote) s.FlushRepeats();
        return;
    }
    s.FlushRepeats();
    s.last = line;
    s.lastPath = path;
    State::Emit(path, State::Stamp(), line);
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
    S().last.clear();
    S().repeats = 0;
}

}  // namespace platform
