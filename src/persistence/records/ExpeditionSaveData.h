#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/records/Attribute.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

// One started expedition, running or finished.
struct ExpeditionSaveData {
    int32_t expeditionId = 0;  // index of the expedition definition
    int32_t id = 0;            // unique, from SaveData::nextExpeditionId
    int32_t coins = 0;
    int32_t difficulty = 0;
    int32_t selectedPower = 0;
    platform::DateTime completeTime;
    bool isClaimed = false;
    bool isCompleted = false;
    bool isFailed = false;
    std::optional<std::vector<Attributes::Attribute>> resources;
    std::optional<std::vector<int32_t>> items;      // catalog ids
    std::optional<std::vector<int32_t>> countList;  // count of each item, same order

    bool operator==(const ExpeditionSaveData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
