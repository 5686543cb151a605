#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LateStation.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/util/Random.h"
#include "scenes/Scenes.h"
#include "ships/OrbitMechanic.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/mining/Comet.h"
#include "ships/mining/MiningDrone.h"
#include "station/SpaceStation.h"

// The client's frame on the real main view, drawn by the software renderer into an offscreen window:
// what a player on a two-core machine without a usable GPU gets, from a new game to a late one.

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using S::Ships::ShipData;
using S::Ships::ShipType;

constexpr float kFrame = 1.0f / 60;
constexpr int kDrones = 40;
constexpr int kFlying = 20;
constexpr int kParticles = 2000;

// llvmpipe reads its thread count once, when the process first makes a context, so it is set before
// any benchmark runs; a caller's own choice stands.
const bool kTwoCores = [] { return setenv("LP_NUM_THREADS", "2", 0) == 0; }();

// Every frame the way the client runs one: the platform's events, the game, the simulated clock that
// stands in for the real one, the picture. `present` false skips the picture, for warming up quickly.
void Frame(platform::Backend& backend, bool present = true) {
    backend.PollEvents();
    platform::Engine::RunFrame(kFrame);
    platform::Clock::Advance(kFrame);
    if (present) backend.Present();
}

// The same frame, with the game's and the picture's shares of it added up in seconds.
void TimedFrame(platform::Backend& backend, double& game, double& picture) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    backend.PollEvents();
    platform::Engine::RunFrame(kFrame);
    platform::Clock::Advance(kFrame);
    const auto updated = Clock::now();
    backend.Present();
    const auto drawn = Clock::now();
    game += std::chrono::duration<double>(updated - start).count();
    picture += std::chrono::duration<double>(drawn - updated).count();
}

void Frames(platform::Backend& backend, int n, bool present) {
    for (int i = 0; i < n; ++i) Frame(backend, present);
}

int LiveParticles() {
    int n = 0;
    for (const platform::ParticleSystem* ps : platform::ParticleSystem::allSystems())
        if (ps->isActiveAndEnabled()) n += ps->particleCount();
    return n;
}

// A late game's save: every research topic done, all seven modules at level 20, a full stock and forty
// drones (half of them mining drones, the rest workers and fighters), each at the dock the fleet gives it.
void WriteLateGame() {
    S::SpaceStationData& station = benchsupport::NewLateStation();
    S::Saves::SaveData& data = *S::SaveSystem::data;
    for (auto* kind : {&data.workerDroneData, &data.miningDroneData, &data.combatDroneData}) {
        (*kind)->level = 20;
        (*kind)->isLocked = false;
    }
    for (int i = 0; i < kDrones; ++i) {
        ShipData record(i < kFlying       ? ShipType::MiningDrone
                        : i < kDrones - 8 ? ShipType::WorkerDrone
                                          : ShipType::CombatDrone);
        record.shipIndex = i;
        record.level = 20;
        record.isLocked = false;
        station.shipList->push_back(std::move(record));
    }
    data.nextShipId = kDrones;
    S::SaveSystem::SaveStation();
}

// Brings the loaded late game to life through the game's own calls: components at level 20, the mining
// drones started on their loops, the modules hit hard enough to smoke, and comets enough that the sky
// holds about kParticles live particles once every tail and flame has grown to its full length.
void LiveLateGame(platform::Backend& backend, benchmark::State& state) {
    benchsupport::RaiseEveryComponent();
    S::SpaceStation* station = S::SpaceStation::instance;
    Frames(backend, 3, false);

    int flying = 0;
    for (const auto& ref : S::Ships::ShipManager::shipList)
        if (auto* miner = dynamic_cast<S::Ships::MiningDrone*>(ref.get())) {
            miner->Action();
            ++flying;
        }
    // Armour and shields at level 20 make a module take twice the blow, so 25 leaves it at half and the
    // command center smoking; the drydock, which carries neither, comes out of it whole.
    const int modules =
        static_cast<int>(S::SaveSystem::GetSelectedSpaceStationData()->stationModules->size());
    for (int i = 0; i < modules; ++i) station->UpdateStationModuleIntegrity(i, 25);
    station->dataChanged = true;
    const S::StationModuleData* command = station->GetModuleData(StationModuleTypes::CommandCenter);
    if (!command || command->structuralIntegrity >= 60)
        state.SkipWithError("the command center is not smoking");

    // Long enough for the drones to leave their docks and spread over their loops.
    Frames(backend, 20 * 60, false);
    S::AsteroidBelt& belt = *S::AsteroidBelt::instance;
    auto tail = [&] {
        for (const auto& comet : belt.comets)
            if (auto* c = comet ? comet->gameObject()->GetComponent<S::Comet>() : nullptr)
                if (platform::ParticleSystem* ps = c->cometTail.get())
                    return ps->emissionRate * ps->startLifetime;
        return 0.0f;
    };
    const float perComet = tail();
    if (perComet > 0) {
        const size_t before = belt.comets.size();
        const int live = LiveParticles();
        while (live + perComet * static_cast<float>(belt.comets.size() - before) < kParticles)
            belt.CreateComets();
        Frames(backend, static_cast<int>((S::Comet::kTailLifetime + 1) * 60), false);
    }
    if (flying != kFlying) state.SkipWithError("the save's mining drones did not all come to life");
}

void ClientGameFrames(benchmark::State& state, bool lateGame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!kTwoCores) state.SkipWithError("cannot set LP_NUM_THREADS");

    platform::Engine::Reset();
    platform::Input::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::SdlOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.audio = false;
    o.vsync = false;
    o.finishEachFrame = true;
    o.paced = false;
    std::string error;
    auto backend = platform::CreateSdlBackend(o, &error);
    if (!backend) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    state.SetLabel(reinterpret_cast<const char*>(platform::gl::GetString(GL_RENDERER)));

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("farholm-client-game-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir.string());
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(7);
    if (lateGame) WriteLateGame();
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    Frame(*backend);
    if (lateGame) LiveLateGame(*backend, state);
    // The renderer's buffers grow to the scene in the first few pictures.
    Frames(*backend, 30, true);

    double game = 0, picture = 0;
    for (auto _ : state) TimedFrame(*backend, game, picture);
    const auto perFrameMs = benchmark::Counter::kAvgIterations;
    state.counters["game_ms"] = benchmark::Counter(game * 1e3, perFrameMs);
    state.counters["present_ms"] = benchmark::Counter(picture * 1e3, perFrameMs);

    platform::SdlFrameStats s = platform::LastSdlFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["ui_draw_calls"] = s.uiDrawCalls;
    state.counters["meshes"] = s.meshes;
    state.counters["particles"] = s.particles;
    state.counters["renderers"] = static_cast<double>(platform::MeshRenderer::allRenderers().size());
    int flying = 0;
    for (const auto& ref : S::Ships::ShipManager::shipList)
        if (ref && ref->isActive) ++flying;
    state.counters["drones"] = static_cast<double>(S::Ships::ShipManager::shipList.size());
    state.counters["active_drones"] = flying;

    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    backend.reset();
    std::filesystem::remove_all(dir);
}

void BM_ClientGameFrameNewStation(benchmark::State& state) { ClientGameFrames(state, false); }
void BM_ClientGameFrameLateStation(benchmark::State& state) { ClientGameFrames(state, true); }
BENCHMARK(BM_ClientGameFrameNewStation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientGameFrameLateStation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
