/*
 * Turns the command line's words into an Options record, or into a message saying why they were
 * refused. ParseOptions goes through the words once from left to right: flags act at once, other
 * options take the next word as their value and check it against Limits or, for a timestamp,
 * against the calendar. The first error ends the parse, and fields set before it keep their new
 * values. What depends on two options together is checked after the loop, so their order does not
 * matter.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include "app/Limits.h"
#include "app/ParseNumber.h"

namespace app {

namespace {

// "YYYY-MM-DD HH:MM:SS" read into a local time; the error names the first part the calendar or the
// clock does not have.
std::optional<std::string> ReadTimestamp(const std::string& s, platform::DateTime& out) {
    const std::string shape = "--now needs \"YYYY-MM-DD HH:MM:SS\", not \"" + s + "\"";
    // The exact length comes first because everything below reads fixed positions.
    if (s.size() != 19) return shape;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool ok = (i == 4 || i == 7)     ? c == '-'
                        : i == 10              ? c == ' '
                        : (i == 13 || i == 16) ? c == ':'
                                               : (c >= '0' && c <= '9');
        if (!ok) return shape;
    }
    // The result of ParseNumber can be ignored, since the shape check leaves only digits here and
    // four of them fit an int. In "2024-05-01 09:00:00" field(5, 2) reads "05".
    auto field = [&](size_t at, size_t length) {
        int value = 0;
        ParseNumber(s.substr(at, length), value);  // digits only, checked above
        return value;
    };
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    auto bad = [&](const char* part, int value, int low, int high) {
        return fmt::format("--now \"{}\": the {} {} is not {} to {}", s, part, value, low, high);
    };
    // Four digits cannot exceed 9999 or be negative, so only year 0 needs refusing.
    if (year < 1) return bad("year", year, 1, 9999);
    if (month < 1 || month > 12) return bad("month", month, 1, 12);
    // Year and month must have passed their checks before the month's length is asked for. For
    // 2023-02-29 it is 28, so the message says the day 29 is not 1 to 28.
    const int days = platform::DateTime::DaysInMonth(year, month);
    if (day < 1 || day > days) return bad("day", day, 1, days);
    if (hour > 23) return bad("hour", hour, 0, 23);
    if (minute > 59) return bad("minute", minute, 0, 59);
    if (second > 59) return bad("second", second, 0, 59);
    // Written only once every part has passed, so a refused timestamp leaves the caller's value
    // alone.
    out = platform::DateTime(year, month, day, hour, minute, second, platform::DateTimeKind::Local);
    return std::nullopt;
}

}  // namespace

// An empty result means success. The program's own name must not be in the list, or it would be
// refused as an unknown option.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            out.headless = true;
            continue;
        }
        // Help does not end the parse: a bad option after it still returns an error, with showHelp
        // already set.
        if (a == "--help" || a == "-h") {
            out.showHelp = true;
            continue;
        }
        // Each name here needs a branch below, otherwise its value would be swallowed without
        // effect. Testing this before the value lets a misspelt last option be reported as
        // unknown, not as lacking a value.
        const bool known = a == "--data-dir" || a == "--seed" || a == "--now" || a == "--dt" || a == "--run" ||
                           a == "--script" || a == "--size";
        if (!known) return "unknown option '" + a + "'";
        if (i + 1 >= args.size()) return a + " needs a value";
        // The next word is taken whatever it looks like: "--data-dir --headless" names a folder
        // "--headless" and does not switch headless on.
        const std::string& v = args[++i];
        // The value as written, for the message that refuses it.
        const std::string given = ", not '" + v + "'";
        if (a == "--data-dir") {
            if (v.empty()) return "--data-dir needs a folder";
            out.dataDir = v;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            // ~0ULL has every bit set, which makes it the largest value the type holds.
            if (!ParseNumber(v, s)) return fmt::format("--seed needs a whole number from 0 to {}{}", ~0ULL, given);
            out.seed = s;
        } else if (a == "--now") {
            platform::DateTime now;
            if (auto error = ReadTimestamp(v, now)) return error;
            out.now = now;
        } else if (a == "--dt") {
            double dt = 0;
            if (!ParseInRange(v, Limits::kMinFrameTime, Limits::kMaxFrameTime, dt))
                return fmt::format("--dt needs seconds from {} to {}{}", Limits::kMinFrameTime,
                                   Limits::kMaxFrameTime, given);
            out.dt = dt;
        } else if (a == "--run") {
            double s = 0;
            if (!ParseInRange(v, 0.0, Limits::kMaxSeconds, s))
                return fmt::format("--run needs seconds from 0 to {}{}", Limits::kMaxSeconds, given);
            out.runSeconds = s;
        } else if (a == "--script") {
            if (v.empty()) return "--script needs a file";
            out.scriptPath = v;
        } else if (a == "--size") {
            int w = 0, h = 0;
            const size_t x = v.find('x');
            // The test for a missing x has to come first. npos + 1 wraps to 0, so both halves
            // would be the whole text and a plain "800" could pass as 800 by 800.
            if (x == std::string::npos ||
                !ParseInRange(v.substr(0, x), Limits::kMinScreen, Limits::kMaxScreen, w) ||
                !ParseInRange(v.substr(x + 1), Limits::kMinScreen, Limits::kMaxScreen, h))
                return fmt::format("--size needs WIDTHxHEIGHT, each from {} to {}{}", Limits::kMinScreen,
                                   Limits::kMaxScreen, given);
            // Set together after both halves pass, so a refused size never changes just one of
            // them.
            out.width = w;
            out.height = h;
        }
    }
    // The simulated clock stops at the calendar's end; a run that would pass it is refused up front.
    if (out.now && out.runSeconds &&
        *out.runSeconds > (platform::DateTime::MaxValue - *out.now).TotalSeconds())
        return fmt::format("--run {} from --now \"{}\" would pass the end of the calendar", *out.runSeconds,
                           out.now->ToString("yyyy-MM-dd HH:mm:ss"));
    // With only one of --now and --run given, the calendar check above is skipped.
    return std::nullopt;
}

// The limits and defaults in this text are typed by hand, while the error messages take theirs
// from Limits, so a changed bound must be changed here too.
const char* Usage() {
    return "usage: farholm [--headless] [--data-dir DIR] [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
           "               [--dt SECONDS] [--run SECONDS] [--script FILE] [--size WIDTHxHEIGHT]\n"
           "\n"
           "  --headless   run without a window or sound, on a simulated clock\n"
           "  --data-dir   keep the save files in DIR instead of the usual data folder\n"
           "  --seed       seed the random numbers, so a run can be repeated\n"
           "  --now        start the simulated clock at this local time\n"
           "  --dt         simulated frame time (default 1/60 s, from 0.001 to 1)\n"
           "  --run        continue from the welcome scene, play this many game seconds (at most a year\n"
           "               and a day), then quit\n"
           "  --script     play an automation script (one command a line)\n"
           "  --size       window or headless screen size (default 1280x720)\n";
}

}  // namespace app
