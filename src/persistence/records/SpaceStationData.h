/*
 * Holds one station's state as a plain value: resource amounts, placement, modules, queues, ships,
 * expeditions and guests. A default-constructed record is an empty station whose lists exist but
 * hold nothing. Every list is optional, so a reader has to check for null before looking at the
 * entries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/records/BuildQueueData.h"
#include "persistence/records/ExpeditionSaveData.h"
#include "persistence/records/Guest.h"
#include "persistence/records/ModuleComponentData.h"
#include "persistence/records/ShipData.h"
#include "persistence/records/StationModuleData.h"

namespace com::Kelmora::Farholm::Scripts {

// Everything that belongs to one station.
struct SpaceStationData {
    double mineral = 0;
    double gas = 0;
    double organic = 0;
    double radioactive = 0;
    double maxResource = 10000;
    int32_t maxInventory = 0;
    int32_t argon = 0;
    int32_t xenon = 0;
    int32_t radon = 0;
    int32_t aluminum = 0;
    int32_t copper = 0;
    int32_t silver = 0;
    int32_t gold = 0;
    int32_t platinum = 0;
    int32_t titanium = 0;
    int32_t palladium = 0;
    int32_t plutonium = 0;
    int32_t blueprints = 0;
    int32_t goldprints = 0;
    // The parentheses matter: (3) makes three zero floats, while {3} would make a single float of
    // value 3.
    std::optional<std::vector<float>> location = std::vector<float>(3);
    std::optional<std::vector<float>> rotation = std::vector<float>(3);
    // An engaged optional around an empty vector, which does not compare equal to a null one.
    std::optional<std::vector<StationModuleData>> stationModules = std::vector<StationModuleData>{};
    std::optional<std::vector<Plans::InventoryItemData>> storage = std::vector<Plans::InventoryItemData>{};
    std::optional<std::vector<Plans::BuildQueueData>> buildQueueItems = std::vector<Plans::BuildQueueData>{};
    // Holds at most one item, so the optional itself says whether there is one; null means none.
    std::optional<Plans::BuildQueueData> drydockQueueItem;
    std::optional<std::vector<Ships::ShipData>> shipList = std::vector<Ships::ShipData>{};
    std::optional<std::vector<StationComponents::ConstructionItem>> constructionList =
        std::vector<StationComponents::ConstructionItem>{};
    std::optional<std::vector<Expeditions::ExpeditionSaveData>> currentExpeditions =
        std::vector<Expeditions::ExpeditionSaveData>{};
    std::optional<std::vector<Expeditions::ExpeditionSaveData>> completedExpeditions =
        std::vector<Expeditions::ExpeditionSaveData>{};
    std::optional<std::vector<Personnel::Guest>> guests = std::vector<Personnel::Guest>{};

    // Compares member by member, with exact floating-point equality; a single NaN makes a record
    // unequal to itself.
    bool operator==(const SpaceStationData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts
