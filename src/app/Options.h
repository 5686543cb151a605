#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks for.
struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the platform's own data folder
    std::optional<unsigned long long> seed;
    std::string now;                   // "YYYY-MM-DD HH:MM:SS", local time; empty: the real clock
    float dt = 1.0f / 60.0f;           // simulated frame time in headless runs
    std::optional<double> runSeconds;  // play this long after the welcome scene, then quit
    std::string scriptPath;
    int width = 1280;
    int height = 720;
    bool showHelp = false;
};

// Parses argv. Returns an error message for a bad option, nothing when all is well.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);

const char* Usage();

}  // namespace app
