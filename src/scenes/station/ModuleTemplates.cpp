#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/station/StationBuilder.h"
#include "ships/DroneControl.h"
#include "station/AgricultureModule.h"
#include "station/CommandCenter.h"
#include "station/DrydockModule.h"
#include "station/HabitationModule.h"
#include "station/ModuleTypeNames.h"
#include "station/PowerModule.h"
#include "station/StationModule.h"
#include "station/StorageModule.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::Vector3;
using platform::Vector4;
namespace ui = platform::ui;

namespace {

constexpr Vector4 kHull{0.62f, 0.66f, 0.72f, 1};
constexpr Vector4 kDarkHull{0.36f, 0.40f, 0.47f, 1};
constexpr Vector4 kAccent{0.95f, 0.66f, 0.18f, 1};
constexpr Vector4 kGlass{0.45f, 0.80f, 0.55f, 0.8f};
constexpr Vector4 kPanel{0.16f, 0.28f, 0.62f, 1};
constexpr Vector4 kLight{0.65f, 0.85f, 1.0f, 1};

GameObject* Model(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                  Vector3 scale, Vector4 colour, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = position;
    o->transform.localScale = scale;
    o->AddComponent<MeshRenderer>(shape, colour);
    if (!shown) o->SetActive(false);
    return o;
}

// The floating integrity panel with its repair confirmation, on a canvas of the module's own so it goes
// with the module when the stack is rebuilt.
void AddDamagePanel(S::StationModule* module, GameObject* root) {
    GameObject* canvasObject = GameObject::Create("DamageCanvas", root);
    ui::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->uiScaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
    canvas->sortingOrder = 1;

    GameObject* panel = kit::MakeRect(canvasObject, "DamagePanel", {0, 0}, {0, 0}, {220, 80});
    kit::AddImage(panel, kit::palette::panel);
    GameObject* name = kit::MakeRect(panel, "ModuleName", {0.5f, 1}, {0, -16}, {210, 28});
    module->moduleName = kit::AddText(name, "", 18);
    GameObject* integrity = kit::MakeRect(panel, "DamageText", {0, 0}, {60, 24}, {100, 36});
    module->damageText = kit::AddText(integrity, "", 24, ui::TextAnchor::MiddleCenter, kit::palette::accent);
    kit::MakeButton(panel, "Repair", "Repair", {1, 0}, {-55, 24}, {90, 36},
                    [module] { module->ClickDamage(); });
    panel->SetActive(false);
    module->damagePanel = panel;

    GameObject* confirm = kit::MakeRect(canvasObject, "DamageConfirmPanel", {0.5f, 0.5f}, {0, 0}, {360, 150});
    kit::AddImage(confirm, kit::palette::panel);
    GameObject* question = kit::MakeRect(confirm, "Question", {0.5f, 1}, {0, -40}, {340, 60});
    kit::AddText(question, "Send a worker drone to repair this module?", 20);
    kit::MakeButton(confirm, "Yes", "Yes", {0.5f, 0}, {-70, 35}, {110, 44},
                    [module] { module->ConfirmRepair(); });
    kit::MakeButton(confirm, "No", "No", {0.5f, 0}, {70, 35}, {110, 44},
                    [module] { module->CancelRepair(); });
    confirm->SetActive(false);
    module->damageConfirmPanel = confirm;
}

void AddSmoke(S::StationModule* module, GameObject* at) {
    GameObject* smokeObject = GameObject::Create("DamageSmoke", at);
    auto* smoke = smokeObject->AddComponent<platform::ParticleSystem>();
    smoke->emissionRate = 12;
    smoke->startLifetime = 4;
    smoke->startSpeed = 3;
    smoke->startSize = 4;
    smoke->endSizeFactor = 3;
    smoke->startColor = {0.25f, 0.25f, 0.25f, 0.8f};
    smoke->endColor = {0.1f, 0.1f, 0.1f, 0};
    smoke->shape = platform::ParticleShape::Sphere;
    smoke->shapeRadius = 6;
    smoke->additive = false;
    smoke->gravity = {0, 1.5f, 0};
    smokeObject->SetActive(false);
    module->damageSmokeParticles = smoke;
}

// What every module has: the root with its behaviour, the bottom connection `height` below the top, the
// look-at point halfway down, the damage panel and, where the kind shows it, the smoke.
template <class T>
T* MakeModule(GameObject* parent, StationModuleTypes type, float height, bool smoke) {
    GameObject* root = GameObject::Create(S::ModuleTypeName(type), parent);
    auto* module = root->AddComponent<T>();
    module->moduleType = type;
    GameObject* bottom = GameObject::Create("BottomConnection", root);
    bottom->transform.localPosition = {0, -height, 0};
    module->bottomConnection = bottom;
    GameObject* lookAt = GameObject::Create("LookAt", root);
    lookAt->transform.localPosition = {0, -height / 2, 0};
    module->lookAt = lookAt;
    if (smoke) AddSmoke(module, lookAt);
    AddDamagePanel(module, root);
    return module;
}

S::StationModule* BuildCommandCenter(GameObject* parent) {
    auto* module = MakeModule<S::CommandCenter>(parent, StationModuleTypes::CommandCenter, 44, true);
    GameObject* root = module->gameObject();
    const float bodies[3][2] = {{16, 30}, {21, 36}, {26, 42}};
    for (int i = 0; i < 3; ++i) {
        const float width = bodies[i][0], height = bodies[i][1];
        GameObject* body = Model(root, "Body" + std::to_string(i), PrimitiveType::Cylinder,
                                 {0, -height / 2, 0}, {width, height, width}, kHull, i == 0);
        Model(body, "Band", PrimitiveType::Torus, {0, 0.15f, 0}, {1.25f, 0.1f, 1.25f}, kAccent);
        module->modules.emplace_back(body);
    }
    const Vector3 antennas[4] = {{4, 0, 3}, {-5, 0, 2}, {1, 0, -5}, {-2, 0, 5}};
    for (int i = 0; i < 4; ++i) {
        const float height = 10 + 3.0f * i;
        GameObject* antenna =
            Model(root, "Antenna" + std::to_string(i), PrimitiveType::Cylinder,
                  antennas[i] + Vector3{0, height / 2, 0}, {0.6f, height, 0.6f}, kLight, false);
        Model(antenna, "Tip", PrimitiveType::Sphere, {0, 0.5f, 0}, {3, 0.15f, 3}, kAccent);
        module->comms.emplace_back(antenna);
    }
    return module;
}

S::StationModule* BuildDroneControl(GameObject* parent) {
    auto* module = MakeModule<S::DroneControl>(parent, StationModuleTypes::DroneControl, 24, false);
    GameObject* root = module->gameObject();
    Model(root, "Hub", PrimitiveType::Box, {0, -12, 0}, {18, 16, 18}, kDarkHull);
    // Five arms, one more every five levels, each with four docks along it; a docked drone faces the
    // look-at point just outside its dock.
    for (int arm = 0; arm < 5; ++arm) {
        GameObject* pivot = GameObject::Create("Arm" + std::to_string(arm), root);
        pivot->transform.localPosition = {0, -12, 0};
        pivot->transform.SetLocalEulerAngles({0, 72.0f * arm, 0});
        Model(pivot, "Beam", PrimitiveType::Box, {0, 0, 24}, {3, 2, 30}, kHull);
        for (int dock = 0; dock < 4; ++dock) {
            const float along = 14 + 6.0f * dock;
            GameObject* point = GameObject::Create("Dock" + std::to_string(dock), pivot);
            point->transform.localPosition = {2.5f, 0, along};
            GameObject* look = GameObject::Create("LookAt" + std::to_string(dock), pivot);
            look->transform.localPosition = {6, 0, along};
            module->shipDockPoints.emplace_back(point);
            module->lookatPoints.emplace_back(look);
        }
        module->droneArms.emplace_back(pivot);
    }
    return module;
}

S::StationModule* BuildIndustry(GameObject* parent) {
    auto* module = MakeModule<S::StorageModule>(parent, StationModuleTypes::Industry, 32, false);
    GameObject* root = module->gameObject();
    Model(root, "Spine", PrimitiveType::Cylinder, {0, -16, 0}, {7, 32, 7}, kDarkHull);
    module->moduleSections.emplace_back(
        Model(root, "StorageSection", PrimitiveType::Box, {0, -9, 0}, {22, 12, 22}, kHull, false));
    module->moduleSections.emplace_back(
        Model(root, "CraftingSection", PrimitiveType::Cylinder, {0, -24, 0}, {20, 12, 20}, kAccent, false));
    // Six bays around the storage section, growing from small crates to one large hold.
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.0f * i);
        const float size = i < 5 ? 4.0f + i : 12.0f;
        const float radius = i < 5 ? 15.0f : 0.0f;
        Vector3 position{radius * std::sin(angle), -9 + (i < 5 ? 0.0f : 8.0f), radius * std::cos(angle)};
        module->storageUnits.emplace_back(Model(root, "StorageUnit" + std::to_string(i), PrimitiveType::Box,
                                                position, {size, size, size}, kHull, false));
    }
    return module;
}

