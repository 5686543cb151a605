/*
 * Tests what the renderer reads from the scene: camera projections, the lists of active cameras,
 * lights and renderers, and particle simulation. Scenes are built from GameObjects on the engine
 * fixture, and Engine::RunFrame moves time on and carries out pending destruction. Screen size and
 * time scale are static state that the projections and particles depend on. The particle tests use
 * fixed steps and mostly no randomness, so that counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Fixes the screen at 800 × 600, so the centre is (400, 300) and the aspect 4:3, which the
// expected coordinates below rely on.
class RenderState : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::width = 800;
        Screen::height = 600;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The size is static and outlives the fixture, so it is put back for the tests that run
        // afterwards.
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The position is set before LookAt, because the direction to a point depends on where the
    // object stands.
    Camera* MakeCamera(Vector3 at, Vector3 lookAt) {
        auto* o = GameObject::Create("Camera");
        o->transform.SetPosition(at);
        o->transform.LookAt(lookAt);
        return o->AddComponent<Camera>();
    }
};

TEST_F(RenderState, WorldToScreenPutsTheViewAxisInTheCentreAndFovEdgesAtTheBorders) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->fieldOfView = 90;  // tan(45°) = 1: the top edge at distance d is d units up
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 0}, {400, 300, 10}},        {{0, 10, 0}, {400, 600, 10}},  // top edge
        {{0, -5, 0}, {400, 150, 10}},                                      // halfway down
        {{10, 0, 0}, {400 + 300, 300, 10}},  // right: the horizontal extent is aspect × 10 = 13.3
        {{0, 0, 10}, {400, 300, 20}},
    };
    // Screen y grows upwards and z is the distance along the view axis. For {10, 0, 0}, 10 / 13.33
    // of the half width of 400 is 300 pixels right of the centre.
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
    }
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0) << "a point behind the camera";
}

TEST_F(RenderState, ScreenToWorldUndoesWorldToScreenFromAnyPose) {
    Camera* cam = MakeCamera({30, 12, -40}, {0, -5, 0});
    // The target is a hair off the vertical: looking straight down, the view would be parallel to
    // the up axis and its roll undefined.
    Camera* ortho = MakeCamera({0, 50, 0}, {0, 0, 0.001f});
    ortho->orthographic = true;
    ortho->orthographicSize = 20;
    for (Camera* c : {cam, ortho}) {
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(5, -3, 8), Vector3(-12, 4, 2)}) {
            // The round trip works because WorldToScreenPoint keeps the depth in z; x and y alone
            // would only fix a ray.
            Vector3 back = c->ScreenToWorldPoint(c->WorldToScreenPoint(p));
            EXPECT_NEAR(Distance(back, p), 0, 1e-3) << (c->orthographic ? "ortho " : "persp ") << p.x;
        }
        Vector3 s = c->WorldToScreenPoint({5, -3, 8});
        Ray r = c->ScreenPointToRay(s);
        // The point of the ray nearest to the known world point, by projecting onto a unit
        // direction. If the ray passes through the point, the two coincide.
        Vector3 onRay = r.origin + r.direction * glm::dot(Vector3(5, -3, 8) - r.origin, r.direction);
        EXPECT_NEAR(Distance(onRay, {5, -3, 8}), 0, 1e-3);
    }
    EXPECT_NEAR(ortho->WorldToScreenPoint({0, 0, 20}).y, 600, 0.05) << "orthographic size is half the height";
}

TEST_F(RenderState, TheViewFollowsEveryMoveOfTheCameraAndItsParents) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto* rig = GameObject::Create("Rig");
    cam->transform()->SetParent(&rig->transform);
    const Vector3 target{0, 0, 0};
    // Each move is asked after a frame's worth of projections from the old pose.
    struct Move {
        const char* what;
        // Plain function pointers are enough, as the lambdas capture nothing. The moves add up:
        // each starts from the pose the last one left.
        void (*apply)(Transform& camera, Transform& rig);
    } moves[] = {
        {"the camera moves", [](Transform& c, Transform&) { c.localPosition += Vector3(3, 0, 0); }},
        {"the camera turns", [](Transform& c, Transform&) { c.Rotate({0, 20, 0}); }},
        {"the parent moves", [](Transform&, Transform& r) { r.localPosition += Vector3(0, 4, 0); }},
        {"the parent turns", [](Transform&, Transform& r) { r.Rotate({10, 0, 0}); }},
    };
    for (const Move& m : moves) {
        // The result is dropped; the call makes the camera work out its view for the old pose, so
        // a view wrongly kept would show after the move.
        cam->WorldToScreenPoint(target);
        m.apply(*cam->transform(), rig->transform);
        const Transform* t = cam->transform();
        const glm::mat4 fresh =
            glm::inverse(glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation()));
        // Compared exactly, without a tolerance, so the camera has to get its matrix by arithmetic
        // that gives the very same bits as this inverse.
        EXPECT_EQ(cam->worldToCameraMatrix(), fresh) << m.what;
        const Vector3 view = t->InverseTransformPoint(target);
        EXPECT_NEAR(cam->WorldToScreenPoint(target).z, view.z, 1e-3) << m.what;
    }
}

TEST_F(RenderState, MainCameraIsTheFirstEnabledMainOneAndForgetsDisabledAndDestroyedCameras) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* overlay = MakeCamera({}, {0, 0, 1});
    overlay->isMainCamera = false;
    EXPECT_EQ(Camera::main(), overlay) << "any enabled camera when none is marked main";
    // Created after the overlay, yet it wins, so being marked main counts before creation order.
    Camera* cam = MakeCamera({}, {0, 0, 1});
    EXPECT_EQ(Camera::main(), cam);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), overlay);
    cam->gameObject()->SetActive(true);
    Destroy(cam->gameObject());
    // Destruction is carried out by running a frame, so the lists are checked only after one.
    Engine::RunFrame(0.016f);
    EXPECT_EQ(Camera::main(), overlay);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(RenderState, RegistriesHoldOnlyWhatIsActive) {
    auto* o = GameObject::Create("Star");
    auto* light = o->AddComponent<Light>();
    auto* mesh = o->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Vector4(1, 0.8f, 0.3f, 1));
    EXPECT_EQ(Light::allLights().size(), 1u);
    EXPECT_EQ(MeshRenderer::allRenderers().size(), 1u);
    // Disabled on its own before the object is switched off and on, so that only the light may
    // return with the object.
    mesh->SetEnabled(false);
    o->SetActive(false);
    EXPECT_TRUE(Light::allLights().empty());
    o->SetActive(true);
    EXPECT_EQ(Light::allLights().front(), light);
    EXPECT_TRUE(MeshRenderer::allRenderers().empty()) << "a disabled renderer stays out";
}

// Renderers leave the registry from anywhere in it, and every one still enabled stays listed once.
TEST_F(RenderState, TheRendererRegistryKeepsEachEnabledRendererOnce) {
    std::vector<MeshRenderer*> meshes;
    for (int i = 0; i < 6; ++i) meshes.push_back(GameObject::Create("M")->AddComponent<MeshRenderer>());
    meshes[0]->SetEnabled(false);
    meshes[3]->SetEnabled(false);
    meshes[5]->SetEnabled(false);
    // Enabled again, then enabled once more while already enabled: the second call must not list
    // it twice.
    meshes[3]->SetEnabled(true);
    meshes[3]->SetEnabled(true);
    Destroy(meshes[1]->gameObject());
    Engine::RunFrame(0.016f);
    auto listed = MeshRenderer::allRenderers();
    // Both sides are sorted because the registry's order is not part of what is tested, only which
    // renderers it holds.
    std::sort(listed.begin(), listed.end());
    std::vector<MeshRenderer*> expected = {meshes[2], meshes[3], meshes[4]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

class Particles : public testsupport::EngineFixture {
protected:
    // With randomness at 0 every particle gets the same lifetime, which makes the counts below
    // exact.
    ParticleSystem* Make(float rate, float lifetime) {
        auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        ps->emissionRate = rate;
        ps->startLifetime = lifetime;
        ps->randomness = 0;
        return ps;
    }
    // Ten frames at the default step make one second.
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
    }
};

TEST_F(Particles, EmitAtTheirRateUpToTheCapAndDieAtTheirLifetime) {
    ParticleSystem* ps = Make(20, 10);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    Frames(10);  // one second
    EXPECT_EQ(ps->particleCount(), 20);
    ps->maxParticles = 25;
    // Another second at rate 20 would bring the count to 40, but the cap holds it at 25.
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 25);

    ParticleSystem* shortLived = Make(10, 0.5f);
    Frames(20);
    EXPECT_EQ(shortLived->particleCount(), 5) << "a steady state of rate × lifetime";
}

TEST_F(Particles, StopLetsParticlesLiveOnWhileStopWithClearAndClearRemoveThem) {
    ParticleSystem* ps = Make(10, 1);
    Frames(5);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(5);
    EXPECT_GT(ps->particleCount(), 0);
    // With the five frames before, 1.1 seconds have passed since Stop, more than the lifetime of
    // 1.
    Frames(6);
    EXPECT_EQ(ps->particleCount(), 0) << "the last ones die after their lifetime";
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Frames(5);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting()) << "Clear does not stop emission";
}

TEST_F(Particles, FreezeWhilePausedOrHiddenAndReplayWhenShownAgain) {
    // The lifetime of 100 seconds keeps deaths out of the counts, so a changed count could only
    // come from emission.
    ParticleSystem* ps = Make(10, 100);
    Frames(5);
    Time::timeScale = 0;
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5);
    Time::timeScale = 1;
    ps->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 5);
    // Stopped first, so that playing afterwards can only come from the object being shown.
    ps->Stop();
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "play on awake starts it again when shown";
}

TEST_F(Particles, OneShotSystemEndsAfterItsDurationAndItsLastParticle) {
    ParticleSystem* ps = Make(10, 0.35f);
    ps->looping = false;
    ps->duration = 0.5f;
    Frames(5);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    // 0.4 seconds outlast the 0.35 lifetime of the last particle, and only then does the system
    // stop playing.
    Frames(4);
    EXPECT_FALSE(ps->isPlaying());
}

// Each particle dies at its own lifetime, whatever order they were made in; one thrown up under gravity
// rises and falls back along its parabola.
TEST_F(Particles, EachParticleLivesItsOwnLifetimeAndFollowsGravity) {
    ParticleSystem* ps = Make(0, 1);
    ps->randomness = 0.9f;
    ps->Emit(40);
    std::vector<float> lifetimes;
    // Copied before the first frame, since dead particles leave the list and take their lifetimes
    // with them.
    for (const Particle& p : ps->particles()) lifetimes.push_back(p.lifetime);
    for (int frame = 1; frame <= 20; ++frame) {
        Frames(1);
        const float elapsed = 0.1f * static_cast<float>(frame);
        // Lifetimes within 1e-4 of the elapsed time count as neither alive nor dead, because
        // summed frame times are inexact. The true count must lie between the two bounds.
        const auto alive = std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l > elapsed + 1e-4f; });
        const auto dead = std::count_if(lifetimes.begin(), lifetimes.end(), [&](float l) { return l <= elapsed - 1e-4f; });
        EXPECT_GE(ps->particleCount(), alive) << elapsed;
        EXPECT_LE(ps->particleCount(), static_cast<long>(lifetimes.size()) - dead) << elapsed;
        for (const Particle& p : ps->particles()) EXPECT_LT(ps->AgeOf(p), p.lifetime);
    }

    ParticleSystem* thrown = Make(0, 10);
    // No angle and no radius, so the particle starts at the object and flies exactly along its
    // forward axis.
    thrown->shapeAngle = 0;
    thrown->shapeRadius = 0;
    thrown->startSpeed = 10;
    thrown->gravity = {0, -10, 0};
    thrown->gameObject()->transform.LookAt(Vector3(0, 1, 0));
    thrown->Emit(1);
    // Height is 10t - 5t². The frames add up to 0.5, 1 and 2 seconds, which gives 3.75, the peak
    // of 5 and 0 again.
    for (auto [frames, height] : {std::pair{5, 3.75f}, {5, 5.0f}, {10, 0.0f}}) {
        Frames(frames);
        EXPECT_NEAR(thrown->WorldPosition(thrown->particles().front()).y, height, 1e-3f);
    }
}

TEST_F(Particles, ConeThrowsAlongTheObjectsForwardAxis) {
    ParticleSystem* ps = Make(0, 10);
    ps->shapeAngle = 0;
    ps->startSpeed = 4;
    ps->gameObject()->transform.LookAt(Vector3(0, 1, 0));
    ps->Emit(3);
    // One half-second step at speed 4 carries the particles 2 units up. The radius is not set to 0
    // here, so the tolerance is wider than for the single thrown particle.
    Frames(1, 0.5f);
    for (const Particle& p : ps->particles())
        EXPECT_NEAR(Distance(ps->WorldPosition(p), {0, 2, 0}), 0, 0.15f);
}

}  // namespace
