#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Position and scale are local to the parent; a null parent puts the part at the root, where they
// are world values. The object is returned so that a caller can hang further parts on it, as the
// gates do.
GameObject* Part(GameObject* parent, PrimitiveType kind, Vector3 at, Vector3 scale, Vector4 colour,
                 bool emissive = false) {
    GameObject* o = GameObject::Create("Part", parent);
    o->transform.localPosition = at;
    o->transform.localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>(kind, colour);
    r->emissive = emissive;
    return o;
}

// Spins its object; stands in for the drones' and ships' movement so transforms change every frame.
struct Orbit : Component {
    float speed = 10;
    // This circles the world origin, where the module column stands, and does not turn the object
    // about its own centre. The step is fixed at 0.016 and not taken from the engine's frame time,
    // so a slow frame moves things no further: speed 20 gives 0.32 per frame.
    void Update() override { transform()->RotateAround({0, 0, 0}, vec3::up, speed * 0.016f); }
};

// The live count settles near rate times the 0.75 s lifetime, as long as the cap is higher. A
// drone's 33 per second gives about 25 under its cap of 30, and a ship's 53 gives about 40 under
// 45. Raise the cap together with the rate or the lifetime, or the cap will decide the load.
void Flame(GameObject* parent, Vector3 at, float rate, int cap) {
    GameObject* o = GameObject::Create("Engine", parent);
    o->transform.localPosition = at;
    o->transform.localRotation = LookRotation(vec3::back);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = rate;
    ps->maxParticles = cap;
    ps->startLifetime = 0.75f;
    ps->startSpeed = 3;
    ps->startSize = 0.8f;
    ps->startColor = {1, 0.6f, 0.2f, 1};
    ps->endColor = {1, 0.2f, 0.05f, 0};
}