S::StationModule* BuildPowerModule(GameObject* parent) {
    auto* module = MakeModule<S::PowerModule>(parent, StationModuleTypes::PowerModule, 20, false);
    GameObject* root = module->gameObject();
    Model(root, "Core", PrimitiveType::Cylinder, {0, -10, 0}, {8, 20, 8}, kDarkHull);
    for (int i = 0; i < 3; ++i) {
        GameObject* panel = Model(root, "SolarPanel" + std::to_string(i), PrimitiveType::Box, {0, -10, 0},
                                  {70, 0.5f, 12}, kPanel);
        panel->transform.SetLocalEulerAngles({0, 60.0f * i, 0});
        module->solarPanels.emplace_back(panel);
    }
    return module;
}

S::StationModule* BuildAgricultureHub(GameObject* parent) {
    auto* module = MakeModule<S::AgricultureModule>(parent, StationModuleTypes::AgricultureHub, 28, false);
    GameObject* root = module->gameObject();
    Model(root, "Base", PrimitiveType::Cylinder, {0, -22, 0}, {26, 8, 26}, kHull);
    for (int i = 0; i < 2; ++i)
        module->domes.emplace_back(Model(root, "Dome" + std::to_string(i), PrimitiveType::Sphere, {0, -14, 0},
                                         {24.0f + 4 * i, 16, 24.0f + 4 * i}, kGlass));
    return module;
}

