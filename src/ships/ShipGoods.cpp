/*
 * Rolls random trade contents for a ship: goods in its hold, one item it asks for, and chunks of
 * raw resources. Each filler clears its own result first, so a repeat call replaces the old roll,
 * and goods and requests stay empty without a FabricationManager or a matching item. Quantities of
 * goods and requests grow with the ship's size.
 */
#include <vector>

#include "fabrication/FabricationManager.h"
#include "persistence/ItemData.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {

// Items built in the drydock are ships, not cargo.
constexpr int kDrydockCategory = 6;

// Adding 1 keeps a size whose value is 0 from zeroing the quantity.
int Scale(ShipSize size) { return static_cast<int>(size) + 1; }

}  // namespace

void Ship::FillCargo() {
    hold.clear();
    const Plans::FabricationManager* fabrication = Plans::FabricationManager::instance;
    if (!fabrication) return;
    std::vector<const Plans::ItemData*> goods;
    for (const Plans::ItemData& item : fabrication->catalog)
        if (item.Category != kDrydockCategory) goods.push_back(&item);
    const int lines = platform::Random::Range(1, 5);
    if (goods.empty()) return;
    for (int i = 0; i < lines; ++i) {
        // The list size is the upper bound for an index, so Range must exclude it. Draws may
        // repeat, giving two lines of one item.
        const Plans::ItemData& item = *goods[static_cast<size_t>(
            platform::Random::Range(0, static_cast<int>(goods.size())))];
        const int q = platform::Random::Range(1, 15);
        // The cast drops the fraction: 25 at a markup of 1.5 becomes 16. FillRequestList uses the
        // undivided price.
        const int price = static_cast<int>(static_cast<float>(item.PricePerUnit) / SpaceStation::markup);
        hold.emplace_back(item.Id, q * Scale(shipSize), price);
    }
}

void Ship::FillRequestList() {
    requestItem = Plans::InventoryItem(0, 0);
    const Plans::FabricationManager* fabrication = Plans::FabricationManager::instance;
    if (!fabrication) return;
    std::vector<const Plans::ItemData*> wanted;
    for (const Plans::ItemData& item : fabrication->VisibleCatalog)
        if (item.Category != kDrydockCategory && item.IsCraftable) wanted.push_back(&item);
    if (wanted.empty()) return;
    const Plans::ItemData& item =
        *wanted[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(wanted.size())))];
    const int q = platform::Random::Range(1, 10);
    requestItem = Plans::InventoryItem(item.Id, q * Scale(shipSize), item.PricePerUnit);
}

void Ship::FillResources() {
    resources.clear();
    const int chunks = platform::Random::Range(1, 5);
    for (int i = 0; i < chunks; ++i) {
        Plans::ResourceChunk chunk;
        chunk.type = static_cast<ResourceTypes>(platform::Random::Range(0, 4));
        chunk.amount = platform::Random::Range(500, 2000);
        resources.push_back(chunk);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
