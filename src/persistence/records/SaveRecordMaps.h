#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "persistence/records/SaveData.h"
#include "platform/serial/nrbf/ClassMap.h"

namespace com::Kelmora::Farholm::Scripts::Saves {

// The game's code library as save files name it: the simple name, and the full display name written in
// the BinaryLibrary record.
inline constexpr std::string_view kSaveLibraryName = "Farholm";
inline constexpr std::string_view kSaveLibraryDisplayName =
    "Farholm, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The station file's bytes for `data`.
std::vector<uint8_t> WriteSaveData(const SaveData& data);
// Same, into `out` (cleared first, its capacity reused).
void WriteSaveData(std::vector<uint8_t>& out, const SaveData& data);
// Reads a station file. Throws platform::nrbf::FormatError when the bytes are not a well-formed
// message or its root is not a SaveData. Members the file lacks keep SaveData's defaults; members it
// has that the records do not know are ignored; `report`, when given, names everything left out.
SaveData ReadSaveData(std::span<const uint8_t> bytes, platform::nrbf::BindReport* report = nullptr);

// The two ways ReadSaveData has of reading, for the checks that hold them to one result: straight from
// the stream (nullopt for a file laid out otherwise than our writer lays it out), and through the
// decoded graph, which reads any well-formed file.
std::optional<SaveData> ReadSaveDataDirect(std::span<const uint8_t> bytes);
SaveData ReadSaveDataFromGraph(std::span<const uint8_t> bytes, platform::nrbf::BindReport* report = nullptr);

}  // namespace com::Kelmora::Farholm::Scripts::Saves