// The main view's shape: a column of modules, a star, an asteroid field, gates, a canvas with the
// resource bar and a few buttons; `busy` adds the full fleet and a sky of particles.
void BuildStation(bool busy) {
    auto* cam = GameObject::Create("Main Camera");
    cam->transform.SetPosition({0, 20, -70});
    cam->transform.LookAt(Vector3(0, -10, 0));
    cam->AddComponent<Camera>();
    auto* star = GameObject::Create("Star");
    star->transform.SetPosition({-400, 150, 600});
    star->transform.localScale = {60, 60, 60};
    star->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Vector4(1, 0.9f, 0.6f, 1))->emissive = true;
    auto* sun = star->AddComponent<Light>();
    sun->range = 3000;
    sun->intensity = 1.3f;

    int modules = busy ? 7 : 3;
    for (int m = 0; m < modules; ++m) {
        GameObject* mod = GameObject::Create("Module");
        mod->transform.SetPosition({0, -12.0f * m, 0});
        // The tint shifts from module to module: over seven, red climbs from 0.6 to 0.9 and blue
        // falls from 0.75 to 0.51. Red reaches 1 at the ninth module, so a longer column needs a
        // smaller step.
        Vector4 c{0.6f + 0.05f * m, 0.65f, 0.75f - 0.04f * m, 1};
        Part(mod, PrimitiveType::Cylinder, {0, 0, 0}, {10, 8, 10}, c);
        Part(mod, PrimitiveType::Torus, {0, 0, 0}, {22, 22, 22}, {0.4f, 0.55f, 0.8f, 1});
        Part(mod, PrimitiveType::Box, {7, 2, 0}, {3, 2, 6}, c);
        Part(mod, PrimitiveType::Box, {-7, 2, 0}, {3, 2, 6}, c);
        Part(mod, PrimitiveType::Cone, {0, 5, 0}, {3, 2, 3}, c);
        Part(mod, PrimitiveType::Sphere, {0, -4.5f, 0}, {4, 1, 4}, {0.3f, 0.9f, 1, 1}, true);
    }
    for (int i = 0; i < 60; ++i) {
        // Each rock is turned 0.618 of a full circle from the last, which spreads them round the
        // ring without visible spokes. The sine keeps the radius between 65 and 115.
        float a = i * 0.618f * 6.283f, r = 90 + 25 * std::sin(i * 1.7f);
        Part(nullptr, PrimitiveType::Rock, {r * std::cos(a), -15 + 8 * std::sin(i * 2.3f), r * std::sin(a)},
             Vector3(2 + (i % 5)), {0.45f, 0.4f, 0.36f, 1});
    }
    for (int g = 0; g < 3; ++g) {
        GameObject* gate = Part(nullptr, PrimitiveType::GateRing, {300.0f * (g - 1), 20, 400}, {40, 40, 40},
                                {0.5f, 0.55f, 0.65f, 1});
        // The quad is sized in the ring's own space, hence 0.8 and not a world size. Its alpha of
        // 0.35 puts a translucent surface in both scenes.
        Part(gate, PrimitiveType::Quad, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, {0.3f, 0.6f, 1, 0.35f});
    }
    if (busy) {
        for (int d = 0; d < 40; ++d) {
            GameObject* drone = GameObject::Create("Drone");
            // Forty steps of 0.157 add up to about 6.28, one full circle, so changing the drone
            // count means changing the step. The twenty ships below do the same with 0.314.
            float a = d * 0.157f;
            drone->transform.SetPosition({40 * std::cos(a), -20 + (d % 7) * 4.0f, 40 * std::sin(a)});
            drone->AddComponent<Orbit>()->speed = 20 + d % 5;
            Part(drone, PrimitiveType::Capsule, {0, 0, 0}, {1.2f, 2.4f, 1.2f}, {0.8f, 0.8f, 0.85f, 1});
            Part(drone, PrimitiveType::Box, {0, 0, 0}, {2.8f, 0.2f, 0.8f}, {0.5f, 0.6f, 0.7f, 1});
            Part(drone, PrimitiveType::Sphere, {0, 0, -1.2f}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.8f, 1, 1}, true);
            Flame(drone, {0, 0, -1.3f}, 33, 30);
        }
        for (int s = 0; s < 20; ++s) {
            GameObject* ship = GameObject::Create("Ship");
            float a = s * 0.314f;
            ship->transform.SetPosition({150 * std::cos(a), 10 + s, 150 * std::sin(a)});
            ship->AddComponent<Orbit>()->speed = 5;
            Part(ship, PrimitiveType::Box, {0, 0, 0}, {4, 3, 12}, {0.7f, 0.7f, 0.75f, 1});
            Part(ship, PrimitiveType::Cylinder, {3, 0, -2}, {2, 6, 2}, {0.6f, 0.6f, 0.7f, 1});
            Part(ship, PrimitiveType::Cylinder, {-3, 0, -2}, {2, 6, 2}, {0.6f, 0.6f, 0.7f, 1});
            Part(ship, PrimitiveType::Cone, {0, 0, 7}, {3, 3, 3}, {0.8f, 0.5f, 0.4f, 1});
            Part(ship, PrimitiveType::Sphere, {0, 1.5f, 2}, {2, 1, 3}, {0.3f, 0.7f, 1, 0.6f});
            Flame(ship, {0, 0, -6.5f}, 53, 45);
        }
        // Meteor shower and comet tails make up the rest of the 2,000 live particles.
        GameObject* shower = GameObject::Create("Meteors");
        shower->transform.SetPosition({0, 60, 0});
        auto* ps = shower->AddComponent<ParticleSystem>();
        ps->shape = ParticleShape::Sphere;
        ps->shapeRadius = 80;
        ps->emissionRate = 100;
        ps->startLifetime = 3;
        // Here the cap decides: 100 per second for 3 s would be 300, but it stops at 200. With
        // about 990 from the drones and 795 from the ships, that makes roughly 1,985.
        ps->maxParticles = 200;
        ps->startSize = 1.5f;
        ps->startColor = {1, 0.8f, 0.5f, 1};
    }

    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    GameObject* bar = GameObject::Create("Bar", canvas->gameObject());
    // The anchors span the top edge, so a width delta of 0 means full canvas width, and the pivot
    // at the top makes the 70 units of height hang downwards.
    RectTransform::Of(bar)->SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(bar)->pivot = {0.5f, 1};
    RectTransform::Of(bar)->sizeDelta = {0, 70};
    bar->AddComponent<Image>(Sprite("UI/Panel"))->color = Color(0.05f, 0.08f, 0.14f, 0.85f);
    const char* kinds[] = {"Mineral", "Gas", "Organic", "Radioactive", "Crystal", "Money"};
    for (int i = 0; i < 6; ++i) {
        GameObject* icon = GameObject::Create("Icon", bar);
        RectTransform::Of(icon)->Place({0, 0.5f}, {40 + 200.0f * i, 0}, {48, 48});
        icon->AddComponent<Image>(Sprite(std::string("Icons/") + kinds[i] + "Icon"));
        GameObject* label = GameObject::Create("Amount", bar);
        RectTransform::Of(label)->Place({0, 0.5f}, {130 + 200.0f * i, 0}, {130, 40});
        auto* t = label->AddComponent<Text>("12,345");
        t->fontSize = 26;
        t->alignment = TextAnchor::MiddleLeft;
    }
    for (int b = 0; b < 5; ++b) {
        GameObject* button = GameObject::Create("Button", canvas->gameObject());
        RectTransform::Of(button)->Place({1, 0}, {-70, 60 + 100.0f * b}, {96, 96});
        button->AddComponent<Image>(Sprite("UI/Button"))->color = Color(0.15f, 0.3f, 0.5f, 0.9f);
        GameObject* glyph = GameObject::Create("Icon", button);
        RectTransform::Of(glyph)->Stretch(14, 14, 14, 14);
        glyph->AddComponent<Image>(Sprite(b % 2 ? "Icons/ResearchIcon" : "Icons/StorageIcon"));
    }
}

