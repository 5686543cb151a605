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

// Runs the game headless with `options` (its own output and errors go to `out`); exitCode is its exit
// status, or -1 when it could not be started or did not end normally.
PeerRun RunGame(const std::string& options);

// The peer's "dump" of a file: {"libraries": [...], "root": ...}. Throws std::runtime_error with the
// peer's own message when it cannot read the file.
nlohmann::json PeerDump(const std::filesystem::path& file, const std::filesystem::path& workDir);

// The names the peer's "write" accepts.
std::vector<std::string> PeerCases(const std::filesystem::path& workDir);

// A readable account of where two dumps differ, empty when they agree: at most a few entries of
// the JSON patch that turns `expected` into `actual`, each with both values.
std::string DescribeDifference(const nlohmann::json& expected, const nlohmann::json& actual);

}  // namespace interop
