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
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses the whole script up front, so a typo on line 40 fails before 39 lines have played.
// Blank lines and lines starting with '#' are skipped.
std::vector<ScriptCommand> ParseScript(const std::string& text, std::optional<ScriptError>& error);

}  // namespace app
