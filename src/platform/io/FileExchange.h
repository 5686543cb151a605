#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

// Files going between the game and the player's own files where the game cannot name a path of the
// player's: in the browser a download hands a file over and the page's file picker brings one in. On the
// desktop the game names paths itself, and this is not offered.
class FileExchange {
public:
    static bool offered();

    // Hands the bytes to the player as a download named `name`. False where downloads are not offered.
    static bool Offer(const std::string& name, std::span<const uint8_t> bytes);
    // Opens the picker for files matching `accept` (e.g. ".farholm"). Once the player has chosen one,
    // `onPicked` gets the path of a copy of it in the game's own (temporary) files, at the start of a
    // frame; a cancelled picker calls nothing. False where the picker is not offered.
    static bool Pick(const std::string& accept, std::function<void(const std::string& path)> onPicked);

    // The page's side: the chosen file's copy is at `path`.
    static void Picked(const std::string& path);
    // The backend's side, before each frame: hands a picked file to whoever asked for it.
    static void DeliverPicked();
};

}  // namespace platform
