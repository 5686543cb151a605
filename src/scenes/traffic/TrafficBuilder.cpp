#include "scenes/traffic/TrafficBuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "ships/ShipManager.h"
#include "traffic/JumpGateManager.h"
#include "traffic/npc/NpcManager.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;

namespace {

// The far side of the gate ring from a camera near the station: ring, belt and height together.
constexpr float kGateSightRange = 5000;

}  // namespace

void BuildTraffic(MainViewContext& ctx) {
    GameObject* gatesRoot = GameObject::Create("JumpGates", ctx.world);
    auto* gates = gatesRoot->AddComponent<S::JumpGateManager>();
    gates->jumpGateTemplate = JumpGateTemplate();
    gates->jumpGateCollection = gatesRoot;
    GameObject::Create("NpcManager", ctx.world)->AddComponent<S::NPC::NpcManager>();

    // The gates stand far out; the view reaches them.
    for (auto* camera : ctx.world->GetComponentsInChildren<platform::Camera>(true))
        if (camera->isMainCamera) camera->farClipPlane = std::max(camera->farClipPlane, kGateSightRange);

    if (auto* fleet = ctx.world->GetComponentInChildren<S::Ships::ShipManager>()) {
        fleet->shipTemplateList = VisitorTemplates();
        fleet->shipIconTemplate = ShipIconTemplate();
        fleet->shipIconCollection = GameObject::Create("ShipIcons", ctx.world);
    }
    BuildTradePanels(ctx);
    BuildPersonnelPanel(ctx);
}

}  // namespace scenes
