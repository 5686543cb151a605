#pragma once

#include <nlohmann/json.hpp>

#include "persistence/records/SaveData.h"

namespace interop {

// The game's save records as JSON in the layout the peer's "dump" prints: every member under its
// name in the file, floats widened exactly to double, date-times as {"kind","ticks"}, nulls as null,
// enumerations as their value. Written out by hand, member by member, so that it states the records'
// shape independently of the codec's member tables.
nlohmann::json ToJson(const com::Kelmora::Farholm::Scripts::Saves::SaveData& data);

}  // namespace interop
