// The fleet's traffic side: the visitor spawn timer, the spawning itself, the visitors' map icons and
// their trade list entries.
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/visitors/LightFreighter.h"
#include "ships/visitors/MediumFreighter.h"
#include "station/SpaceStation.h"
#include "traffic/JumpGateManager.h"
#include "traffic/ShipIcon.h"
#include "traffic/TradeTransaction.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {

// Missing station data or an empty module list pointer counts as no habitation, and one matching
// module is enough. Saved modules keep their type as an int, hence the cast.
bool HasHabitation() {
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->stationModules) return false;
    for (const StationModuleData& m : *station->stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::Habitation)) return true;
    return false;
}

}  // namespace

// The timer is drawn again even when SpawnShip gives up early, so a failed attempt waits another
// 50 to 150 seconds instead of retrying every frame.
void ShipManager::Update() {
    shipSpawnTimer -= platform::Time::deltaTime;
    if (shipSpawnTimer >= 0) return;
    SpawnShip();
    shipSpawnTimer = platform::Random::Range(50.0f, 150.0f);
}

void ShipManager::SpawnShip() {
    // Without habitation the last template in the list is left out of the draw: of 4 templates
    // only indexes 0 to 2 can come up. The order of shipTemplateList therefore matters.
    const int k = HasHabitation() ? 0 : 1;
    const int kinds = static_cast<int>(shipTemplateList.size()) - k;
    // The size becomes an int before the subtraction, so an empty list gives 0 or -1 here and does
    // not wrap round to a huge count.
    if (kinds <= 0) return;
    const int t = platform::Random::Range(0, kinds);
    JumpGateManager* gates = JumpGateManager::instance;
    if (!gates || gates->jumpgates.empty()) return;
    const int g = platform::Random::Range(0, static_cast<int>(gates->jumpgates.size()));
    const platform::GameObject* gate = gates->jumpgates[static_cast<size_t>(g)].get();
    if (!gate) return;
    const platform::Template<Ship>& tpl = shipTemplateList[static_cast<size_t>(t)];
    platform::GameObject* parent = shipCollection ? shipCollection.get() : gameObject();
    Ship* ship = tpl ? platform::Instantiate(tpl, parent) : nullptr;
    if (!ship) return;

    ship->underConstruction = false;
    ship->homePos = gate->transform.position();
    // The ship takes the current number and the counter moves on. The icon made below gets the
    // same number, which is how GetShipIconById finds it.
    ship->shipId = shipId++;
    ship->transform()->SetPosition(gate->transform.position());
    ship->transform()->SetRotation(gate->transform.rotation());
    if (auto* light = dynamic_cast<LightFreighter*>(ship))
        light->SetContainers();
    else if (auto* medium = dynamic_cast<MediumFreighter*>(ship))
        medium->SetContainers();
    freighters.emplace_back(ship);
    ship->icon = AddShipIcon(ship, ship->shipId);
}

ShipIcon* ShipManager::AddShipIcon(Ship* ship, int id) {
    if (!shipIconTemplate || !ship) return nullptr;
    const platform::Vector3 at = ship->transform()->position();
    platform::GameObject* parent = shipIconCollection ? shipIconCollection.get() : gameObject();
    // The map is flat: the ship's x and z become the icon's x and y, so a ship at (10, 5, 30)
    // shows at (10, 30, -1). Height is dropped.
    ShipIcon* icon = platform::Instantiate(shipIconTemplate, {at.x, at.z, -1}, platform::kIdentity, parent);
    if (!icon) return nullptr;
    icon->shipId = id;
    shipIcons.emplace_back(icon);
    return icon;
}

ShipIcon* ShipManager::GetShipIconById(int id) {
    for (const auto& ref : shipIcons)
        if (ShipIcon* icon = ref.get(); icon && icon->shipId == id) return icon;
    return nullptr;
}

TradeTransaction* ShipManager::CreateTradeTransaction() {
    if (!transactionTemplate) return nullptr;
    // Counted before the new entry is registered below, so zero means this entry will be the first
    // one open.
    const bool first = TradeTransaction::OpenCount() == 0;
    if (first && tradePanel) tradePanel->SetActive(true);
    if (first && SaveSystem::data && SaveSystem::data->tradeStartTutorial && UIs::MainUIManager::instance)
        UIs::MainUIManager::instance->ShowTradeStartPanel();
    platform::GameObject* parent = transactionCollection ? transactionCollection.get() : gameObject();
    TradeTransaction* entry = platform::Instantiate(transactionTemplate, parent);
    if (entry) TradeTransaction::Register(entry);
    return entry;
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
