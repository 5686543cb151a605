/*
 * Books goods into storage, trades them for money and shows the stock as tiles. Two records are
 * involved: the catalog's Count is the stock that trading, counting and the tiles use, while
 * StorageIn writes the ledger and its copy in the station's save record and leaves Count alone.
 * LoadStorage fills the tiles from Count at the moment it runs, so it must run again to show later
 * changes. Update only refits the height of their parent.
 */
#include "fabrication/StorageManager.h"

#include <algorithm>
#include <cmath>

#include "fabrication/FabricationManager.h"
#include "fabrication/ItemNames.h"
#include "fabrication/ItemSprites.h"
#include "fabrication/StockMath.h"
#include "persistence/ItemData.h"
#include "persistence/SaveSystem.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

// Points at the manager's own catalog entry, so a write to its Count changes the real stock. Null
// without a manager or for an unknown Id, which callers have to test.
ItemData* CatalogItem(int id) {
    FabricationManager* fabrication = FabricationManager::instance;
    return fabrication ? fabrication->GetCatalogItem(id) : nullptr;
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(name);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void StorageItem::InitItem(const ItemData& item) {
    itemIndex = item.Id;
    if (auto* i = image.get()) i->sprite = GetSprite(item);
    if (auto* t = title.get()) t->text = ItemDisplayName(item);
    if (auto* t = countText.get()) t->text = std::to_string(item.Count);
}

void StorageManager::Awake() {
    if (!instance) instance = this;
}

void StorageManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int StorageManager::GetInventoryCount(int id) const {
    const ItemData* item = CatalogItem(id);
    return item ? item->Count : 0;
}

// Keeps one line per Id: booking 5 and then 3 units leaves a single line of 8. The live ledger and
// the saved one are searched separately, as either may lack the line.
void StorageManager::StorageIn(int id, int count) {
    auto line =
        std::find_if(storage.begin(), storage.end(), [id](const InventoryItem& i) { return i.id == id; });
    if (line != storage.end())
        line->count = AddStock(line->count, count);
    else
        storage.emplace_back(id, count);

    // The ledger lives in the station record too, or the bookings would be gone at the next start.
    if (SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData()) {
        // A station record can come without a ledger; it has to be created before it is
        // dereferenced below.
        if (!station->storage) station->storage.emplace();
        auto& saved = *station->storage;
        auto it =
            std::find_if(saved.begin(), saved.end(), [id](const InventoryItemData& d) { return d.id == id; });
        if (it != saved.end())
            it->count = AddStock(it->count, count);
        else
            saved.push_back(static_cast<InventoryItemData>(InventoryItem(id, count)));
    }
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// Buys as many units as the money allows and writes that number back into `item`, so the caller
// must read its count afterwards. Where it returns early, the count stays as asked.
float StorageManager::BuyFrom(InventoryItem& item) {
    SpaceStation* station = SpaceStation::instance;
    ItemData* catalogItem = CatalogItem(item.id);
    // An unknown item, a line that asks for nothing or a negative price (an edited catalog) buys nothing,
    // rather than paying the player for the purchase.
    if (!station || !catalogItem || item.count <= 0 || catalogItem->PricePerUnit < 0) return 0;
    double price = catalogItem->PricePerUnit;
    double money = station->Money();
    // Past this test at least one unit is affordable. It also keeps the division below away from a
    // price of 0: the money is then at least 0 and the cost is 0, so the branch is not entered.
    if (money < price) return 0;
    double cost = price * item.count;
    if (money < cost) {
        // Rounds down to whole units: with 100 money, a price of 30 and 5 units asked, 3 are
        // bought for 90 and 10 remains.
        item.count = static_cast<int>(std::floor(money / price));
        cost = item.count * price;
    }
    station->SetMoney(money - cost);
    catalogItem->Count = AddStock(catalogItem->Count, item.count);
    return static_cast<float>(cost);
}

// Sells no more than the stock holds: a line of 6 against a stock of 4 sells 4. The line itself is
// not changed, so the caller sees a shortfall only in the returned earnings, which include the
// station's markup.
float StorageManager::SellTo(const InventoryItem& item) {
    SpaceStation* station = SpaceStation::instance;
    ItemData* catalogItem = CatalogItem(item.id);
    if (!station || !catalogItem || catalogItem->PricePerUnit < 0) return 0;
    int sold = std::min(item.count, catalogItem->Count);
    // A negative line would buy stock at the player's expense.
    if (sold <= 0) return 0;
    catalogItem->Count -= sold;
    float earned =
        SpaceStation::markup * static_cast<float>(catalogItem->PricePerUnit) * static_cast<float>(sold);
    station->SetMoney(station->Money() + earned);
    return earned;
}

std::vector<InventoryItem> StorageManager::ConvertStorageData(const std::vector<InventoryItemData>& list) {
    std::vector<InventoryItem> items;
    // Lines with a count of 0 or less are dropped, so the result can be shorter than the saved
    // list.
    for (const InventoryItemData& data : list)
        if (data.count > 0) items.emplace_back(data);
    return items;
}

float StorageManager::ContentHeight(int tiles, int tilesPerRow, float rowHeight) {
    if (tiles <= 0) return 0;
    tilesPerRow = std::max(1, tilesPerRow);
    // Rounds up so a partly filled last row counts in full: 7 tiles at 3 per row give (7 + 2) / 3
    // = 3 rows. The minimum of 1 above prevents a division by zero.
    int rows = (tiles + tilesPerRow - 1) / tilesPerRow;
    return rowHeight * static_cast<float>(rows);
}

void StorageManager::LoadStorage() {
    // Hidden at once, so a second opening in the same frame does not show the old tiles beside the new.
    for (const auto& tile : tiles_) {
        // A tile may already have been destroyed along with its parent.
        if (!tile) continue;
        tile->gameObject()->SetActive(false);
        platform::Destroy(tile->gameObject());
    }
    tiles_.clear();

    FabricationManager* fabrication = FabricationManager::instance;
    // Tested after the old tiles are gone, so without a manager or template the list ends up empty
    // rather than outdated.
    if (!fabrication || !storageItemTemplate) return;
    platform::GameObject* parent = inventoryContent ? inventoryContent.get() : gameObject();
    for (const ItemData& item : fabrication->catalog) {
        if (item.Count <= 0) continue;
        if (StorageItem* tile = platform::Instantiate(storageItemTemplate, parent)) {
            tile->InitItem(item);
            tiles_.emplace_back(tile);
        }
    }
    FitContent();
}

void StorageManager::Update() {
    if (storageUI && storageUI->activeInHierarchy()) FitContent();
}

// Asks the grid for its current column count on every call, so the height follows a changed
// layout. The row height includes the spacing: 3 rows of 100 with a spacing of 10 give 330, one
// gap more than lies between the rows.
void StorageManager::FitContent() {
    auto* grid = inventoryContent ? inventoryContent->GetComponent<platform::ui::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    const int count = static_cast<int>(tiles_.size());
    int columns = 1, rows = 1;
    grid->GridShape(count, columns, rows);
    platform::ui::RectTransform::Of(inventoryContent.get())
        ->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                    ContentHeight(count, columns, grid->cellSize.y + grid->spacing.y));
}

void StorageManager::Close() {
    PlaySound("Close");
    // The hub goes first, so the two panel states set below hold whatever its call did to them.
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(true);
    SetShown(fabricationUI, true);
    SetShown(storageUI, false);
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
