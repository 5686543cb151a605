#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace com::Kelmora::Farholm::Scripts {

// The whole save as one file: the station, catalog, activity and read-mail files, as backups keep it
// and as the player exports and imports it. The layout, all integers little-endian:
//
//     "FARHOLM-SAVE" (12 bytes), version (u32, 1), file count (u32, at most 4)
//     per file: name length (u32), name (one of the four file names, each at most once),
//               content length (u64), content
//     CRC-32 (u32, the IEEE polynomial of zip and PNG) of every byte before it
//
// A bundle without a station file is refused.
class SaveBundle {
public:
    struct Entry {
        std::string name;  // "station.kmv", "catalog.kmv", "Activity.kmv" or "reademails.kmv"
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> files;

    static constexpr uint32_t kVersion = 1;
    // The four file names a bundle may hold, in the order they are written.
    static const std::vector<std::string>& FileNames();

    // The save files now in the data folder; none when there is no station file.
    static std::optional<SaveBundle> FromDataFolder();

    std::vector<uint8_t> Encode() const;
    // Throws std::runtime_error naming what is wrong: framing, checksum, names, sizes.
    static SaveBundle Decode(std::span<const uint8_t> bytes);

    // Checks every file as the game reads it: a station file read whole with a station in it, a catalog
    // that reads as the game's catalog, read-mail JSON, activity text. Empty when all is well,
    // otherwise why not.
    std::optional<std::string> Problem() const;

    const Entry* Find(const std::string& name) const;
};

}  // namespace com::Kelmora::Farholm::Scripts
