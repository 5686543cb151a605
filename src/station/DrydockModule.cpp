/*
 * Runs the drydock's single construction slot, which is stored in the station record, and the ship
 * model shown for it. AddToBuildQueue fills the slot and puts up the model; Update watches the
 * record each frame, empties the slot once the completion time has passed and takes the model
 * down. The record decides whether something is being built, and the model only follows it.
 * Changes to the slot set the station's dataChanged flag.
 */
#include "station/DrydockModule.h"

#include <array>
#include <string_view>

#include "persistence/ItemData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/render/ParticleSystem.h"
#include "ships/Ship.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {
// A name's position here is its index into the ships list, so both must keep the same order:
// HeavyFighter is at 3 and shows ships[3]. A name inserted in the middle shifts the models after
// it.
constexpr std::array<std::string_view, 7> kShipModels{"LightFreighter", "MediumFreighter", "LightFighter",
                                                      "HeavyFighter",   "Shuttle",         "LightFrigate",
                                                      "HeavyFrigate"};
}

int DrydockModule::ShipModelIndex(const std::string& itemName) {
    for (size_t i = 0; i < kShipModels.size(); ++i)
        if (kShipModels[i] == itemName) return static_cast<int>(i);
    return 0;
}

bool DrydockModule::IsQueueOpen() const {
    const SpaceStationData* record = SpaceStation::StationData();
    // A missing station record counts as an open slot too.
    return !record || !record->drydockQueueItem;
}

// Callers check IsQueueOpen first, because the assignment replaces whatever item is already in the
// slot.
void DrydockModule::AddToBuildQueue(const Plans::ItemData& icon) {
    SpaceStationData* record = SpaceStation::StationData();
    if (!record) return;
    record->drydockQueueItem = Plans::BuildQueueData{icon.Id, icon.CompletedTime};
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;

    // The previous model goes first, so at most one ship stands in the dock.
    RemoveShip();
    const size_t index = static_cast<size_t>(ShipModelIndex(icon.ItemName));
    // The item is already queued at this point; a missing model only means that nothing is shown
    // while it is built.
    if (index >= ships.size() || !ships[index]) return;
    // Without a set location the model hangs under the module itself.
    platform::GameObject* parent = shipLocation ? shipLocation.get() : gameObject();
    platform::GameObject* model = platform::Instantiate(ships[index], parent);
    if (!model) return;
    if (auto* ship = model->GetComponent<Ships::Ship>()) ship->underConstruction = true;
    for (platform::ParticleSystem* effect : model->GetComponentsInChildren<platform::ParticleSystem>(true))
        effect->Stop(true);
    model->transform.Rotate(platform::vec3::up, 90);
    shipModel_ = model;
}

void DrydockModule::RemoveShip() {
    if (platform::GameObject* model = shipModel_.get()) {
        // Hidden before it is destroyed, so it is out of sight even if the object outlives this
        // call.
        model->SetActive(false);
        platform::Destroy(model);
    }
    shipModel_ = nullptr;
}

void DrydockModule::LevelUp() { StationModule::LevelUp(); }
void DrydockModule::ClickDamage() { StationModule::ClickDamage(); }
void DrydockModule::ConfirmRepair() { StationModule::ConfirmRepair(); }
void DrydockModule::CancelRepair() { StationModule::CancelRepair(); }

void DrydockModule::Start() { InitModule(); }

// An empty slot takes the model down whoever emptied it, so other code can clear the record
// without calling RemoveShip.
void DrydockModule::Update() {
    CheckDamage();
    DisplayDamagePanel();
    SpaceStationData* record = SpaceStation::StationData();
    if (!record || !record->drydockQueueItem) {
        if (shipModel_) RemoveShip();
        return;
    }
    // The comparison is strict: at the exact completion time the ship still counts as being built,
    // and the slot opens on the first frame after it.
    if (record->drydockQueueItem->completedTime < platform::Clock::Now()) {
        if (shipModel_) RemoveShip();
        // The finished ship goes to storage through the crafting queue; the slot opens for the next one.
        record->drydockQueueItem.reset();
        if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
