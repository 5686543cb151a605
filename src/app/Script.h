#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of an automation script: the verb and its arguments, with the line number for messages.
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    // The line's numbers, read into their types and checked against their ranges when the script is
    // parsed, so carrying a line out never meets a number it cannot use.
    double seconds = 0;                // wait
    long long frames = 0;              // frames, drag, pinch
    std::vector<float> coordinates;    // tap: X Y; drag: X1 Y1 X2 Y2 (pixels)
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses the whole script up front, so a typo on line 40 fails before 39 lines have played.
// Blank lines and lines starting with '#' are skipped.
std::vector<ScriptCommand> ParseScript(const std::string& text, std::optional<ScriptError>& error);

}  // namespace app
