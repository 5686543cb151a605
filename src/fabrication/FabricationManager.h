#pragma once

#include <optional>
#include <vector>

#include "persistence/ItemData.h"
#include "persistence/records/BuildQueueData.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

class BuildQueueIcon;
class FabricationItemManager;

// The fabrication service: the item catalog (every item the station can make, hold and trade, with
// its level, its unlock and its stock), the cards of the revealed items, the crafting queue, and the
// booking of finished units into storage with their chance of a blueprint or a goldprint.
class FabricationManager : public platform::Component {
public:
    static inline FabricationManager* instance = nullptr;
    // Content width each revealed item adds to the card list, whether or not the filter shows it.
    static constexpr float CardWidth = 215;

    platform::Ref<platform::GameObject> mainUI;
    platform::Ref<platform::GameObject> storageUI;
    platform::Ref<platform::GameObject> fabricationUI;
    // Parent of the queue entries, one child per queued unit.
    platform::Ref<platform::GameObject> buildQueuePanel;
    // Parent of the item cards, sized to their content width.
    platform::Ref<platform::GameObject> fabricationItemPanel;
    platform::Template<FabricationItemManager> fabricationItemTemplate;
    platform::Template<BuildQueueIcon> buildQueueItemTemplate;
    // One filter button per category, by category number.
    std::vector<platform::Ref<platform::GameObject>> categoryButtons;

    float baseBlueprintCheck = 0.05f;
    float blueprintCheck = 0.05f;

    std::vector<ItemData> catalog;
    // Copies of the revealed items, in catalog order, rebuilt by BuildVisibleCatalog.
    std::vector<ItemData> VisibleCatalog;

    // The first catalog item with that Id, or null.
    ItemData* GetCatalogItem(int id);
    // Books `count` units of the item that reached storage: stock, progress and possibly a level-up
    // that reveals the items waiting for it, earns a blueprint and rebuilds the cards.
    void UpdateCatalogItem(const ItemData& item, int count);
    // With an item that just levelled up: reveals the items it unlocks. With none (at start): reveals
    // every item that needs no predecessor.
    void CheckForItemDisplay(const ItemData* item);
    // Whether `catalogItem`, at its current level, reveals `data` at the station's current levels.
    bool CheckItemUnlockRequirements(const ItemData& data, const ItemData& catalogItem) const;
    // Rebuilds VisibleCatalog from the revealed items; true when it holds an item it did not before.
    bool BuildVisibleCatalog();
    void UnlockItem(int id);
    // At station start: loads the catalog, reveals what the player can see and builds the cards.
    void BuildDisplay();
    // The storage button of the fabrication panel.
    void ShowStorage();

    // 1 + half the station's crafting level, at least 1.
    float GetCraftingComponentLevel() const;
    // Free queue slots (negative when a restored queue holds more than the slots).
    int GetBuildQueueLength() const;
    // Rebuilds the cards of one category, or of all for -1.
    void BuildFabricationList(int category);
    void DisplayCategoryButtons();
    // Queues one unit; without a time the build time (and the crafting-speed perk) sets it.
    void AddToBuildQueue(const ItemData& item, std::optional<platform::DateTime> timeToComplete = std::nullopt);
    void AddToStorage(int id, int count);
    void ReduceCraftTimeToZero(int index);
    // Restores the saved queue at start; orders for items no longer in the catalog are dropped.
    void LoadBuildQueueItems(const std::vector<BuildQueueData>& list);
    void UpdateFabricationItemCard(const ItemData& item);

    // The queue entries in order, and the cards on show.
    std::vector<BuildQueueIcon*> QueueEntries() const;
    std::vector<FabricationItemManager*> Cards() const;
    // The content width set by the last BuildFabricationList.
    float contentWidth() const { return contentWidth_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;

private:
    float contentWidth_ = 0;
    int blueprintMisses_ = 0;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
