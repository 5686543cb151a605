#pragma once

#include <vector>

#include "persistence/records/BuildQueueData.h"

namespace com::Kelmora::Farholm::Scripts::NPC {

class Market;

// The stored form of a market.
struct MarketData {
    float mineralPrice = 0;
    float gasPrice = 0;
    std::vector<Plans::InventoryItemData> inventory;

    MarketData() = default;
    explicit MarketData(const Market& market);
};

}  // namespace com::Kelmora::Farholm::Scripts::NPC
