#pragma once

#include <vector>

#include "persistence/ItemData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

// Holds the item catalog: every item the station can make, hold and trade, with its level, its unlock
// and its stock (Count). Items are revealed when their predecessor reaches the right level.
class FabricationManager : public platform::Component {
public:
    static inline FabricationManager* instance = nullptr;

    platform::Ref<platform::GameObject> mainUI;
    platform::Ref<platform::GameObject> storageUI;
    platform::Ref<platform::GameObject> fabricationUI;

    std::vector<ItemData> catalog;
    // Copies of the revealed items, in catalog order, rebuilt by BuildVisibleCatalog.
    std::vector<ItemData> VisibleCatalog;

    // The first catalog item with that Id, or null.
    ItemData* GetCatalogItem(int id);
    // Books `count` units of the item that reached storage: stock, progress and possibly a level-up
    // that reveals the items waiting for it and earns a blueprint.
    void UpdateCatalogItem(const ItemData& item, int count);
    // With an item that just levelled up: reveals the items it unlocks. With none (at start): reveals
    // every item that needs no predecessor.
    void CheckForItemDisplay(const ItemData* item);
    // Whether `catalogItem`, at its current level, reveals `data` at the station's current levels.
    bool CheckItemUnlockRequirements(const ItemData& data, const ItemData& catalogItem) const;
    // Rebuilds VisibleCatalog from the revealed items; true when it holds an item it did not before.
    bool BuildVisibleCatalog();
    void UnlockItem(int id);
    // At station start: loads the catalog and reveals and lists what the player can see.
    void BuildDisplay();
    // The storage button of the fabrication panel.
    void ShowStorage();

    void Awake() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
