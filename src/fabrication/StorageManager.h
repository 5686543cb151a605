#pragma once

#include <vector>

#include "fabrication/InventoryItem.h"
#include "persistence/records/BuildQueueData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Plans {

class ItemData;

// A tile of the storage view: one stocked item with its icon, name and count.
class StorageItem : public platform::Component {
public:
    int itemIndex = 0;  // the item's Id
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::ui::Text> title;
    platform::Ref<platform::ui::Text> countText;

    void InitItem(const ItemData& item);
};

// The station's goods: stock queries, buying from and selling to visiting ships, and the storage view.
// The stock the game shows, checks and trades is each catalog item's Count; `storage` is the ledger of
// bookings kept in the station record.
class StorageManager : public platform::Component {
public:
    static inline StorageManager* instance = nullptr;

    platform::Ref<platform::GameObject> mainUI;
    platform::Ref<platform::GameObject> fabricationUI;
    platform::Ref<platform::GameObject> storageUI;
    std::vector<InventoryItem> storage;
    platform::Template<StorageItem> storageItemTemplate;
    platform::Ref<platform::GameObject> inventoryContent;  // the tiles' parent

    // The Count of the catalog item with that Id; 0 when there is none.
    int GetInventoryCount(int id) const;
    // Books units that reached storage into the ledger and raises the station's dataChanged.
    void StorageIn(int id, int count);
    // The player buys item.count units of item.id at the catalog price, or as many as the money
    // covers (item.count is lowered to that). Returns the money spent.
    float BuyFrom(InventoryItem& item);
    // The player sells up to item.count units of item.id, at most the stock. Returns the money earned.
    float SellTo(const InventoryItem& item);
    // Fills the storage view with one tile per stocked item, in catalog order, and makes the tiles'
    // content as tall as the rows the grid on it starts at its width.
    void LoadStorage();
    // While the view is open, keeps the content as tall as its rows at the width it has now: a phone
    // turned with the view open holds another number of tiles a row.
    void Update() override;
    // The storage view's close button.
    void Close();

    static std::vector<InventoryItem> ConvertStorageData(const std::vector<InventoryItemData>& list);
    // Height of the tiles' content for that many tiles in rows of `tilesPerRow`: one row height per
    // started row.
    static float ContentHeight(int tiles, int tilesPerRow, float rowHeight);

    // The tiles shown now.
    const std::vector<platform::Ref<StorageItem>>& tiles() const { return tiles_; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Sizes the tiles' content to the rows the grid fills at its current width.
    void FitContent();

    std::vector<platform::Ref<StorageItem>> tiles_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
