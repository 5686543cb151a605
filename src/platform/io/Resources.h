#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace platform {

// The content shipped with the game, found by resource path ("Data/catalog_base", "Icons/MineralIcon")
// under the data root: SetRoot's folder if set, else $FARHOLM_DATA, else the folder the build points at.
// Paths that are absolute or climb out with ".." count as missing.
class Resources {
public:
    // The text of <root>/<path>.json, or none when there is no such asset.
    static std::optional<std::string> LoadText(std::string_view path);
    // The picture <root>/<path>.png; a placeholder (logged once per name) when there is none.
    static Sprite LoadSprite(std::string_view path);
    // Whether a text or a picture exists for the path.
    static bool Exists(std::string_view path);

    // An empty folder goes back to the environment or the built-in root.
    static void SetRoot(std::string dir);
    static std::string Root();
};

}  // namespace platform
