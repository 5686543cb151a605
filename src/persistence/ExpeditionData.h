/*
 * Describes an expedition as a plain record and lists the JSON key of each of its fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "persistence/JsonRecord.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

// The numbers are spelled out because the table's int fields are meant to hold them; renumbering
// an entry would change what existing data says.
enum class RewardTypes : int32_t { BluePrints = 0, Items = 1, Resources = 2 };

enum class ExpeditionType : int32_t { Tutorial = 0, Investigate = 1, Recovery = 2, SearchAndRescue = 3 };

// The kind of ship power that counts towards an expedition's minimum.
enum class PowerTypes : int32_t { Cargo = 0, Combat = 1, Mining = 2, Repair = 3 };

// One expedition definition of the shipped table. The enumerated members stay plain ints, as the table
// holds them.
struct ExpeditionData {
    std::string Title;
    std::string Description;
    int32_t Index = 0;
    int32_t CompletionTimeInMinutes = 0;
    int32_t RewardType = 0;
    int32_t ThreatLevel = 0;
    // Inside the struct this member hides the enum of the same name, so code there needs the
    // qualified name or the enum keyword to reach the type.
    int32_t ExpeditionType = 0;
    int32_t MinimumPower = 0;
    int32_t Coins = 0;
    int32_t ParentId = 0;
    int32_t PowerType = 0;
    bool IsRepeatable = false;
};

// The pointer is unnamed and never read; its type alone picks this overload among the JsonKeys
// functions. Each string pairs a JSON key with a member, so a renamed key no longer matches
// existing data, and a new field needs its own entry here to be part of the JSON form.
constexpr auto JsonKeys(const ExpeditionData*) {
    return std::tuple{JsonKey{"Title", &ExpeditionData::Title},
                      JsonKey{"Description", &ExpeditionData::Description},
                      JsonKey{"Index", &ExpeditionData::Index},
                      JsonKey{"CompletionTimeInMinutes", &ExpeditionData::CompletionTimeInMinutes},
                      JsonKey{"RewardType", &ExpeditionData::RewardType},
                      JsonKey{"ThreatLevel", &ExpeditionData::ThreatLevel},
                      JsonKey{"ExpeditionType", &ExpeditionData::ExpeditionType},
                      JsonKey{"MinimumPower", &ExpeditionData::MinimumPower},
                      JsonKey{"Coins", &ExpeditionData::Coins},
                      JsonKey{"ParentId", &ExpeditionData::ParentId},
                      JsonKey{"PowerType", &ExpeditionData::PowerType},
                      JsonKey{"IsRepeatable", &ExpeditionData::IsRepeatable}};
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
