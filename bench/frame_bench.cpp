/*
 * Times one engine frame over a flat set of parentless objects, each with a Spinner whose Update
 * is a single float addition, so nearly all the cost is the engine's own.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

struct Spinner : platform::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// One frame over many active objects with one small component each.
void BM_FrameOverObjects(benchmark::State& state) {
    platform::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) platform::GameObject::Create("o")->AddComponent<Spinner>();
    platform::Engine::RunFrame(0.016f);
    for (auto _ : state) platform::Engine::RunFrame(0.016f);
    // With 10000 objects, 100 timed frames count as 1000000 items.
    state.SetItemsProcessed(state.iterations() * count);
    platform::Engine::Reset();
}
BENCHMARK(BM_FrameOverObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
