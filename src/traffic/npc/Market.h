#pragma once

#include <vector>

#include "fabrication/InventoryItem.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

struct MarketData;

// A neighbouring system's market: its raw resource prices and the goods it holds.
class Market {
public:
    float mineralPrice = 0;
    float gasPrice = 0;
    std::vector<Plans::InventoryItem> inventory;

    Market() = default;
    explicit Market(const MarketData& data);

    static std::vector<Plans::InventoryItem> PopulateInventory(const std::vector<Plans::InventoryItemData>& list);
};

}  // namespace com::Kelmora::Farholm::Scripts::NPC
