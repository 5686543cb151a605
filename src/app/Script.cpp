#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "app/ParseNumber.h"

namespace app {

namespace {

struct Shape {
    size_t args;
    const char* usage;
};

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

bool IsNumber(const std::string& s, bool whole) {
    if (whole) {
        long long v = 0;
        return ParseNumber(s, v) && v >= 0;
    }
    double v = 0;
    return ParseNumber(s, v) && std::isfinite(v) && v >= 0;
}

std::optional<std::string> CheckArgs(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.verb == "wait" && !IsNumber(a[0], false)) return "wait needs seconds";
    if (c.verb == "frames" && !IsNumber(a[0], true)) return "frames needs a whole number";
    if (c.verb == "tap" && !(IsNumber(a[0], false) && IsNumber(a[1], false)))
        return "tap needs two coordinates";
    if (c.verb == "drag") {
        for (int i = 0; i < 4; ++i)
            if (!IsNumber(a[i], false)) return "drag needs four coordinates";
        if (!IsNumber(a[4], true) || a[4] == "0") return "drag needs at least one frame";
    }
    if (c.verb == "pinch") {
        if (a[0] != "in" && a[0] != "out") return "pinch goes in or out";
        if (!IsNumber(a[1], true) || a[1] == "0") return "pinch needs at least one frame";
    }
    if (c.verb == "key" && a[0] != "back" && a[0] != "escape") return "the keys are back and escape";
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
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        ScriptCommand cmd;
        cmd.line = lineNo;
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
            if (start != std::string::npos) cmd.args.push_back(rest.substr(start, end - start + 1));
        } else {
            for (std::string w; words >> w;) cmd.args.push_back(w);
        }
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
