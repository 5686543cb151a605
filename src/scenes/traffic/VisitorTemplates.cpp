/*
 * Supplies the templates for the jump gate, the ship icon and the four visiting ships, modelled
 * from primitive shapes. Each template is a callable that builds a new object under a given parent
 * and returns its main component. A ship starts in Hull, which adds the ship class and its state
 * machine; Part and Glow then add the shapes, and the cargo and engine steps also record their
 * objects in the ship's lists. Ships are modelled along z, with the bridge or bow at positive z
 * and the engines at negative z.
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/LightFreighter.h"
#include "ships/visitors/MediumFreighter.h"
#include "ships/visitors/PassengerShip.h"
#include "ships/visitors/ResourceFreighter.h"
#include "traffic/JumpGate.h"
#include "traffic/ShipIcon.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::Vector3;
using platform::Vector4;
using S::Ships::Ship;
using S::Ships::ShipSize;
using S::Ships::ShipType;
using S::Ships::Visitor;

namespace {

// Visitors are civilian craft in white and grey, far larger than the station's drones, each kind with
// a coloured band so the player tells them apart: orange goods traders, green resource haulers, and a
// blue liner with rows of lit windows.
constexpr Vector4 kHull{0.82f, 0.84f, 0.86f, 1};
constexpr Vector4 kDark{0.24f, 0.26f, 0.30f, 1};
constexpr Vector4 kTrader{0.95f, 0.55f, 0.15f, 1};
constexpr Vector4 kHauler{0.35f, 0.75f, 0.35f, 1};
constexpr Vector4 kLiner{0.25f, 0.50f, 0.95f, 1};
constexpr Vector4 kWindow{1.0f, 0.92f, 0.60f, 1};
constexpr Vector4 kGate{0.50f, 0.54f, 0.62f, 1};
// The one colour of this palette with an alpha below 1.
constexpr Vector4 kGateField{0.45f, 0.75f, 1.0f, 0.55f};
// Used in turn by container index modulo 6, so the colours repeat only from the seventh container
// on.
const Vector4 kContainer[] = {{0.80f, 0.25f, 0.20f, 1}, {0.20f, 0.45f, 0.80f, 1}, {0.85f, 0.75f, 0.20f, 1},
                              {0.30f, 0.65f, 0.40f, 1}, {0.60f, 0.35f, 0.70f, 1}, {0.85f, 0.50f, 0.25f, 1}};

// Position, scale and rotation are all relative to the parent, with the rotation in degrees, so
// the pieces move with the ship's root.
GameObject* Part(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Vector4 colour, Vector3 euler = {0, 0, 0}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = position;
    o->transform.localScale = scale;
    o->transform.SetLocalEulerAngles(euler);
    o->AddComponent<MeshRenderer>(shape, colour);
    return o;
}

GameObject* Glow(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Vector4 colour) {
    GameObject* o = Part(parent, name, shape, position, scale, colour);
    // Marks the piece as emissive, which sets windows, beacons and the gate's field apart from
    // plain parts.
    o->GetComponent<MeshRenderer>()->emissive = true;
    return o;
}

// Engines at the tail, lit only while the ship flies.
void Engines(Ship* ship, GameObject* root, float z, std::initializer_list<float> xs, float size) {
    // One flame for each x given, so {0} makes a single central engine and {-1.6, 1.6} a pair.
    for (float x : xs) {
        GameObject* engine = GameObject::Create("EngineFlame", root);
        engine->transform.localPosition = {x, 0, z};
        // The half turn about y points the engine's forward axis out of the tail.
        engine->transform.SetLocalEulerAngles({0, 180, 0});
        auto* flame = engine->AddComponent<platform::ParticleSystem>();
        flame->emissionRate = 50;
        flame->startLifetime = 0.5f;
        // At a speed of 12 for a lifetime of 0.5, the flame is about 6 units long.
        flame->startSpeed = 12;
        flame->startSize = size;
        flame->endSizeFactor = 0.2f;
        flame->shapeAngle = 6;
        flame->startColor = {1.0f, 0.85f, 0.55f, 1};
        flame->endColor = {1.0f, 0.35f, 0.1f, 0};
        // Starts switched off; the ship reaches it through the list filled on the next line.
        engine->SetActive(false);
        ship->particleSystems.emplace_back(engine);
    }
}

// Returns the concrete class rather than Ship, so a template can go on to set holdSize and pass
// the ship to Containers, which takes a Visitor. Speed and turning are the same for all four
// kinds.
template <class Kind>
Kind* Hull(GameObject* parent, const std::string& name, ShipType type, ShipSize size) {
    GameObject* root = GameObject::Create(name, parent);
    auto* ship = root->AddComponent<Kind>();
    root->AddComponent<S::StateMachines::ShipStateMachine>();
    ship->shipType = type;
    ship->shipSize = size;
    ship->maxSpeed = 120;
    ship->turnSpeed = 1;
    return ship;
}

// Containers stand in rows along the spine, hidden until the trader's load shows some of them.
void Containers(Visitor* ship, GameObject* root, int count, float z0, float pitch, bool shown) {
    for (int i = 0; i < count; ++i) {
        // Even indexes go to negative x and odd ones to positive x. At a width of 2.8, the columns
        // leave a gap of 0.6 along the middle.
        const float x = (i % 2 == 0) ? -1.7f : 1.7f;
        // Integer division puts two containers in each row. With z0 = -3 and a pitch of 5,
        // containers 0 and 1 stand at -3 and container 2 at 2.
        const float z = z0 + pitch * static_cast<float>(i / 2);
        GameObject* c = Part(root, "Container" + std::to_string(i), PrimitiveType::Box, {x, 0.6f, z},
                             {2.8f, 2.6f, 4.2f}, kContainer[i % 6]);
        c->SetActive(shown);
        // Hidden containers are listed too, in the order they are built, from the tail forward.
        ship->containers.emplace_back(c);
    }
}

}  // namespace

platform::Template<S::JumpGate> JumpGateTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("JumpGate", parent);
        auto* gate = root->AddComponent<S::JumpGate>();
        // About 300 units across, so a gate 4000 units out still reads as a ring on a phone.
        Part(root, "Ring", PrimitiveType::GateRing, {0, 0, 0}, {300, 300, 300}, kGate);
        // At 230 across, the field is smaller than the 300-unit ring and lies within its outline.
        Glow(root, "Field", PrimitiveType::Quad, {0, 0, 0}, {230, 230, 1}, kGateField);
        for (int i = 0; i < 4; ++i) {
            GameObject* beacon = Glow(root, "Beacon" + std::to_string(i), PrimitiveType::Sphere, {0, 0, 0},
                                      {18, 18, 18}, kWindow);
            // Quarter turns converted to radians: the beacons sit at 0, 90, 180 and 270 degrees.
            // At a radius of 160 they are just outside the ring's half-width of 150; the second
            // lands at (0, 160).
            const float a = 90.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
            beacon->transform.localPosition = {160 * std::cos(a), 160 * std::sin(a), 0};
        }
        return gate;
    };
}

platform::Template<S::ShipIcon> ShipIconTemplate() {
    // The object carries nothing but the ShipIcon component at this point.
    return [](GameObject* parent) { return GameObject::Create("ShipIcon", parent)->AddComponent<S::ShipIcon>(); };
}

// Nothing is built while the vector is filled; each entry builds a fresh ship when it is called.
// The lambdas name Ship* as their return type because each creates a different class.
std::vector<platform::Template<Ship>> VisitorTemplates() {
    std::vector<platform::Template<Ship>> kinds;
    kinds.emplace_back([](GameObject* parent) -> Ship* {
        auto* ship = Hull<S::Ships::LightFreighter>(parent, "LightFreighter", ShipType::Freighter, ShipSize::Light);
        GameObject* root = ship->gameObject();
        ship->holdSize = 40;
        Part(root, "Spine", PrimitiveType::Box, {0, 0, 0}, {1.4f, 1.4f, 14}, kDark);
        Part(root, "Bridge", PrimitiveType::Box, {0, 0.6f, 7.5f}, {3.6f, 2.6f, 3.2f}, kHull);
        // The bridge's front face is at 7.5 + 1.6 = 9.1, so this strip, 0.1 thick and centred at
        // 9.15, lies right on it. Moving the bridge means moving the strip.
        Glow(root, "Windows", PrimitiveType::Box, {0, 1.2f, 9.15f}, {2.8f, 0.6f, 0.1f}, kWindow);
        // Slightly wider and taller than the bridge, so the colour stays visible where the two
        // overlap at the bridge's back.
        Part(root, "Band", PrimitiveType::Box, {0, 0.6f, 5.7f}, {3.7f, 2.7f, 0.6f}, kTrader);
        // The quarter turn about x lays the upright cylinder along the ship's length.
        Part(root, "EngineBlock", PrimitiveType::Cylinder, {0, 0, -7.5f}, {3.2f, 3, 3.2f}, kHull, {90, 0, 0});
        Containers(ship, root, 3, -3, 5, false);
        Engines(ship, root, -9.2f, {0}, 1.6f);
        return ship;
    });
    kinds.emplace_back([](GameObject* parent) -> Ship* {
        auto* ship =
            Hull<S::Ships::MediumFreighter>(parent, "MediumFreighter", ShipType::Freighter, ShipSize::Medium);
        GameObject* root = ship->gameObject();
        ship->holdSize = 80;
        Part(root, "Spine", PrimitiveType::Box, {0, 0, 0}, {1.6f, 1.6f, 22}, kDark);
        Part(root, "Bridge", PrimitiveType::Box, {0, 1, 11.5f}, {4.6f, 3.4f, 4}, kHull);
        Glow(root, "Windows", PrimitiveType::Box, {0, 1.8f, 13.55f}, {3.6f, 0.7f, 0.1f}, kWindow);
        Part(root, "Band", PrimitiveType::Box, {0, 1, 9.3f}, {4.7f, 3.5f, 0.7f}, kTrader);
        Part(root, "EngineBlock", PrimitiveType::Box, {0, 0, -11.5f}, {6, 3.4f, 3.4f}, kHull);
        // Six containers make three pairs, at z -7, -1.5 and 4.
        Containers(ship, root, 6, -7, 5.5f, false);
        Engines(ship, root, -13.4f, {-1.6f, 1.6f}, 1.8f);
        return ship;
    });
    kinds.emplace_back([](GameObject* parent) -> Ship* {
        auto* ship =
            Hull<S::Ships::ResourceFreighter>(parent, "ResourceFreighter", ShipType::Resource, ShipSize::Medium);
        GameObject* root = ship->gameObject();
        ship->holdSize = 120;
        Part(root, "Spine", PrimitiveType::Box, {0, 0, 0}, {1.8f, 1.8f, 22}, kDark);
        Part(root, "Bridge", PrimitiveType::Cylinder, {0, 0.8f, 12}, {5, 3, 5}, kHull);
        Part(root, "Band", PrimitiveType::Torus, {0, 0.8f, 12}, {5.6f, 1.2f, 5.6f}, kHauler);
        Glow(root, "Windows", PrimitiveType::Box, {0, 1.6f, 14.5f}, {3, 0.6f, 0.1f}, kWindow);
        // Bulk tanks rather than boxes; all six full when the hauler sets out.
        for (int i = 0; i < 6; ++i) {
            // Places the tanks in the same pairs as the medium freighter's containers, but a
            // little further apart at 2.0 from the middle.
            const float x = (i % 2 == 0) ? -2.0f : 2.0f;
            const float z = -7 + 5.5f * static_cast<float>(i / 2);
            GameObject* tank = Part(root, "Container" + std::to_string(i), PrimitiveType::Capsule, {x, 0, z},
                                    {3.2f, 5, 3.2f}, i % 2 == 0 ? kHauler : kHull, {90, 0, 0});
            // Tanks join the same list as box containers, yet are never switched off here, so they
            // start visible.
            ship->containers.emplace_back(tank);
        }
        Part(root, "EngineBlock", PrimitiveType::Box, {0, 0, -11.5f}, {6, 3, 3}, kHull);
        Engines(ship, root, -13.2f, {-1.5f, 1.5f}, 1.8f);
        return ship;
    });
    kinds.emplace_back([](GameObject* parent) -> Ship* {
        // This kind gets no containers, so its template leaves that list as the class made it.
        auto* ship = Hull<S::Ships::PassengerShip>(parent, "PassengerShip", ShipType::Cruise, ShipSize::Heavy);
        GameObject* root = ship->gameObject();
        ship->holdSize = 10;
        Part(root, "Hull", PrimitiveType::Capsule, {0, 0, 0}, {6, 26, 6}, kHull, {90, 0, 0});
        Part(root, "Bow", PrimitiveType::Cone, {0, 0, 14.5f}, {5, 5, 5}, kHull, {90, 0, 0});
        Part(root, "Fin", PrimitiveType::Box, {0, 3.8f, -6}, {0.6f, 4, 8}, kLiner);
        Part(root, "Wings", PrimitiveType::Box, {0, -0.5f, -5}, {16, 0.6f, 5}, kHull);
        // The diameter of 6.3 against the hull's 6 keeps the band just proud of the surface.
        Part(root, "Band", PrimitiveType::Cylinder, {0, 0, 4}, {6.3f, 1.2f, 6.3f}, kLiner, {90, 0, 0});
        // One pass per side: -1 puts the strip at x = -2.9 and 1 at 2.9, close to the hull's
        // half-width of 3.
        for (int side : {-1, 1})
            Glow(root, side < 0 ? "WindowsLeft" : "WindowsRight", PrimitiveType::Box, {side * 2.9f, 0.9f, -1},
                 {0.15f, 0.7f, 16}, kWindow);
        Engines(ship, root, -13.5f, {-1.6f, 1.6f}, 2.2f);
        return ship;
    });
    return kinds;
}

}  // namespace scenes
