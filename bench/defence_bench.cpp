/*
 * Times the engine's frame with the sentry view open, without a window or a loaded scene. The
 * setup builds by hand just what the view needs: a save record, a station holding its modules, the
 * fleet, the view and a touch controller. The order matters, since the ships builder comes before
 * the ship manager is used, and the sentries are added before the view opens.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "incidents/SentryCamera.h"
#include "incidents/SentryItem.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/defence/SentryViewBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/Sentry.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "ui/TouchController.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
constexpr float kFrame = 1.0f / 60;

// One frame of the open sentry view over a station with its starting fleet and `sentries` sentries in
// the list, three gates' icons placed, the price re-tested and one sentry following a held finger.
void BM_SentryViewFrame(benchmark::State& state) {
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(3);
    S::SaveSystem::data.emplace();
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    S::SaveSystem::data->starSystems->push_back(std::move(system));
    S::SpaceStationData& record = *S::SaveSystem::GetSelectedSpaceStationData();
    record.mineral = record.gas = record.radioactive = 1e6;

    platform::GameObject* world = platform::GameObject::Create("World");
    auto* station = platform::GameObject::Create("Station", world)->AddComponent<S::SpaceStation>();
    // The station is there for its data and module list; disabled, it adds no update of its own to
    // the timed frame.
    station->SetEnabled(false);
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
        station->stationModules.push_back(scenes::ModuleTemplate(static_cast<StationModuleTypes>(kind)));
    scenes::MainViewContext ctx;
    ctx.world = world;
    scenes::BuildShips(ctx);
    S::Incidents::SentryCamera* view = scenes::MakeSentryView(scenes::kit::MakeCanvas("Canvas"), world);
    // Fixed positions take the place of real gates, so the view has three icons to place without a
    // world around it.
    view->gatePositions = [] {
        return std::vector<platform::Vector3>{{4200, 0, 300}, {-2500, 0, 3600}, {-1800, 0, -3900}};
    };
    auto* touch = platform::GameObject::Create("Finger", world)->AddComponent<S::TouchController>();
    // Disabled, so that its own update does not overwrite the tap and swipe set by hand below; the
    // finger stays down for the whole run.
    touch->SetEnabled(false);
    view->touchcontroller = touch;
    S::Ships::ShipManager::instance->LoadShips(nullptr);
    for (int i = 0; i < state.range(0); ++i) view->AddSentryItem(S::Ships::ShipManager::instance->CreateSentry());
    view->Open();
    platform::Engine::RunFrame(kFrame);
    // The result is used unchecked, so the benchmark's argument must stay large enough for sentry
    // 3 to exist.
    S::Incidents::SentryCamera::FindSentry(3)->SetMovable(true);
    view->isMoving = true;
    touch->tap = true;
    touch->swipeDelta2 = {view->screenWidth / 2 + 40, view->screenHeight / 2};
    for (auto _ : state) platform::Engine::RunFrame(kFrame);
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
}
BENCHMARK(BM_SentryViewFrame)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
