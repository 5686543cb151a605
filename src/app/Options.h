#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"

namespace app {

// What the command line asks for.
struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the platform's own data folder
    std::optional<unsigned long long> seed;
    std::optional<platform::DateTime> now;  // local time; none: the real clock
    double dt = 1.0 / 60.0;                 // simulated frame time in headless runs
    std::optional<double> runSeconds;  // play this long after the welcome scene, then quit
    std::string scriptPath;
    int width = 1280;
    int height = 720;
    bool showHelp = false;
};

// Parses argv. Returns an error message naming the bad option and its value, nothing when all is well.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);

const char* Usage();

}  // namespace app
