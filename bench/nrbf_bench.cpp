// Saving and loading the station file of a late game: seven modules with their components, forty
// ships, two hundred guests, a hundred finished expeditions and every research topic.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "persistence/records/SaveRecordMaps.h"
#include "platform/serial/nrbf/Graph.h"

using namespace com::Kelmora::Farholm::Scripts;
using platform::DateTime;
using platform::DateTimeKind;

namespace {

DateTime At(int minutes) { return DateTime(2025, 6, 1, 12, 0, 0, DateTimeKind::Local).AddMinutes(minutes); }

Saves::SaveData LateGame() {
    Saves::SaveData d;
    d.money = 2'500'000;
    d.crystal = 340;
    for (int i = 0; i < 7; ++i) d.weeklyRewards->emplace_back(i % 6, 100 * (i + 1));
    for (auto* drone : {&d.workerDroneData, &d.miningDroneData, &d.combatDroneData, &d.sentryData}) {
        for (int c = 0; c < 4; ++c) {
            Ships::ShipComponentData part;
            part.shipType = (*drone)->shipType;
            part.componentType = static_cast<Ships::ShipComponentType>(c);
            part.title = "Component " + std::to_string(c);
            part.description = "Improves the drone's work by a few percent per level.";
            part.level = 3 + c;
            part.boxLocation = std::vector<float>{c * 120.0f, -40.0f, 0};
            part.isLocked = false;
            (*drone)->components->push_back(part);
        }
        (*drone)->level = 5;
        (*drone)->isLocked = false;
    }
    for (int r = 0; r < 12; ++r) {
        Research::ResearchItem item;
        item.Title = "Research topic " + std::to_string(r);
        item.Description = "Opens new components and modules for the station.";
        item.Category = r % 3;
        item.Index = r;
        item.IsUnlocked = r < 10;
        if (r == 10) item.unlockTime = At(90);
        item.position = std::vector<float>{r * 100.0f, 50.0f};
        item.unlockTimeInMinutes = 60.0f * (r + 1);
        d.researchItems->push_back(item);
    }

    SpaceStationData s;
    s.mineral = 8000;
    s.gas = 6000;
    s.organic = 3000;
    s.radioactive = 900;
    s.maxResource = 50000;
    for (int m = 0; m < 7; ++m) {
        StationModuleData module(static_cast<StationModuleTypes>(m));
        module.moduleLevel = 8;
        module.isLocked = false;
        module.structuralIntegrity = 90;
        if (m == 3) module.upgradeCompleteTime = At(30);
        for (int c = 0; c < 6; ++c) {
            StationComponents::ModuleComponentData part;
            part.attributeType = static_cast<StationAttribyteTypes>((m * 3 + c) % 19);
            part.moduleType = static_cast<StationModuleTypes>(m);
            part.title = "Module part " + std::to_string(m * 10 + c);
            part.description = "Provides some protection against meteors and hostile attacks.";
            part.level = 4;
            part.assignedWorkers = c % 3;
            part.boxLocation = std::vector<float>{c * 80.0f, 20.0f, 0};
            module.components->push_back(part);
        }
        s.stationModules->push_back(module);
    }
    for (int i = 0; i < 30; ++i) s.storage->push_back({i, 10 + i, 25});
    for (int i = 0; i < 5; ++i) s.buildQueueItems->push_back({i, At(10 * i)});
    s.drydockQueueItem = Plans::BuildQueueData{3, At(45)};
    for (int i = 0; i < 40; ++i) {
        Ships::ShipData ship(static_cast<Ships::ShipType>(4 + i % 4));
        ship.homePos = std::vector<float>{i * 2.0f, 1.0f, -i * 2.0f};
        ship.level = i % 6;
        ship.shipIndex = i;
        ship.isLocked = false;
        if (i % 5 == 0) ship.expeditionId = i;
        if (i % 4 == 3) ship.weapon0Type = i % 3;
        ship.components.reset();
        s.shipList->push_back(ship);
    }
    for (int i = 0; i < 100; ++i) {
        Expeditions::ExpeditionSaveData e;
        e.expeditionId = i % 12;
        e.id = i;
        e.coins = 100 * i;
        e.difficulty = i % 3;
        e.selectedPower = 50;
        e.completeTime = At(-i * 60);
        e.isCompleted = true;
        e.isClaimed = i % 2 == 0;
        e.resources = std::vector<Attributes::Attribute>{};
        for (int r = 0; r < 3; ++r) {
            Attributes::Attribute a(static_cast<AttributeType>(r), 50.0f * (r + 1));
            a.name = r == 0 ? "Mineral" : r == 1 ? "Gas" : "Organic";
            e.resources->push_back(a);
        }
        e.items = std::vector<int32_t>{i % 40, (i + 7) % 40};
        e.countList = std::vector<int32_t>{1, 2};
        s.completedExpeditions->push_back(e);
    }
    for (int i = 0; i < 200; ++i) {
        Personnel::Guest g;
        g.departureTime = At(i);
        g.mood = 2.0f + (i % 20) / 10.0f;
        g.name = "Guest Number" + std::to_string(i);
        g.isMale = i % 2 == 0;
        g.imageIndex = i % 64;
        s.guests->push_back(g);
    }
    Saves::StarSystem system;
    system.spaceStation = std::move(s);
    system.jumpGates = std::vector<JumpGateData>{};
    for (int i = 0; i < 3; ++i)
        system.jumpGates->push_back({std::vector<float>{i * 50.0f, 0, 100}, std::vector<float>{0, 0.7f, 0}});
    d.starSystems->push_back(std::move(system));
    return d;
}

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

// The decoding half of a load alone, without filling the records.
void BM_ParseLateGame(benchmark::State& state) {
    std::vector<uint8_t> bytes = Saves::WriteSaveData(LateGame());
    for (auto _ : state) {
        auto graph = platform::nrbf::Graph::Parse(bytes);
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

// The runtime's own serialiser on the very graph above, timed by the peer itself (so mono's start-up
// is not counted), once per run.
std::optional<PeerTimes> PeerOnLateGame() {
    static std::optional<PeerTimes> cached;
    static bool tried = false;
    if (tried) return cached;
    tried = true;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "farholm-bench-late-game.kmv";
    std::vector<uint8_t> bytes = Saves::WriteSaveData(LateGame());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string cmd = std::string(FARHOLM_MONO) + " " + FARHOLM_PEER_EXE + " bench 100 " + file.string();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return cached;
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    bool ok = pclose(pipe) == 0;
    std::filesystem::remove(file);
    auto json = nlohmann::json::parse(out, nullptr, false);
    if (ok && json.is_object() && json.contains("serialize_us") && json.contains("deserialize_us"))
        cached = PeerTimes{json["serialize_us"].get<double>(), json["deserialize_us"].get<double>()};
    return cached;
}

void BM_PeerLateGame(benchmark::State& state, bool save) {
    std::optional<PeerTimes> peer = PeerOnLateGame();
    if (!peer) {
        state.SkipWithError("the peer did not run");
        return;
    }
    double micros = save ? peer->saveMicros : peer->loadMicros;
    for (auto _ : state) state.SetIterationTime(micros * 1e-6);
}
BENCHMARK_CAPTURE(BM_PeerLateGame, Save, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PeerLateGame, Load, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