void ClientFrames(benchmark::State& state, bool busy) {
    // The final 0 keeps a video driver the caller has already set. It has to come before the
    // backend is created, because SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Reset();
    Input::Reset();
    SdlOptions o;
    o.hidden = true;
    o.audio = false;
    // With vsync and pacing off, a frame's time is not stretched to the display's refresh
    // interval.
    o.vsync = false;
    o.finishEachFrame = true;
    o.paced = false;
    // The height follows at 16:9, the shape of the canvas's 1280 by 720 reference, so the UI
    // scales without changing its layout: 1920 gives 1080.
    if (const char* w = std::getenv("BENCH_W")) o.width = std::atoi(w), o.height = o.width * 9 / 16;
    std::string error;
    auto backend = CreateSdlBackend(o, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildStation(busy);
    // Let the particle systems fill up to their steady state first.
    for (int i = 0; i < 120; ++i) {
        // The 120 frames cover 2 s, just what the meteor shower needs to reach 200 particles at
        // 100 per second. Nothing is presented, which keeps the warm-up short.
        backend->PollEvents();
        Engine::RunFrame(1 / 60.0f);
    }
    for (auto _ : state) {
        backend->PollEvents();
        Engine::RunFrame(1 / 60.0f);
        backend->Present();
    }
    // These are the last frame's figures, not averages, and they are read before the scene is torn
    // down.
    SdlFrameStats s = LastSdlFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes"] = s.meshes;
    state.counters["particles"] = s.particles;
    Engine::Reset();
    backend.reset();
}

void BM_ClientFrameNewStation(benchmark::State& state) { ClientFrames(state, false); }
void BM_ClientFrameBusyStation(benchmark::State& state) { ClientFrames(state, true); }
// Wall time is used because drawing may run on other threads or on the GPU, which the main
// thread's CPU time would miss.
BENCHMARK(BM_ClientFrameNewStation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientFrameBusyStation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
