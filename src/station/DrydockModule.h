#pragma once

#include <vector>

#include "platform/core/Template.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts {

namespace Plans {
class ItemData;
}

// The drydock: one construction slot, and the model of the ship being built in it.
class DrydockModule : public StationModule {
public:
    platform::Ref<platform::GameObject> shipLocation;
    // LightFreighter, MediumFreighter, LightFighter, HeavyFighter, Shuttle, LightFrigate, HeavyFrigate.
    std::vector<platform::Template<platform::GameObject>> ships;

    // The model index for a ship item's name; a name not in the list shows the light freighter.
    static int ShipModelIndex(const std::string& itemName);

    // True while the slot is empty.
    bool IsQueueOpen() const;
    // Takes the ship item that just entered the crafting queue (its completion time already set).
    void AddToBuildQueue(const Plans::ItemData& icon);
    void RemoveShip();
    // The model on show, if any.
    platform::GameObject* shipModel() const { return shipModel_.get(); }

    void LevelUp() override;
    void ClickDamage() override;
    void ConfirmRepair() override;
    void CancelRepair() override;
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::GameObject> shipModel_;
};

}  // namespace com::Kelmora::Farholm::Scripts
