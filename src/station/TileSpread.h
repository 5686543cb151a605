#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The room a panel's component tiles share: their centres stay between min and max, and no two tiles
// of `tile` size come nearer each other than `gap`.
struct TileRoom {
    platform::Vector2 min;
    platform::Vector2 max;
    platform::Vector2 tile;
    float gap = 0;
};

// Puts each tile in turn at its own place, or, when that is taken by a tile before it, at the nearest
// clear place in the room; a tile clear of those before it stays where it is. When the tiles before it
// leave a tile no clear place, every tile takes the free cell of a grid over the room nearest its own
// place instead; with more tiles than cells, they keep their own places.
void SpreadTiles(std::vector<platform::Vector2>& centres, const TileRoom& room);

}  // namespace com::Kelmora::Farholm::Scripts::UIs
