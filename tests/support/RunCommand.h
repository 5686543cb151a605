#pragma once

#include <string>

namespace testsupport {

struct CommandRun {
    int exitCode = -1;  // -1 when it could not be started or did not end normally
    std::string output;  // what it wrote to its output (and to its errors, when the command sends them there)
};

// Runs a shell command to its end, collecting its output.
CommandRun RunCommand(const std::string& command);

// Runs the game's binary with `args` (shell words) as a player's shell would, its errors collected
// with its output.
CommandRun RunGame(const std::string& args);

}  // namespace testsupport
