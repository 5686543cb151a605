/*
 * Supplies the factories for the worker, mining and combat drones and the sentry, each modelled
 * from simple coloured shapes. Calling a template makes a new object under the given parent, adds
 * its ship component, sets its figures, hangs the parts below it and returns the component as a
 * Ship. The drones share Drone, which also adds the state machine for the kind, and Engine, which
 * registers the tail flame with the ship. The sentry has neither and carries three weapon sets and
 * two placement markers instead. Part positions and sizes are in model units, before the root's
 * scale of 1.5.
 */
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ships/ShipsBuilder.h"
#include "ships/CombatDrone.h"
#include "ships/Sentry.h"
#include "ships/mining/MiningDrone.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::Vector3;
using platform::Vector4;
using S::Ships::Ship;

namespace {

// Each kind has its own colour so the player tells them apart at a glance on a small screen: amber
// builders, steel-blue miners with an orange drill, red fighters, and grey gun platforms.
constexpr Vector4 kWorkerHull{0.96f, 0.72f, 0.18f, 1};
constexpr Vector4 kMiningHull{0.42f, 0.55f, 0.70f, 1};
constexpr Vector4 kDrill{0.95f, 0.48f, 0.14f, 1};
constexpr Vector4 kCombatHull{0.82f, 0.20f, 0.18f, 1};
constexpr Vector4 kDark{0.20f, 0.22f, 0.27f, 1};
constexpr Vector4 kSentryHull{0.58f, 0.60f, 0.64f, 1};
constexpr Vector4 kGlow{0.55f, 0.80f, 1.0f, 1};
constexpr Vector4 kBeam{0.40f, 1.0f, 0.75f, 1};
// The only colour here with an alpha below 1, so that the placement markers let the scene show
// through.
constexpr Vector4 kMarker{0.45f, 0.85f, 1.0f, 0.35f};

// The scale applies along the shape's own axes, before the rotation. A body scaled 3.4 in Y and
// turned 90 degrees about X therefore lies 3.4 long along Z, the direction the craft faces.
GameObject* Part(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Vector4 colour, Vector3 euler = {0, 0, 0}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = position;
    o->transform.localScale = scale;
    o->transform.SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(shape, colour);
    return o;
}

// A blue-white flame blowing along the object's forward axis.
platform::ParticleSystem* Flame(GameObject* o, float size) {
    auto* flame = o->AddComponent<platform::ParticleSystem>();
    // A particle lives 0.35 seconds at speed 7, so the flame reaches about 2.45 units. On the way
    // it shrinks to a fifth of its size and its alpha falls from 1 to 0, so it fades out with no
    // hard end.
    flame->emissionRate = 40;
    flame->startLifetime = 0.35f;
    flame->startSpeed = 7;
    flame->startSize = size;
    flame->endSizeFactor = 0.2f;
    flame->shapeAngle = 8;
    flame->startColor = {0.65f, 0.85f, 1, 1};
    flame->endColor = {0.2f, 0.4f, 1, 0};
    return flame;
}

// The main engine at the tail, hidden until the drone sets off.
void Engine(Ship* ship, GameObject* root, float z, float size) {
    GameObject* engine = GameObject::Create("EngineFlame", root);
    engine->transform.localPosition = {0, 0, z};
    // The flame blows along its object's forward axis; half a turn about Y points that axis
    // backwards. Callers pass a negative z, which puts the engine at the tail.
    engine->transform.SetLocalEulerAngles({0, 180, 0});
    Flame(engine, size);
    // The whole object is switched off, not just the emission. The ship keeps it in
    // particleSystems, which is how the engine can be reached again to switch it on.
    engine->SetActive(false);
    ship->particleSystems.emplace_back(engine);
}

// The models are drawn about 3 units long; at 1.5 times that a drone reads as a craft of its own on a
// phone at the camera's usual distance, and still sits within its dock beside the arm.
constexpr float kDroneScale = 1.5f;

// Returns the concrete kind and not a Ship, so a template can still set fields that only its kind
// has, such as the worker's side thrusters.
template <class Kind, class Machine>
Kind* Drone(GameObject* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    // The same factor on all three axes, so parts that are rotated below the root are enlarged
    // without being skewed.
    root->transform.localScale = {kDroneScale, kDroneScale, kDroneScale};
    auto* ship = root->AddComponent<Kind>();
    root->AddComponent<Machine>();
    return ship;
}

}  // namespace

