#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/records/ShipEnums.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

// One upgradable component of a drone type.
struct ShipComponentData {
    ShipType shipType = ShipType::Freighter;
    ShipComponentType componentType = ShipComponentType::Propulsion;
    std::optional<std::string> title;
    std::optional<std::string> description;
    int32_t level = 0;
    std::optional<std::vector<float>> boxLocation;
    bool isLocked = true;

    bool operator==(const ShipComponentData&) const = default;
};

// A ship or drone, and also the shared per-type record of each drone kind.
struct ShipData {
    std::optional<std::vector<float>> homePos;
    float durability = 0;
    ShipSize shipSize = ShipSize::Light;
    ShipType shipType = ShipType::Freighter;
    int32_t level = 0;
    int32_t surveyType = 0;  // a SurveyTypes value
    int32_t shipIndex = 0;
    std::optional<int32_t> expeditionId;
    std::optional<int32_t> weapon0Type;  // ShipWeaponType values
    std::optional<int32_t> weapon1Type;
    std::optional<int32_t> weapon2Type;
    std::optional<int32_t> weapon3Type;
    std::optional<platform::DateTime> upgradeCompleteTime;
    bool isActive = false;
    bool isLocked = false;
    bool isAssigned = false;
    // Filled in the shared drone-type records; null in the records of individual ships.
    std::optional<std::vector<ShipComponentData>> components;

    // Everything zero or null: what a record with no members in the stream reads as.
    ShipData() = default;
    // A new ship or drone type: intact, locked, idle, no components yet.
    explicit ShipData(ShipType type)
        : durability(1), shipType(type), isActive(false), isLocked(true), components(std::in_place) {}

    bool operator==(const ShipData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Ships
