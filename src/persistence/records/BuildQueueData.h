#pragma once

#include <cstdint>

#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

// A crafting order, or the drydock's construction slot.
struct BuildQueueData {
    int32_t itemId = 0;
    platform::DateTime completedTime;

    bool operator==(const BuildQueueData&) const = default;
};

// Goods held in the station's storage.
struct InventoryItemData {
    int32_t id = 0;
    int32_t count = 0;
    int32_t pricePerUnit = 0;

    bool operator==(const InventoryItemData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