platform::Template<Ship> WorkerDroneTemplate() {
    // The lambda captures nothing, so the template can be kept and called any number of times, and
    // each call builds a separate drone.
    return [](GameObject* parent) -> Ship* {
        auto* drone =
            Drone<S::Ships::WorkerDrone, S::StateMachines::WorkerDroneMachine>(parent, "WorkerDrone");
        GameObject* root = drone->gameObject();
        drone->shipType = S::Ships::ShipType::WorkerDrone;
        drone->holdSize = 20;
        // No maxSpeed is set for this kind, so it keeps the value its class gives it; the miner
        // and the fighter set their own.
        drone->turnSpeed = 4;
        Part(root, "Body", PrimitiveType::Box, {0, 0, 0}, {2.2f, 1.2f, 2.8f}, kWorkerHull);
        Part(root, "Sensor", PrimitiveType::Sphere, {0, 0.5f, 0.9f}, {0.9f, 0.9f, 0.9f}, kGlow);
        Part(root, "ArmLeft", PrimitiveType::Box, {-1.4f, -0.3f, 1.3f}, {0.3f, 0.3f, 1.6f}, kDark);
        Part(root, "ArmRight", PrimitiveType::Box, {1.4f, -0.3f, 1.3f}, {0.3f, 0.3f, 1.6f}, kDark);
        Engine(drone, root, -1.6f, 0.7f);
        // Side thrusters blow outwards and only fire while the drone circles a module.
        for (int side : {-1, 1}) {
            GameObject* pod = GameObject::Create(side < 0 ? "LeftThrust" : "RightThrust", root);
            pod->transform.localPosition = {side * 1.3f, 0, -0.4f};
            // A quarter turn to either side: -90 points the left pod's forward axis along -X and
            // +90 points the right one along +X.
            pod->transform.SetLocalEulerAngles({0, side * 90.0f, 0});
            platform::ParticleSystem* thrust = Flame(pod, 0.4f);
            // These objects stay active, unlike the main engine's, so automatic play has to be
            // turned off or both would fire from the start.
            thrust->playOnAwake = false;
            (side < 0 ? drone->leftThrust : drone->rightThrust) = thrust;
        }
        return drone;
    };
}

platform::Template<Ship> MiningDroneTemplate() {
    return [](GameObject* parent) -> Ship* {
        auto* drone =
            Drone<S::Ships::MiningDrone, S::StateMachines::MiningDroneMachine>(parent, "MiningDrone");
        GameObject* root = drone->gameObject();
        drone->shipType = S::Ships::ShipType::MiningDrone;
        // About 16 seconds out to the belt, 9 back: with the 30 seconds at the rock a loop takes a
        // minute.
        drone->maxSpeed = 25;
        drone->turnSpeed = 4;
        drone->holdSize = 100;
        // Y is the capsule's long axis; the turn about X lays it along the flight direction. The
        // drill gets the same turn and sits at z = 2.2, ahead of the body, with the engine at the
        // opposite end.
        Part(root, "Body", PrimitiveType::Capsule, {0, 0, 0}, {1.8f, 3.4f, 1.8f}, kMiningHull, {90, 0, 0});
        Part(root, "Hold", PrimitiveType::Box, {0, 0.9f, -0.5f}, {1.6f, 0.8f, 1.8f}, kDark);
        Part(root, "Drill", PrimitiveType::Cone, {0, 0, 2.2f}, {1.0f, 1.4f, 1.0f}, kDrill, {90, 0, 0});
        Engine(drone, root, -1.9f, 0.8f);
        return drone;
    };
}

