#pragma once

#include "persistence/records/BuildQueueData.h"
#include "persistence/records/ResourceEnums.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

// A quantity of one catalog item: a line of the storage ledger, a trade offer or a request.
struct InventoryItem {
    int id = 0;
    int count = 0;
    int pricePerUnit = 1;

    InventoryItem() = default;
    InventoryItem(int itemId, int itemCount, int price = 1)
        : id(itemId), count(itemCount), pricePerUnit(price) {}
    explicit InventoryItem(const InventoryItemData& data)
        : id(data.id), count(data.count), pricePerUnit(data.pricePerUnit) {}

    // The persisted form.
    explicit operator InventoryItemData() const { return InventoryItemData{id, count, pricePerUnit}; }
};

// A quantity of one raw resource, as visiting ships carry it.
struct ResourceChunk {
    ResourceTypes type = ResourceTypes::mineral;
    int amount = 0;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
