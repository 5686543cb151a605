/*
 * Sets up the asteroid belt and hands it the templates it makes rocks and comets from.
 * BuildAsteroidBelt creates the scene objects and copies the belt's dimensions and counts into the
 * AsteroidBelt component; no rock or comet is made here. Each template builds a root that carries
 * the behaviour, with the visible parts as children, so their scale and rotation stay off the
 * root.
 */
#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/drones/DronesBuilder.h"
#include "ships/OrbitMechanic.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/mining/Comet.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Vector3;
using platform::Vector4;

namespace {

// Greys and browns, and a few shapes, so neighbouring rocks do not look cloned. Taken in turn rather
// than drawn: the game's random numbers belong to the rules, and a replayed run must draw the same.
constexpr std::array<Vector4, 4> kRockTints{{
    {0.46f, 0.42f, 0.38f, 1},
    {0.55f, 0.52f, 0.49f, 1},
    {0.38f, 0.33f, 0.29f, 1},
    {0.50f, 0.45f, 0.36f, 1},
}};
// Scales for the rock mesh, uneven on each axis so that the silhouettes differ.
constexpr std::array<Vector3, 3> kRockShapes{{{80, 64, 72}, {70, 78, 60}, {90, 58, 66}}};
constexpr std::array<Vector3, 3> kRockTurns{{{0, 0, 0}, {35, 120, 10}, {-20, 250, 40}}};

}  // namespace

// The running count lives in the lambda, which is why it is mutable, and picks the look of each
// rock in turn.
platform::Template<S::Asteroid> AsteroidTemplate() {
    return [made = 0](GameObject* parent) mutable {
        GameObject* root = GameObject::Create("Asteroid", parent);
        auto* asteroid = root->AddComponent<S::Asteroid>();
        GameObject* rock = GameObject::Create("Rock", root);
        const int i = made++;
        rock->transform.localScale = kRockShapes[i % kRockShapes.size()];
        // The turn changes only after all three shapes have been used, giving nine pairs; stepping
        // both together would give three. With four tints the look repeats after 36 rocks. Rock
        // 13, for example, takes shape 1, turn 1 (13 / 3 = 4, 4 % 3 = 1) and tint 1.
        rock->transform.SetLocalEulerAngles(kRockTurns[(i / 3) % kRockTurns.size()]);
        rock->AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Rock,
                                                   kRockTints[i % kRockTints.size()]);
        return asteroid;
    };
}

// The orbit and the Comet component receive the same centre, so the path and the tail are worked
// out from one point.
platform::Template<S::OrbitMechanic> CometTemplate(GameObject* center) {
    platform::Ref<GameObject> hub = center;
    return [hub](GameObject* parent) {
        GameObject* root = GameObject::Create("Comet", parent);
        auto* orbit = root->AddComponent<S::OrbitMechanic>();
        orbit->center = hub;
        auto* comet = root->AddComponent<S::Comet>();
        comet->center = hub;

        GameObject* nucleus = GameObject::Create("Nucleus", root);
        nucleus->transform.localScale = {6, 6, 6};
        auto* look = nucleus->AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Sphere,
                                                                   Vector4{0.80f, 0.92f, 1.0f, 1});
        look->emissive = true;

        GameObject* tailObject = GameObject::Create("Tail", root);
        auto* tail = tailObject->AddComponent<platform::ParticleSystem>();
        // At 40 particles a second, the cap of 400 is reached only if a particle lives for ten
        // seconds or more.
        tail->emissionRate = 40;
        tail->maxParticles = 400;
        tail->startLifetime = S::Comet::kTailLifetime;
        tail->startSpeed = 25;
        tail->startSize = 5;
        // Particles grow from 5 to 15 while the end colour's zero alpha fades them out, so the
        // tail widens as it thins.
        tail->endSizeFactor = 3;
        tail->startColor = {0.70f, 0.85f, 1.0f, 0.9f};
        tail->endColor = {0.40f, 0.60f, 1.0f, 0};
        tail->shapeAngle = 8;
        tail->shapeRadius = 2;
        comet->cometTail = tail;
        return orbit;
    };
}

void BuildAsteroidBelt(MainViewContext& ctx) {
    GameObject* root = GameObject::Create("AsteroidBelt", ctx.world);
    // Only the belt is moved to this height. The comets hang from the world directly, so the shift
    // does not carry over to their centre.
    root->transform.localPosition = {0, belt::kPlaneY, 0};
    // The comets' ellipses and their tails are reckoned from the station.
    GameObject* comets = GameObject::Create("CometCollection", ctx.world);
    GameObject* center = GameObject::Create("CometCenter", comets);

    auto* asteroidBelt = root->AddComponent<S::AsteroidBelt>();
    asteroidBelt->asteroidModel = AsteroidTemplate();
    asteroidBelt->cometModel = CometTemplate(center);
    asteroidBelt->cometCollection = comets;
    asteroidBelt->radius = belt::kRadius;
    asteroidBelt->minCount = belt::kMinCount;
    asteroidBelt->maxCount = belt::kMaxCount;
    asteroidBelt->beltWidth = belt::kWidth;
    asteroidBelt->beltHeight = belt::kHeight;
}

}  // namespace scenes