platform::Template<Ship> CombatDroneTemplate() {
    return [](GameObject* parent) -> Ship* {
        auto* drone =
            Drone<S::Ships::CombatDrone, S::StateMachines::CombatDroneMachine>(parent, "CombatDrone");
        GameObject* root = drone->gameObject();
        drone->shipType = S::Ships::ShipType::CombatDrone;
        // Here it is turnSpeed that is left at the class's own value.
        drone->maxSpeed = 30;
        drone->holdSize = 40;
        // After the turn the cone's Y scale of 3.6 is its length and its Z scale of 1.0 its
        // height, so with a width of 1.6 the hull comes out flatter than it is wide.
        Part(root, "Body", PrimitiveType::Cone, {0, 0, 0}, {1.6f, 3.6f, 1.0f}, kCombatHull, {90, 0, 0});
        Part(root, "Wings", PrimitiveType::Box, {0, 0, -0.6f}, {4.0f, 0.25f, 1.4f}, kDark);
        // The guns stand 1.6 to either side, mirrored by the sign of side.
        for (int side : {-1, 1})
            Part(root, side < 0 ? "GunLeft" : "GunRight", PrimitiveType::Cylinder, {side * 1.6f, 0, 0.4f},
                 {0.25f, 1.8f, 0.25f}, kDark, {90, 0, 0});
        Engine(drone, root, -1.9f, 0.7f);
        return drone;
    };
}

platform::Template<Ship> SentryTemplate() {
    return [](GameObject* parent) -> Ship* {
        // Built by hand and not through Drone, because that helper would also add a state machine.
        // The root scale is repeated so the sentry matches the drones.
        GameObject* root = GameObject::Create("Sentry", parent);
        root->transform.localScale = {kDroneScale, kDroneScale, kDroneScale};
        auto* sentry = root->AddComponent<S::Ships::Sentry>();
        sentry->shipType = S::Ships::ShipType::Sentry;
        sentry->radius = 30;
        Part(root, "Base", PrimitiveType::Cylinder, {0, 0, 0}, {4, 1.2f, 4}, kSentryHull);
        Part(root, "Turret", PrimitiveType::Sphere, {0, 1.2f, 0}, {2.4f, 2.0f, 2.4f}, kDark);

        // An empty parent for the pair of barrels, so the sentry needs just one reference to show
        // or hide both. The missile pods are grouped in the same way.
        GameObject* cannons = GameObject::Create("AutoCannons", root);
        for (int side : {-1, 1})
            Part(cannons, "Barrel", PrimitiveType::Cylinder, {side * 0.5f, 1.3f, 1.6f}, {0.3f, 2.4f, 0.3f},
                 kSentryHull, {90, 0, 0});
        sentry->autoCannons = cannons;
        GameObject* beams = Part(root, "Beams", PrimitiveType::Cylinder, {0, 1.3f, 1.8f}, {0.5f, 3.0f, 0.5f},
                                 kBeam, {90, 0, 0});
        beams->GetComponent<MeshRenderer>()->emissive = true;
        // The auto cannons are the only weapon set left visible. All three sets occupy nearly the
        // same space around the turret, so the other two start hidden.
        beams->SetActive(false);
        sentry->beams = beams;
        GameObject* pods = GameObject::Create("MissilePods", root);
        for (int side : {-1, 1})
            Part(pods, "Pod", PrimitiveType::Box, {side * 1.3f, 1.3f, 0.4f}, {0.9f, 0.9f, 1.6f}, kCombatHull);
        pods->SetActive(false);
        sentry->missilePods = pods;

        // Placement markers: where it faces and how far it reaches.
        GameObject* direction =
            Part(root, "Directional", PrimitiveType::Cone, {0, 0, 5}, {2, 4, 0.3f}, kMarker, {90, 0, 0});
        // Both markers start hidden, and the sentry keeps a reference to each so they can be shown
        // when needed.
        direction->SetActive(false);
        sentry->directional = direction;
        GameObject* range =
            Part(root, "WeaponRange", PrimitiveType::Torus, {0, 0, 0}, {60, 0.5f, 60}, kMarker);
        range->SetActive(false);
        sentry->weaponRange = range;
        return sentry;
    };
}

}  // namespace scenes
