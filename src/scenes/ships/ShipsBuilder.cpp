#include "scenes/ships/ShipsBuilder.h"

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Transform.h"
#include "ships/DroneControl.h"
#include "ships/ShipManager.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Vector3;

namespace {

const platform::Template<S::StationModule>* StationTemplate(const S::SpaceStation* station,
                                                            StationModuleTypes type) {
    const auto kind = static_cast<size_t>(type);
    if (!station || kind >= station->stationModules.size() || !station->stationModules[kind]) return nullptr;
    return &station->stationModules[kind];
}

// Where the drone control module's top sits: right under the command center, which a new station always
// builds first. Measured on the command center's own template, so the docks follow its shape.
Vector3 DroneControlTop(const S::SpaceStation* station, const Vector3& at) {
    const auto* center = StationTemplate(station, StationModuleTypes::CommandCenter);
    if (!center) return at;
    // Built where nothing wakes or shows it, read, and thrown away at the end of the first frame.
    GameObject* scratch = GameObject::Create("CommandCenterMeasure");
    scratch->SetActive(false);
    Vector3 top = at;
    if (S::StationModule* module = platform::Instantiate(*center, scratch))
        if (module->bottomConnection) top += module->bottomConnection->transform.localPosition;
    platform::Destroy(scratch);
    return top;
}

}  // namespace

S::DroneControl* BuildDockLayout(GameObject* parent, const Vector3& top,
                                 const platform::Template<S::StationModule>& droneControl) {
    GameObject* root = GameObject::Create("DockLayout", parent);
    root->SetActive(false);
    root->transform.SetPosition(top + Vector3{0, S::Ships::ShipManager::kDockDrop, 0});
    return droneControl ? dynamic_cast<S::DroneControl*>(platform::Instantiate(droneControl, root)) : nullptr;
}

void BuildShips(MainViewContext& ctx) {
    // Found in the scene: its instance is set only once the scene is complete.
    const S::SpaceStation* station =
        ctx.world ? ctx.world->GetComponentInChildren<S::SpaceStation>(true) : nullptr;
    const Vector3 at = station ? station->transform()->position() : platform::vec3::zero;

    GameObject* root = GameObject::Create("Fleet", ctx.world);
    auto* fleet = root->AddComponent<S::Ships::ShipManager>();
    GameObject* drones = GameObject::Create("Drones", root);
    drones->transform.SetPosition(at);
    fleet->droneCollection = drones;
    fleet->shipCollection = GameObject::Create("Visitors", root);
    fleet->workerDroneTemplate = WorkerDroneTemplate();
    fleet->miningDroneTemplate = MiningDroneTemplate();
    fleet->combatDroneTemplate = CombatDroneTemplate();
    fleet->sentryTemplate = SentryTemplate();
    if (const auto* control = StationTemplate(station, StationModuleTypes::DroneControl))
        fleet->droneControlModule = BuildDockLayout(root, DroneControlTop(station, at), *control);
}

}  // namespace scenes
