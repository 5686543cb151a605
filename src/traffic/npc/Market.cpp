/*
 * Converts a market between its live and its stored form, in both directions. Prices are copied as
 * they are and goods one by one in their order, so repeated lines stay separate and an empty list
 * stays empty.
 */
#include "traffic/npc/Market.h"

#include "traffic/npc/MarketData.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

Market::Market(const MarketData& data)
    : mineralPrice(data.mineralPrice), gasPrice(data.gasPrice), inventory(PopulateInventory(data.inventory)) {}

std::vector<Plans::InventoryItem> Market::PopulateInventory(const std::vector<Plans::InventoryItemData>& list) {
    std::vector<Plans::InventoryItem> items;
    items.reserve(list.size());
    for (const Plans::InventoryItemData& line : list) items.emplace_back(line);
    return items;
}

MarketData::MarketData(const Market& market) : mineralPrice(market.mineralPrice), gasPrice(market.gasPrice) {
    for (const Plans::InventoryItem& item : market.inventory)
        inventory.push_back(static_cast<Plans::InventoryItemData>(item));
}

}  // namespace com::Kelmora::Farholm::Scripts::NPC