S::StationModule* BuildHabitation(GameObject* parent) {
    auto* module = MakeModule<S::HabitationModule>(parent, StationModuleTypes::Habitation, 26, false);
    GameObject* root = module->gameObject();
    Model(root, "Core", PrimitiveType::Cylinder, {0, -13, 0}, {10, 26, 10}, kHull);
    for (int i = 0; i < 4; ++i) {
        const float size = 40.0f + 12 * i;
        GameObject* ring = Model(root, "Ring" + std::to_string(i), PrimitiveType::Torus, {0, -13, 0},
                                 {size, 6, size}, i % 2 ? kHull : kLight, false);
        module->modules.emplace_back(ring);
    }
    module->habitationRing = module->modules.front();
    return module;
}

GameObject* Ship(GameObject* parent, const std::string& name, Vector3 scale, Vector4 colour) {
    GameObject* ship = Model(parent, name, PrimitiveType::Capsule, {0, 0, 0}, scale, colour);
    ship->transform.SetLocalEulerAngles({90, 0, 0});
    GameObject* engine = GameObject::Create("Engine", ship);
    engine->transform.localPosition = {0, -0.5f, 0};
    auto* flame = engine->AddComponent<platform::ParticleSystem>();
    flame->startColor = {0.5f, 0.7f, 1, 1};
    flame->startSpeed = 4;
    return ship;
}

S::StationModule* BuildDrydock(GameObject* parent) {
    auto* module = MakeModule<S::DrydockModule>(parent, StationModuleTypes::Drydock, 20, true);
    GameObject* root = module->gameObject();
    Model(root, "Keel", PrimitiveType::Box, {0, -18, 0}, {50, 3, 14}, kDarkHull);
    for (int side : {-1, 1}) {
        Model(root, side < 0 ? "GantryLeft" : "GantryRight", PrimitiveType::Box, {0, -8, side * 9.0f},
              {50, 2, 2}, kHull);
        Model(root, side < 0 ? "PylonLeft" : "PylonRight", PrimitiveType::Box, {side * 24.0f, -10, 0},
              {2, 18, 20}, kHull);
    }
    GameObject* location = GameObject::Create("ShipLocation", module->lookAt.get());
    module->shipLocation = location;
    struct Look {
        const char* name;
        Vector3 scale;
        Vector4 colour;
    };
    const Look looks[7] = {
        {"LightFreighter", {5, 16, 5}, kHull},   {"MediumFreighter", {7, 24, 7}, kHull},
        {"LightFighter", {3, 10, 3}, kAccent},   {"HeavyFighter", {4, 13, 4}, kAccent},
        {"Shuttle", {4, 9, 4}, kLight},          {"LightFrigate", {6, 28, 6}, kDarkHull},
        {"HeavyFrigate", {8, 36, 8}, kDarkHull},
    };
    for (const Look& look : looks)
        module->ships.push_back(
            [look](GameObject* p) { return Ship(p, look.name, look.scale, look.colour); });
    return module;
}

}  // namespace

platform::Template<S::StationModule> ModuleTemplate(StationModuleTypes type) {
    switch (type) {
        case StationModuleTypes::CommandCenter:
            return BuildCommandCenter;
        case StationModuleTypes::DroneControl:
            return BuildDroneControl;
        case StationModuleTypes::Industry:
            return BuildIndustry;
        case StationModuleTypes::PowerModule:
            return BuildPowerModule;
        case StationModuleTypes::AgricultureHub:
            return BuildAgricultureHub;
        case StationModuleTypes::Habitation:
            return BuildHabitation;
        case StationModuleTypes::Drydock:
            return BuildDrydock;
    }
    return {};
}

}  // namespace scenes
