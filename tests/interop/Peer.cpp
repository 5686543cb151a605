/*
 * Runs the peer program under mono and turns its output into values the tests can compare. RunPeer
 * builds a shell command, sends both streams to files and reads them back; PeerDump and PeerCases
 * build on it and throw when the exit code is not 0. The remaining functions play the game, load
 * its JSON and describe how two dumps differ.
 */
#include "Peer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/RunCommand.h"

namespace interop {
namespace {

// Single quotes keep the shell from interpreting anything inside. An embedded quote closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

PeerRun RunPeer(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    // The names are fixed, so each run overwrites the last one's output, and runs at the same time
    // need different folders.
    auto outFile = workDir / "peer.out";
    auto errFile = workDir / "peer.err";
    std::string command = Quote(FARHOLM_MONO) + " " + Quote(FARHOLM_PEER_EXE);
    for (const auto& a : args) command += " " + Quote(a);
    command += " >" + Quote(outFile.string()) + " 2>" + Quote(errFile.string());
    int status = std::system(command.c_str());
    PeerRun run;
    // The status is decoded only if the shell was started and exited normally; otherwise the code
    // is -1, which callers treat as failure.
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    return run;
}

nlohmann::json PeerDump(const std::filesystem::path& file, const std::filesystem::path& workDir) {
    PeerRun run = RunPeer({"dump", file.string()}, workDir);
    if (run.exitCode != 0) throw std::runtime_error("peer cannot read " + file.string() + ": " + run.err);
    return nlohmann::json::parse(run.out);
}

std::vector<std::string> PeerCases(const std::filesystem::path& workDir) {
    PeerRun run = RunPeer({"cases"}, workDir);
    if (run.exitCode != 0) throw std::runtime_error("peer cannot list its cases: " + run.err);
    std::vector<std::string> names;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

std::string DescribeDifference(const nlohmann::json& expected, const nlohmann::json& actual) {
    if (expected == actual) return {};
    std::string text;
    int shown = 0;
    for (const auto& op : nlohmann::json::diff(expected, actual)) {
        // Five entries are printed; a sixth only adds the dots and ends the loop.
        if (++shown > 5) {
            text += "  ...\n";
            break;
        }
        std::string path = op.at("path").get<std::string>();
        nlohmann::json::json_pointer pointer(path);
        std::string before = expected.contains(pointer) ? expected.at(pointer).dump() : "(none)";
        std::string after = actual.contains(pointer) ? actual.at(pointer).dump() : "(none)";
        if (before.size() > 160) before = before.substr(0, 160) + "...";
        if (after.size() > 160) after = after.substr(0, 160) + "...";
        text += "  " + path + ": " + before + " -> " + after + "\n";
    }
    return text;
}

void PlayGame(const std::filesystem::path& data, const std::string& options) {
    const testsupport::CommandRun run = testsupport::RunGame(
        "--headless --now \"2026-03-01 08:00:00\" --data-dir " + data.string() + " " + options);
    // ASSERT_EQ returns from this function only, so the caller carries on after a failure.
    ASSERT_EQ(run.exitCode, 0) << run.output;
}

nlohmann::json LoadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace interop
