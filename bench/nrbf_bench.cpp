// Saving and loading the station file of a late game: seven modules with their components, forty
// ships, two hundred guests, a hundred and three finished expeditions and the twelve research topics.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/records/SaveRecordMaps.h"
#include "platform/serial/nrbf/Graph.h"
#include "support/RegressionSaves.h"

using namespace com::Kelmora::Farholm::Scripts;

namespace {

// The late game of tests/saves, as the runtime wrote it and the regression tests check it.
Saves::SaveData LateGame() { return testsupport::LateGameSave(); }

void BM_SaveLateGame(benchmark::State& state) {
    Saves::SaveData d = LateGame();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        Saves::WriteSaveData(out, d);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SaveLateGame);

void BM_LoadLateGame(benchmark::State& state) {
    std::vector<uint8_t> bytes = Saves::WriteSaveData(LateGame());
    for (auto _ : state) {
        Saves::SaveData d = Saves::ReadSaveData(bytes);
        benchmark::DoNotOptimize(&d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadLateGame);

// The decoding half of a load alone, without filling the records: as a load decodes, straight from the
// caller's bytes.
void BM_ParseLateGame(benchmark::State& state) {
    std::vector<uint8_t> bytes = Saves::WriteSaveData(LateGame());
    for (auto _ : state) {
        auto graph = platform::nrbf::Graph::ParseView(bytes);
        benchmark::DoNotOptimize(&graph);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseLateGame);

}  // namespace

#if defined(FARHOLM_MONO) && defined(FARHOLM_PEER_EXE)
namespace {

struct PeerTimes {
    double saveMicros = 0, loadMicros = 0;
};

constexpr int kPeerRounds = 100;

// The runtime's own serialiser on the very graph above, timed by the peer itself (so mono's start-up
// is not counted): asked afresh each time, so every repetition of the benchmark is a sample of its own.
std::optional<PeerTimes> PeerOnLateGame() {
    std::optional<PeerTimes> times;
    const std::filesystem::path file = testsupport::RegressionSave("late-game.station.kmv");
    std::string cmd = std::string(FARHOLM_MONO) + " " + FARHOLM_PEER_EXE + " bench " +
                      std::to_string(kPeerRounds) + " " + file.string();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return times;
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    bool ok = pclose(pipe) == 0;
    auto json = nlohmann::json::parse(out, nullptr, false);
    if (ok && json.is_object() && json.contains("serialize_us") && json.contains("deserialize_us"))
        times = PeerTimes{json["serialize_us"].get<double>(), json["deserialize_us"].get<double>()};
    return times;
}

// Our own save or load of the same graph, the same number of rounds, right after the peer's: the ratio
// of the two comes from one run on one machine in one state.
double OursMicros(bool save) {
    Saves::SaveData d = LateGame();
    std::vector<uint8_t> bytes = Saves::WriteSaveData(d);
    std::chrono::steady_clock::time_point start;
    // A tenth of the rounds first, uncounted, as the peer warms its own code up before timing it.
    for (int i = -kPeerRounds / 10; i < kPeerRounds; ++i) {
        if (i == 0) start = std::chrono::steady_clock::now();
        if (save) {
            Saves::WriteSaveData(bytes, d);
            benchmark::DoNotOptimize(bytes.data());
        } else {
            Saves::SaveData back = Saves::ReadSaveData(bytes);
            benchmark::DoNotOptimize(&back);
        }
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           kPeerRounds;
}

void BM_PeerLateGame(benchmark::State& state, bool save) {
    std::optional<PeerTimes> peer = PeerOnLateGame();
    if (!peer) {
        state.SkipWithError("the peer did not run");
        return;
    }
    double micros = save ? peer->saveMicros : peer->loadMicros;
    double ours = OursMicros(save);
    for (auto _ : state) state.SetIterationTime(micros * 1e-6);
    state.counters["ours_us"] = ours;
    state.counters["peer_over_ours"] = micros / ours;
}
BENCHMARK_CAPTURE(BM_PeerLateGame, Save, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PeerLateGame, Load, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
