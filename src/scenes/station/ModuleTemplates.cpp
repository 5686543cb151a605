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
#include "ui/CloseOnBack.h"
#include "ui/ModuleDamagePanel.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::Vector3;
using platform::Vector4;
namespace ui = platform::ui;

namespace {

// Hulls are kept light so the star's shading reads on them; each kind carries its own accent colour, and
// the emissive parts (windows, landing lights, glowing vents) stay bright on the shaded side and in the
// dark, so a module is known at a glance on a phone.
constexpr Vector4 kHull{0.78f, 0.80f, 0.84f, 1};
constexpr Vector4 kHullWarm{0.82f, 0.79f, 0.74f, 1};
constexpr Vector4 kTrim{0.34f, 0.40f, 0.50f, 1};
constexpr Vector4 kSpine{0.60f, 0.63f, 0.69f, 1};
constexpr Vector4 kCollarGlow{0.40f, 0.85f, 1.0f, 1};

constexpr Vector4 kWindow{0.55f, 0.92f, 1.0f, 1};  // command center
constexpr Vector4 kCommandTrim{0.22f, 0.36f, 0.62f, 1};
constexpr Vector4 kGold{0.95f, 0.76f, 0.32f, 1};
constexpr Vector4 kBeacon{1.0f, 0.28f, 0.22f, 1};

constexpr Vector4 kDroneAmber{1.0f, 0.64f, 0.16f, 1};  // drone control
constexpr Vector4 kDroneStripe{0.93f, 0.52f, 0.16f, 1};
constexpr Vector4 kPadGreen{0.35f, 1.0f, 0.55f, 1};

constexpr Vector4 kOchre{0.92f, 0.70f, 0.26f, 1};  // industry
constexpr Vector4 kCopper{0.80f, 0.47f, 0.28f, 1};
constexpr Vector4 kForge{1.0f, 0.50f, 0.16f, 1};
constexpr Vector4 kCrates[3] = {{0.88f, 0.46f, 0.20f, 1}, {0.26f, 0.62f, 0.66f, 1}, {0.86f, 0.74f, 0.30f, 1}};

constexpr Vector4 kSolarCell{0.16f, 0.34f, 0.82f, 1};  // power
constexpr Vector4 kSolarFrame{0.86f, 0.88f, 0.92f, 1};
constexpr Vector4 kReactor{1.0f, 0.92f, 0.48f, 1};

constexpr Vector4 kDomeGlass{0.50f, 0.95f, 0.55f, 0.45f};  // agriculture
constexpr Vector4 kCrops{0.30f, 0.78f, 0.32f, 1};
constexpr Vector4 kLeafGlow{0.45f, 1.0f, 0.50f, 1};

constexpr Vector4 kRing{0.80f, 0.81f, 0.80f, 1};  // habitation
constexpr Vector4 kCabinLight{1.0f, 0.86f, 0.56f, 1};
constexpr Vector4 kTeal{0.26f, 0.66f, 0.70f, 1};

constexpr Vector4 kGantry{0.90f, 0.76f, 0.30f, 1};  // drydock
constexpr Vector4 kWorkLight{1.0f, 0.96f, 0.86f, 1};
constexpr Vector4 kFrigate{0.58f, 0.64f, 0.74f, 1};

GameObject* Model(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                  Vector3 scale, Vector4 colour, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = position;
    o->transform.localScale = scale;
    o->AddComponent<MeshRenderer>(shape, colour);
    if (!shown) o->SetActive(false);
    return o;
}

GameObject* Glow(GameObject* parent, const std::string& name, PrimitiveType shape, Vector3 position,
                 Vector3 scale, Vector4 colour) {
    GameObject* o = Model(parent, name, shape, position, scale, colour);
    o->GetComponent<MeshRenderer>()->emissive = true;
    return o;
}

// An empty object that switches a set of parts on and off together; the level-driven models are groups so
// that their parts keep their own proportions.
GameObject* Group(GameObject* parent, const std::string& name, Vector3 position = {}, bool shown = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = position;
    if (!shown) o->SetActive(false);
    return o;
}

GameObject* Turned(GameObject* o, Vector3 degrees) {
    o->transform.SetLocalEulerAngles(degrees);
    return o;
}

Vector3 OnCircle(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A lit band of windows: a glowing strip just proud of the hull, broken into panes by thin mullions.
void WindowBand(GameObject* parent, const std::string& name, float y, float radius, float height, int panes,
                Vector4 glow, Vector4 frame) {
    Glow(parent, name, PrimitiveType::Cylinder, {0, y, 0}, {2 * radius + 0.3f, height, 2 * radius + 0.3f},
         glow);
    for (int i = 0; i < panes; ++i)
        Turned(Model(parent, name + "Mullion" + std::to_string(i), PrimitiveType::Box,
                     OnCircle(radius + 0.15f, 360.0f * i / panes, y), {0.7f, height + 0.2f, 0.5f}, frame),
               {0, 360.0f * i / panes, 0});
}

// The column between modules: a spine down the middle to the bottom connection, ending in a docking collar
// with a glowing seal, so each module visibly plugs into the one below it.
void Spine(GameObject* root, float from, float to, float radius = 2.6f) {
    Model(root, "Spine", PrimitiveType::Cylinder, {0, (from + to) / 2, 0},
          {2 * radius, from - to, 2 * radius}, kSpine);
    Model(root, "BottomCollar", PrimitiveType::Cylinder, {0, to + 1.2f, 0}, {9, 2.4f, 9}, kTrim);
    Glow(root, "CollarSeal", PrimitiveType::Cylinder, {0, to + 1.2f, 0}, {9.3f, 0.5f, 9.3f}, kCollarGlow);
}

// The floating integrity panel with its repair confirmation, on a canvas of the module's own so it goes
// with the module when the stack is rebuilt. The canvas scales like the main one and is drawn beneath
// it, so the overlay and every panel stay on top of the markers and take their taps.
void AddDamagePanel(S::StationModule* module, GameObject* root) {
    GameObject* canvasObject = GameObject::Create("DamageCanvas", root);
    ui::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    kit::ScaleFromReference(canvas);
    canvas->sortingOrder = -1;
    auto* marker = canvasObject->AddComponent<S::UIs::ModuleDamagePanel>();

    // The panel is placed by a point beside the module; it hangs a little left of that point and centred
    // on it in height, so it stays on screen beside a module in the middle of a portrait screen too.
    GameObject* panel = kit::MakeRect(canvasObject, "DamagePanel", {0, 0}, {0, 0}, {440, 216});
    ui::RectTransform::Of(panel)->pivot = {0.3f, 0.5f};
    kit::AddImage(panel, kit::palette::panel);
    // Name along the top, integrity bottom left, the repair button bottom right: side by side, so the
    // figure is never under the button. The name and the figure take the panel's width, which the
    // marker narrows on a screen with less room, so both shrink to fit rather than leave the panel.
    GameObject* name = kit::MakeRect(panel, "ModuleName", {0, 1}, {0, -12}, {0, 56});
    auto* nameRect = ui::RectTransform::Of(name);
    nameRect->SetAnchors({0, 1}, {1, 1});
    nameRect->pivot = {0.5f, 1};
    nameRect->sizeDelta = {-20, 56};
    module->moduleName = kit::AddText(name, "", kit::kBodyFont);
    module->moduleName->resizeTextForBestFit = true;
    module->moduleName->resizeTextMinSize = kit::kMinFont;
    module->moduleName->resizeTextMaxSize = kit::kBodyFont;
    GameObject* integrity = kit::MakeRect(panel, "DamageText", {0, 0}, {12, 12}, {0, 128});
    auto* integrityRect = ui::RectTransform::Of(integrity);
    integrityRect->SetAnchors({0, 0}, {1, 0});
    integrityRect->SetOffsetMin({12, 12});
    integrityRect->SetOffsetMax({-(12 + 208 + 12), 12 + 128});
    module->damageText = kit::AddText(integrity, "", 44, ui::TextAnchor::MiddleCenter, kit::palette::accent);
    module->damageText->resizeTextForBestFit = true;
    module->damageText->resizeTextMinSize = kit::kMinFont;
    module->damageText->resizeTextMaxSize = 44;
    kit::MakeButton(panel, "Repair", "Repair", {1, 0}, {-12, 12}, {208, kit::kMinTouch},
                    [module] { module->ClickDamage(); });
    panel->SetActive(false);
    module->damagePanel = panel;
    marker->damagePanel = panel;

    // The question stands alone in the middle of the screen, over a shade that keeps taps off the view.
    GameObject* confirm = kit::MakeFill(canvasObject, "DamageConfirmPanel");
    kit::AddImage(confirm, ui::Color{0, 0, 0, 0.45f});
    GameObject* box = kit::MakeRect(confirm, "Box", {0.5f, 0.5f}, {0, 0}, {900, 440});
    kit::AddImage(box, kit::palette::panel);
    // The question in the upper part of the box, the answers below it: rectangles are placed by their
    // own top and bottom edges here.
    GameObject* question = kit::MakeRect(box, "Question", {0.5f, 1}, {0, -32}, {820, 200});
    kit::AddText(question, "Send a worker drone to repair this module?", 44);
    kit::MakeButton(box, "Yes", "Yes", {0.5f, 0}, {-180, 48}, {300, kit::kMinTouch},
                    [module] { module->ConfirmRepair(); });
    kit::MakeButton(box, "No", "No", {0.5f, 0}, {180, 48}, {300, kit::kMinTouch},
                    [module] { module->CancelRepair(); });
    confirm->SetActive(false);
    module->damageConfirmPanel = confirm;
    marker->confirmPanel = confirm;
    auto* back = confirm->AddComponent<S::UIs::CloseOnBack>();
    back->onBack = [module] { module->CancelRepair(); };
}

void AddSmoke(S::StationModule* module, GameObject* at) {
    GameObject* smokeObject = GameObject::Create("DamageSmoke", at);
    auto* smoke = smokeObject->AddComponent<platform::ParticleSystem>();
    smoke->emissionRate = 16;
    smoke->startLifetime = 4;
    smoke->startSpeed = 3;
    smoke->startSize = 4;
    smoke->endSizeFactor = 3;
    // Light grey puffs that darken as they thin out: dark smoke would vanish against the sky. They start
    // near the hull's skin, not deep inside it, so they show as soon as they are made.
    smoke->startColor = {0.66f, 0.64f, 0.62f, 0.8f};
    smoke->endColor = {0.28f, 0.28f, 0.30f, 0};
    smoke->shape = platform::ParticleShape::Sphere;
    smoke->shapeRadius = 17;
    smoke->additive = false;
    smoke->gravity = {0, 0.6f, 0};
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

// One tier of a hull: a drum with a lit window band and a dark flange below it.
struct Tier {
    float top, height, radius;
};

GameObject* CommandBody(GameObject* root, int index, std::initializer_list<Tier> tiers, float pods) {
    GameObject* body = Group(root, "Body" + std::to_string(index), {}, index == 0);
    const Tier& first = *tiers.begin();
    Model(body, "Cap", PrimitiveType::Sphere, {0, first.top, 0},
          {1.7f * first.radius, 6, 1.7f * first.radius}, kHull);
    int t = 0;
    float bottom = first.top, last = first.radius;
    for (const Tier& tier : tiers) {
        const std::string n = "Tier" + std::to_string(t++);
        const float mid = tier.top - tier.height / 2;
        Model(body, n, PrimitiveType::Cylinder, {0, mid, 0}, {2 * tier.radius, tier.height, 2 * tier.radius},
              kHull);
        WindowBand(body, n + "Windows", tier.top - tier.height * 0.35f, tier.radius, 1.5f,
                   static_cast<int>(tier.radius * 0.9f), kWindow, kCommandTrim);
        Model(body, n + "Flange", PrimitiveType::Cylinder, {0, tier.top - tier.height - 0.5f, 0},
              {2 * tier.radius + 2.5f, 1, 2 * tier.radius + 2.5f}, kCommandTrim);
        bottom = tier.top - tier.height - 1;
        last = tier.radius;
    }
    // The hull tapers into the spine below.
    Turned(Model(body, "Keel", PrimitiveType::Cone, {0, bottom - 4, 0}, {1.7f * last, 8, 1.7f * last}, kHull),
           {180, 0, 0});
    // Bigger hulls carry observation pods on four sides.
    if (pods > 0) {
        const Tier& widest = *(tiers.begin() + 1);
        const float y = widest.top - widest.height / 2;
        for (int i = 0; i < 4; ++i) {
            const float angle = 45 + 90.0f * i;
            GameObject* pod =
                Group(body, "Pod" + std::to_string(i), OnCircle(widest.radius + pods / 2, angle, y));
            Turned(pod, {0, angle, 0});
            Model(pod, "Shell", PrimitiveType::Capsule, {}, {pods * 0.8f, pods * 1.6f, pods * 0.8f}, kHull);
            Glow(pod, "Window", PrimitiveType::Box, {0, 0, pods * 0.38f}, {pods * 0.5f, pods * 0.9f, 0.3f},
                 kWindow);
        }
    }
    return body;
}

S::StationModule* BuildCommandCenter(GameObject* parent) {
    auto* module = MakeModule<S::CommandCenter>(parent, StationModuleTypes::CommandCenter, 44, true);
    GameObject* root = module->gameObject();
    Spine(root, -24, -44, 2.8f);
    // Three hulls, each a tier taller and wider than the last, as the command center grows.
    module->modules.emplace_back(CommandBody(root, 0, {{-3, 8, 8}, {-12, 12, 11}}, 0));
    module->modules.emplace_back(CommandBody(root, 1, {{-3, 7, 9}, {-11, 10, 13}, {-22, 7, 11}}, 4));
    module->modules.emplace_back(
        CommandBody(root, 2, {{-3, 7, 10}, {-11, 11, 15.5f}, {-23, 7, 13}, {-31, 4, 10}}, 5.5f));

    // Four antennas that go up one by one as communications improve: a lit mast, a dish, a tall spike and
    // a second, larger dish.
    GameObject* mast = Group(root, "Antenna0", {0, -0.5f, 0}, false);
    Model(mast, "Mast", PrimitiveType::Cylinder, {0, 7, 0}, {0.8f, 14, 0.8f}, kHull);
    for (int i = 0; i < 2; ++i)
        Model(mast, "Spar" + std::to_string(i), PrimitiveType::Box, {0, 8.0f + 3.0f * i, 0},
              {4.0f - 1.2f * i, 0.35f, 0.35f}, kHull);
    Glow(mast, "Tip", PrimitiveType::Sphere, {0, 14.2f, 0}, {1.3f, 1.3f, 1.3f}, kBeacon);
    module->comms.emplace_back(mast);

    GameObject* dish = Group(root, "Antenna1", {4.5f, -1, 2.5f}, false);
    Model(dish, "Post", PrimitiveType::Cylinder, {0, 2.5f, 0}, {0.9f, 5, 0.9f}, kHull);
    GameObject* bowl = Turned(Group(dish, "Dish", {0, 5.5f, 0}), {-35, 40, 0});
    Model(bowl, "Bowl", PrimitiveType::Sphere, {}, {7, 1.4f, 7}, kHullWarm);
    Model(bowl, "Feed", PrimitiveType::Cylinder, {0, 1.4f, 0}, {0.3f, 2.6f, 0.3f}, kTrim);
    Glow(bowl, "FeedTip", PrimitiveType::Sphere, {0, 2.8f, 0}, {0.7f, 0.7f, 0.7f}, kGold);
    module->comms.emplace_back(dish);

    GameObject* spike = Group(root, "Antenna2", {-3.5f, -0.5f, -3}, false);
    Model(spike, "Spike", PrimitiveType::Cone, {0, 11, 0}, {1.4f, 22, 1.4f}, kHull);
    for (int i = 0; i < 3; ++i)
        Glow(spike, "Light" + std::to_string(i), PrimitiveType::Sphere, {0, 5.0f + 5.0f * i, 0},
             Vector3(0.9f - 0.15f * i), kBeacon);
    module->comms.emplace_back(spike);

    GameObject* big = Group(root, "Antenna3", {-4, -1, 3.5f}, false);
    Model(big, "Post", PrimitiveType::Cylinder, {0, 3.5f, 0}, {1.1f, 7, 1.1f}, kHull);
    GameObject* bigBowl = Turned(Group(big, "Dish", {0, 7.5f, 0}), {-30, -120, 0});
    Model(bigBowl, "Bowl", PrimitiveType::Sphere, {}, {10, 1.8f, 10}, kHullWarm);
    Model(bigBowl, "Rim", PrimitiveType::Torus, {}, {10.4f, 1, 10.4f}, kGold);
    Glow(bigBowl, "Feed", PrimitiveType::Sphere, {0, 2.5f, 0}, {0.8f, 0.8f, 0.8f}, kGold);
    module->comms.emplace_back(big);
    return module;
}

S::StationModule* BuildDroneControl(GameObject* parent) {
    auto* module = MakeModule<S::DroneControl>(parent, StationModuleTypes::DroneControl, 24, false);
    GameObject* root = module->gameObject();
    Spine(root, 0, -24, 2.6f);
    Model(root, "Neck", PrimitiveType::Cylinder, {0, -3, 0}, {9, 3, 9}, kTrim);
    Model(root, "Deck", PrimitiveType::Cylinder, {0, -7, 0}, {16, 2, 16}, kHull);
    Model(root, "Hub", PrimitiveType::Cylinder, {0, -12, 0}, {21, 8, 21}, kHull);
    Glow(root, "LandingBand", PrimitiveType::Cylinder, {0, -12, 0}, {21.4f, 0.8f, 21.4f}, kDroneAmber);
    Turned(Model(root, "Underside", PrimitiveType::Cone, {0, -18.5f, 0}, {17, 5, 17}, kHull), {180, 0, 0});
    // A port for every arm the module can grow, so the hub reads as a dock even with a single arm out.
    for (int arm = 0; arm < 5; ++arm) {
        GameObject* port = Turned(Model(root, "Port" + std::to_string(arm), PrimitiveType::Box,
                                        OnCircle(10.5f, 72.0f * arm, -12), {5, 5, 3}, kTrim),
                                  {0, 72.0f * arm, 0});
        Glow(port, "Light", PrimitiveType::Box, {0, 0.35f, 0.5f}, {0.5f, 0.15f, 0.2f}, kPadGreen);
    }
    // Five arms, one more every five levels, each with four docks along it; a docked drone faces the
    // look-at point just outside its dock and sits on a pad with its own landing light.
    for (int arm = 0; arm < 5; ++arm) {
        GameObject* pivot = GameObject::Create("Arm" + std::to_string(arm), root);
        pivot->transform.localPosition = {0, -12, 0};
        pivot->transform.SetLocalEulerAngles({0, 72.0f * arm, 0});
        Model(pivot, "Beam", PrimitiveType::Box, {0, 0, 24}, {2.4f, 1.8f, 30}, kHull);
        Model(pivot, "Stripe", PrimitiveType::Box, {0, 0.95f, 24}, {0.8f, 0.2f, 28}, kDroneStripe);
        Model(pivot, "Brace", PrimitiveType::Box, {0, -1.4f, 17}, {1.2f, 1.2f, 16}, kTrim);
        Model(pivot, "EndCap", PrimitiveType::Box, {0, 0, 39.5f}, {3.6f, 2.8f, 2}, kTrim);
        Glow(pivot, "Beacon", PrimitiveType::Sphere, {0, 2, 39.5f}, Vector3(1.3f), kBeacon);
        for (int dock = 0; dock < 4; ++dock) {
            const float along = 14 + 6.0f * dock;
            const std::string n = std::to_string(dock);
            Model(pivot, "Pad" + n, PrimitiveType::Box, {2.6f, -1.2f, along}, {3, 0.35f, 3.6f}, kTrim);
            Glow(pivot, "PadLight" + n, PrimitiveType::Sphere, {4.2f, -0.9f, along}, Vector3(0.6f),
                 kDroneAmber);
            GameObject* point = GameObject::Create("Dock" + n, pivot);
            point->transform.localPosition = {2.5f, 0, along};
            GameObject* look = GameObject::Create("LookAt" + n, pivot);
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
    Spine(root, 0, -32, 2.6f);
    // The works that are always there: a boxy core in a frame, with pipes between the sections.
    Model(root, "Core", PrimitiveType::Box, {0, -16, 0}, {9, 28, 9}, kHullWarm);
    for (int i = 0; i < 4; ++i) {
        const float angle = 45 + 90.0f * i;
        Model(root, "Post" + std::to_string(i), PrimitiveType::Box, OnCircle(8.5f, angle, -16),
              {1.2f, 28, 1.2f}, kTrim);
        Model(root, "Pipe" + std::to_string(i), PrimitiveType::Cylinder, OnCircle(6.2f, 90.0f * i, -16),
              {1.4f, 28, 1.4f}, kCopper);
    }
    Model(root, "PipeRing", PrimitiveType::Torus, {0, -16.5f, 0}, {15, 6, 15}, kCopper);

    GameObject* storage = Group(root, "StorageSection", {0, -9, 0}, false);
    Model(storage, "Hall", PrimitiveType::Box, {}, {22, 10, 22}, kHullWarm);
    Model(storage, "Stripe", PrimitiveType::Box, {0, 3, 0}, {22.4f, 1.4f, 22.4f}, kOchre);
    Model(storage, "Roof", PrimitiveType::Box, {0, 5.4f, 0}, {16, 0.8f, 16}, kTrim);
    for (int i = 0; i < 4; ++i)
        Glow(storage, "BayLight" + std::to_string(i), PrimitiveType::Box, OnCircle(11.1f, 90.0f * i, -1.5f),
             i % 2 ? Vector3{0.3f, 1.2f, 8} : Vector3{8, 1.2f, 0.3f}, kOchre);
    module->moduleSections.emplace_back(storage);

    GameObject* crafting = Group(root, "CraftingSection", {0, -24, 0}, false);
    Model(crafting, "Works", PrimitiveType::Cylinder, {}, {20, 9, 20}, kHull);
    Glow(crafting, "Furnace", PrimitiveType::Cylinder, {0, 0, 0}, {20.4f, 1.2f, 20.4f}, kForge);
    Turned(Model(crafting, "Hopper", PrimitiveType::Cone, {0, -6.5f, 0}, {16, 4, 16}, kHull), {180, 0, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* stack = Model(crafting, "Stack" + std::to_string(i), PrimitiveType::Cylinder,
                                  OnCircle(7, 30 + 120.0f * i, 6), {2.2f, 3, 2.2f}, kTrim);
        Glow(stack, "Vent", PrimitiveType::Cylinder, {0, 0.5f, 0}, {0.8f, 0.05f, 0.8f}, kForge);
    }
    module->moduleSections.emplace_back(crafting);

    // Six storage units around the storage section: cargo crates that grow with the storage level, and
    // at the top level one ring of large holds that replaces them.
    for (int i = 0; i < 5; ++i) {
        const float size = 4.0f + i;
        const float angle = 60.0f * i + 30;
        GameObject* unit = Turned(
            Group(root, "StorageUnit" + std::to_string(i), OnCircle(15, angle, -9), false), {0, angle, 0});
        Model(unit, "Crate", PrimitiveType::Box, {}, {size * 1.3f, size, size}, kCrates[i % 3]);
        Model(unit, "Band", PrimitiveType::Box, {}, {size * 1.3f + 0.2f, size * 0.2f, size + 0.2f}, kTrim);
        module->storageUnits.emplace_back(unit);
    }
    GameObject* hold = Group(root, "StorageUnit5", {0, -9, 0}, false);
    for (int i = 0; i < 6; ++i) {
        const float angle = 60.0f * i + 30;
        GameObject* bay =
            Turned(Group(hold, "Hold" + std::to_string(i), OnCircle(16.5f, angle, 0)), {0, angle, 0});
        Model(bay, "Tank", PrimitiveType::Box, {}, {11, 11, 7}, kCrates[i % 3]);
        Model(bay, "Band", PrimitiveType::Box, {}, {11.2f, 1.6f, 7.2f}, kTrim);
    }
    module->storageUnits.emplace_back(hold);
    return module;
}

// Solar arrays on two crossed booms, four wings each tilted a little about its own boom, so some of them
// show their cells from wherever the camera stands.
GameObject* SolarArray(GameObject* root, int index, bool shown) {
    GameObject* array = Group(root, "SolarPanel" + std::to_string(index), {0, -10, 0}, shown);
    Turned(array, {0, 45 + 30.0f * index, 0});
    for (int boom = 0; boom < 2; ++boom) {
        GameObject* arm = Turned(Group(array, "Boom" + std::to_string(boom)), {0, 90.0f * boom, 0});
        Turned(Model(arm, "Rod", PrimitiveType::Cylinder, {}, {1.2f, 76, 1.2f}, kSolarFrame), {0, 0, 90});
        for (int side : {-1, 1}) {
            GameObject* wing = Turned(Group(arm, side < 0 ? "WingLeft" : "WingRight"), {side * 18.0f, 0, 0});
            for (int cell = 0; cell < 4; ++cell) {
                const float x = side * (9.5f + 8.4f * cell);
                const std::string n = std::to_string(cell);
                Model(wing, "Frame" + n, PrimitiveType::Box, {x, -0.15f, 0}, {8.2f, 0.25f, 11.4f},
                      kSolarFrame);
                Model(wing, "Cells" + n, PrimitiveType::Box, {x, 0.05f, 0}, {7.6f, 0.3f, 10.6f}, kSolarCell);
            }
        }
    }
    return array;
}

S::StationModule* BuildPowerModule(GameObject* parent) {
    auto* module = MakeModule<S::PowerModule>(parent, StationModuleTypes::PowerModule, 20, false);
    GameObject* root = module->gameObject();
    Spine(root, 0, -20, 2.6f);
    Model(root, "Core", PrimitiveType::Cylinder, {0, -10, 0}, {8, 16, 8}, kHull);
    Model(root, "Reactor", PrimitiveType::Cylinder, {0, -10, 0}, {13, 5, 13}, kTrim);
    Glow(root, "ReactorGlow", PrimitiveType::Cylinder, {0, -10, 0}, {13.4f, 1.2f, 13.4f}, kReactor);
    for (int i = 0; i < 3; ++i) module->solarPanels.emplace_back(SolarArray(root, i, true));
    return module;
}

S::StationModule* BuildAgricultureHub(GameObject* parent) {
    auto* module = MakeModule<S::AgricultureModule>(parent, StationModuleTypes::AgricultureHub, 28, false);
    GameObject* root = module->gameObject();
    Spine(root, 0, -28, 2.6f);
    Model(root, "Deck", PrimitiveType::Cylinder, {0, -21, 0}, {30, 3, 30}, kHull);
    Glow(root, "DeckLights", PrimitiveType::Cylinder, {0, -21, 0}, {30.3f, 0.6f, 30.3f}, kLeafGlow);
    Turned(Model(root, "Underside", PrimitiveType::Cone, {0, -25, 0}, {26, 5, 26}, kHull), {180, 0, 0});
    // Green glass over glowing terraces of crops, with small domes for the seedlings around it.
    for (int i = 0; i < 2; ++i) {
        GameObject* dome = Group(root, "Dome" + std::to_string(i), {0, -19.5f, 0});
        const float grow = 1.0f + 0.15f * i;
        for (int step = 0; step < 3; ++step)
            Model(dome, "Terrace" + std::to_string(step), PrimitiveType::Cylinder, {0, 1.0f + 1.8f * step, 0},
                  {(16 - 5.0f * step) * grow, 1.8f, (16 - 5.0f * step) * grow}, kCrops);
        Glow(dome, "Canopy", PrimitiveType::Sphere, {0, 6.5f, 0}, Vector3(3.2f * grow), kLeafGlow);
        Model(dome, "Glass", PrimitiveType::Sphere, {}, {20 * grow, 17 * grow, 20 * grow}, kDomeGlass);
        Model(dome, "Rim", PrimitiveType::Torus, {}, {21 * grow, 4, 21 * grow}, kTrim);
        for (int k = 0; k < 4; ++k) {
            GameObject* pod =
                Group(dome, "Seedlings" + std::to_string(k), OnCircle(12.2f * grow, 90.0f * k, 0));
            Glow(pod, "Bed", PrimitiveType::Cylinder, {0, 0.4f, 0}, {3.2f, 0.8f, 3.2f}, kCrops);
            Model(pod, "Glass", PrimitiveType::Sphere, {}, {4.4f, 4.4f, 4.4f}, kDomeGlass);
        }
        module->domes.emplace_back(dome);
    }
    return module;
}

S::StationModule* BuildHabitation(GameObject* parent) {
    auto* module = MakeModule<S::HabitationModule>(parent, StationModuleTypes::Habitation, 26, false);
    GameObject* root = module->gameObject();
    Spine(root, 0, -26, 2.6f);
    Model(root, "Core", PrimitiveType::Cylinder, {0, -13, 0}, {10, 20, 10}, kHull);
    Model(root, "Hub", PrimitiveType::Cylinder, {0, -13, 0}, {15, 5, 15}, kTeal);
    WindowBand(root, "CoreWindows", -7, 5, 1.2f, 8, kCabinLight, kTrim);
    WindowBand(root, "LowerWindows", -19, 5, 1.2f, 8, kCabinLight, kTrim);
    // Rings of cabins, each on its own spokes with a lit strip of windows round its rim: the first round the
    // hub, the next two above and below it, the last a wide outer ring.
    struct RingLook {
        float diameter, y;
    };
    const RingLook rings[4] = {{44, -13}, {66, -6}, {66, -20}, {90, -13}};
    for (int i = 0; i < 4; ++i) {
        const float diameter = rings[i].diameter, radius = diameter * 0.4f;
        GameObject* ring = Group(root, "Ring" + std::to_string(i), {0, rings[i].y, 0}, false);
        Model(ring, "Torus", PrimitiveType::Torus, {}, {diameter, 34, diameter}, kRing);
        Glow(ring, "Cabins", PrimitiveType::Torus, {}, {diameter * 1.03f, 5, diameter * 1.03f}, kCabinLight);
        const float inner = 5, length = radius - inner;
        for (int k = 0; k < 4; ++k) {
            const float angle = 45.0f * (i % 2) + 90.0f * k;
            Turned(Model(ring, "Spoke" + std::to_string(k), PrimitiveType::Box,
                         OnCircle(inner + length / 2, angle, 0), {1.6f, 1.6f, length}, kTeal),
                   {0, angle, 0});
        }
        module->modules.emplace_back(ring);
    }
    module->habitationRing = module->modules.front();
    return module;
}

// A ship on the slip: a hull with wings, a lit cockpit and an engine; the engine's flame stays cold while
// it is built.
GameObject* Ship(GameObject* parent, const std::string& name, float length, float beam, Vector4 colour) {
    GameObject* ship = Group(parent, name);
    Turned(Model(ship, "Hull", PrimitiveType::Capsule, {}, {2 * beam, length, 2 * beam}, colour), {90, 0, 0});
    Model(ship, "Wings", PrimitiveType::Box, {0, 0, -length * 0.12f},
          {beam * 2.6f, beam * 0.15f, length * 0.3f}, colour);
    Model(ship, "Fin", PrimitiveType::Box, {0, beam * 0.6f, -length * 0.3f},
          {beam * 0.15f, beam * 0.9f, length * 0.2f}, kTrim);
    Glow(ship, "Cockpit", PrimitiveType::Sphere, {0, beam * 0.35f, length * 0.3f},
         {beam * 0.55f, beam * 0.4f, beam * 0.9f}, kWindow);
    Turned(Model(ship, "Nozzle", PrimitiveType::Cylinder, {0, 0, -length * 0.5f},
                 {beam * 0.7f, beam * 0.5f, beam * 0.7f}, kTrim),
           {90, 0, 0});
    GameObject* engine = GameObject::Create("Engine", ship);
    engine->transform.localPosition = {0, 0, -length * 0.55f};
    engine->transform.localRotation = platform::LookRotation(platform::vec3::back);
    auto* flame = engine->AddComponent<platform::ParticleSystem>();
    flame->startColor = {0.5f, 0.7f, 1, 1};
    flame->startSpeed = 4;
    return ship;
}

S::StationModule* BuildDrydock(GameObject* parent) {
    auto* module = MakeModule<S::DrydockModule>(parent, StationModuleTypes::Drydock, 20, true);
    GameObject* root = module->gameObject();
    // An open frame round the slip, centred on the look-at point where the ship is built: rails along the
    // top and bottom, ribs across, work lamps under the top beams and beacons at the corners. It stands
    // apart from the stack, so it is built large enough to read from across the station.
    const float centre = -10, top = centre + 12, bottom = centre - 12, half = 12;
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "Left" : "Right";
        Model(root, "TopRail" + s, PrimitiveType::Box, {0, top, side * half}, {66, 2, 2}, kGantry);
        Model(root, "BottomRail" + s, PrimitiveType::Box, {0, bottom, side * half}, {66, 2, 2}, kGantry);
    }
    for (int rib = 0; rib < 5; ++rib) {
        const float x = -30 + 15.0f * rib;
        const std::string n = std::to_string(rib);
        for (int side : {-1, 1})
            Model(root, "Post" + n + (side < 0 ? "L" : "R"), PrimitiveType::Box, {x, centre, side * half},
                  {1.8f, top - bottom, 1.8f}, kGantry);
        Model(root, "Beam" + n, PrimitiveType::Box, {x, top, 0}, {1.8f, 1.8f, 2 * half}, kGantry);
        Model(root, "Floor" + n, PrimitiveType::Box, {x, bottom, 0}, {1.8f, 1.8f, 2 * half}, kTrim);
        Glow(root, "Lamp" + n, PrimitiveType::Box, {x, top - 1.2f, 0}, {1, 0.5f, 5}, kWorkLight);
    }
    for (int corner = 0; corner < 4; ++corner)
        Glow(root, "Marker" + std::to_string(corner), PrimitiveType::Sphere,
             {corner % 2 ? 33.0f : -33.0f, top + 1.5f, corner < 2 ? half : -half}, Vector3(2), kBeacon);
    Model(root, "Cradle", PrimitiveType::Box, {0, bottom + 2.5f, 0}, {46, 2, 6}, kTrim);
    GameObject* location = GameObject::Create("ShipLocation", module->lookAt.get());
    module->shipLocation = location;
    struct Look {
        const char* name;
        float length, beam;
        Vector4 colour;
    };
    const Look looks[7] = {
        {"LightFreighter", 16, 5, kHullWarm},
        {"MediumFreighter", 24, 7, kHullWarm},
        {"LightFighter", 10, 3, kBeacon},
        {"HeavyFighter", 13, 4, kBeacon},
        {"Shuttle", 9, 4, kHull},
        {"LightFrigate", 28, 6, kFrigate},
        {"HeavyFrigate", 36, 8, kFrigate},
    };
    for (const Look& look : looks)
        module->ships.push_back(
            [look](GameObject* p) { return Ship(p, look.name, look.length, look.beam, look.colour); });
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
