#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace interop {

struct PeerRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the peer under mono with the given arguments; its output is captured in files of workDir.
PeerRun RunPeer(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// Plays the game headless on the data folder `data` from the morning of 2026-03-01 with `options` (its
// seed, --run or --script); the test fails, with the game's output, when the game does not end well.
void PlayGame(const std::filesystem::path& data, const std::string& options);

// A state dump (or any JSON file) the game wrote.
nlohmann::json LoadJson(const std::filesystem::path& file);

// The peer's "dump" of a file: {"libraries": [...], "root": ...}. Throws std::runtime_error with the
// peer's own message when it cannot read the file.
nlohmann::json PeerDump(const std::filesystem::path& file, const std::filesystem::path& workDir);

// The names the peer's "write" accepts.
std::vector<std::string> PeerCases(const std::filesystem::path& workDir);

// A readable account of where two dumps differ, empty when they agree: at most a few entries of
// the JSON patch that turns `expected` into `actual`, each with both values.
std::string DescribeDifference(const nlohmann::json& expected, const nlohmann::json& actual);

}  // namespace interop
