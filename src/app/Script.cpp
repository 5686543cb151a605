/*
 * Turns script text into commands that are ready to run, or into the first error with its line
 * number. ParseScript splits each line into a verb and arguments, checks their number against the
 * table in Verbs, and lets CheckArgs convert the numbers and check the fixed words. The result is
 * all or nothing: one bad line gives an empty list, so Session::Execute can use the arguments
 * without checking them again.
 */
#include "app/Script.h"

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "app/Limits.h"
#include "app/ParseNumber.h"

namespace app {

namespace {

// The exact number of arguments a verb takes, and the text shown after "expected:" when the count
// is wrong.
struct Shape {
    size_t args;
    const char* usage;
};

// A new verb needs an entry here and a branch in Session::Execute, where an unhandled verb passes
// silently. It also needs a place in ParseScript's list if its argument may hold blanks, and a
// check in CheckArgs if it takes numbers.
const std::map<std::string, Shape>& Verbs() {
    static const std::map<std::string, Shape> verbs = {
        {"wait", {1, "wait SECONDS"}},
        {"frames", {1, "frames N"}},
        {"click", {1, "click PATH"}},
        {"tap", {2, "tap X Y"}},
        {"drag", {5, "drag X1 Y1 X2 Y2 FRAMES"}},
        {"pinch", {2, "pinch in|out FRAMES"}},
        {"key", {1, "key back|escape"}},
        {"dump", {1, "dump FILE"}},
        {"screenshot", {1, "screenshot FILE"}},
        {"export", {1, "export FOLDER"}},
        {"import", {1, "import FILE"}},
        {"type", {1, "type TEXT"}},
        {"quit", {0, "quit"}},
    };
    return verbs;
}

// Each check reads its numbers into the command or says what the line needed, naming the value it got.
std::optional<std::string> ReadSeconds(const std::string& text, ScriptCommand& c) {
    if (ParseInRange(text, 0.0, Limits::kMaxSeconds, c.seconds)) return std::nullopt;
    return fmt::format("{} needs seconds from 0 to {}, not '{}'", c.verb, Limits::kMaxSeconds, text);
}

// The lower bound is 0 for "frames", where nothing to play is fine, and 1 for "drag" and "pinch",
// whose steps are divided by this count.
std::optional<std::string> ReadFrames(const std::string& text, long long least, ScriptCommand& c) {
    if (ParseInRange(text, least, Limits::kMaxFrames, c.frames)) return std::nullopt;
    return fmt::format("{} needs a whole number of frames from {} to {}, not '{}'", c.verb, least,
                       Limits::kMaxFrames, text);
}

// Reads the first `count` arguments in order; the caller has made sure there are that many. For
// "drag" these are the first four, and the fifth is the frame count.
std::optional<std::string> ReadCoordinates(size_t count, ScriptCommand& c) {
    for (size_t i = 0; i < count; ++i) {
        float v = 0;
        if (!ParseInRange(c.args[i], 0.0f, static_cast<float>(Limits::kMaxScreen), v))
            return fmt::format("{} needs pixel coordinates from 0 to {}, not '{}'", c.verb, Limits::kMaxScreen,
                               c.args[i]);
        c.coordinates.push_back(v);
    }
    return std::nullopt;
}

// Runs after the argument count has been checked, since it indexes them directly. The words for
// "pinch" and "key" are checked here because Execute treats anything but "out" as in and anything
// but "back" as escape.
std::optional<std::string> CheckArgs(ScriptCommand& c) {
    const auto& a = c.args;
    if (c.verb == "wait") return ReadSeconds(a[0], c);
    if (c.verb == "frames") return ReadFrames(a[0], 0, c);
    if (c.verb == "tap") return ReadCoordinates(2, c);
    if (c.verb == "drag") {
        if (auto bad = ReadCoordinates(4, c)) return bad;
        return ReadFrames(a[4], 1, c);
    }
    if (c.verb == "pinch") {
        if (a[0] != "in" && a[0] != "out") return "pinch goes in or out, not '" + a[0] + "'";
        return ReadFrames(a[1], 1, c);
    }
    if (c.verb == "key" && a[0] != "back" && a[0] != "escape")
        return "the keys are back and escape, not '" + a[0] + "'";
    return std::nullopt;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, std::optional<ScriptError>& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline stops at '\n' only, so a file with Windows line ends would otherwise leave '\r'
        // at the end of a file name or an object path.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        ScriptCommand cmd;
        cmd.line = lineNo;
        // A blank line yields no word, and a comment may be indented because its first word is
        // tested. Both still count in lineNo, so messages match the editor's numbering.
        if (!(words >> cmd.verb) || cmd.verb[0] == '#') continue;
        auto it = Verbs().find(cmd.verb);
        if (it == Verbs().end()) {
            error = ScriptError{lineNo, "unknown command '" + cmd.verb + "'"};
            return {};
        }
        if (cmd.verb == "click" || cmd.verb == "dump" || cmd.verb == "screenshot" || cmd.verb == "export" ||
            cmd.verb == "import" || cmd.verb == "type") {
            // The rest of the line is one argument: object names and file names may hold blanks.
            std::string rest;
            std::getline(words, rest);
            size_t start = rest.find_first_not_of(" \t");
            size_t end = rest.find_last_not_of(" \t");
            // Outer blanks go and inner ones stay: "click  Menu/Start Game " gives "Menu/Start
            // Game". With nothing but blanks no argument is added, and the count check below
            // reports it.
            if (start != std::string::npos) cmd.args.push_back(rest.substr(start, end - start + 1));
        } else {
            for (std::string w; words >> w;) cmd.args.push_back(w);
        }
        // Too many words fail as well as too few: "tap 10" and "tap 10 20 30" both answer
        // "expected: tap X Y".
        if (cmd.args.size() != it->second.args) {
            error = ScriptError{lineNo, std::string("expected: ") + it->second.usage};
            return {};
        }
        if (auto bad = CheckArgs(cmd)) {
            error = ScriptError{lineNo, *bad};
            return {};
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace app
