#include "station/TileSpread.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

bool Clear(platform::Vector2 p, const std::vector<platform::Vector2>& placed, platform::Vector2 reach) {
    return std::all_of(placed.begin(), placed.end(), [&](platform::Vector2 q) {
        return std::abs(p.x - q.x) >= reach.x || std::abs(p.y - q.y) >= reach.y;
    });
}

// The lines along one axis where a tile can sit: its wish, the room's edges and flush beside each tile
// already placed. The nearest clear place lies on a crossing of these lines.
std::vector<float> Lines(float wish, float lo, float hi, float reach, const std::vector<platform::Vector2>& placed,
                         int axis) {
    std::vector<float> lines{wish, lo, hi};
    for (platform::Vector2 q : placed)
        for (float line : {q[axis] - reach, q[axis] + reach})
            if (line >= lo && line <= hi) lines.push_back(line);
    return lines;
}

// The nearest clear place to each tile's own, in turn; false when a tile finds none.
bool PlaceNearest(std::vector<platform::Vector2>& centres, const TileRoom& room, platform::Vector2 reach) {
    std::vector<platform::Vector2> placed;
    for (platform::Vector2& c : centres) {
        const platform::Vector2 wish{std::clamp(c.x, room.min.x, room.max.x), std::clamp(c.y, room.min.y, room.max.y)};
        std::optional<platform::Vector2> best;
        float nearest = std::numeric_limits<float>::max();
        for (float x : Lines(wish.x, room.min.x, room.max.x, reach.x, placed, 0))
            for (float y : Lines(wish.y, room.min.y, room.max.y, reach.y, placed, 1)) {
                const platform::Vector2 p{x, y};
                const platform::Vector2 d = p - wish;
                const float distance = d.x * d.x + d.y * d.y;
                if (distance < nearest && Clear(p, placed, reach)) {
                    nearest = distance;
                    best = p;
                }
            }
        if (!best) return false;
        c = *best;
        placed.push_back(*best);
    }
    return true;
}

// The room cut into as many cells as whole tiles fit, each tile in turn taking the free cell nearest its
// own place; false when there are more tiles than cells.
bool PlaceInCells(std::vector<platform::Vector2>& centres, const TileRoom& room, platform::Vector2 reach) {
    const platform::Vector2 span = room.max - room.min;
    const int columns = static_cast<int>(span.x / reach.x) + 1, rows = static_cast<int>(span.y / reach.y) + 1;
    std::vector<platform::Vector2> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.push_back(room.min + platform::Vector2(columns > 1 ? span.x * column / (columns - 1) : span.x / 2,
                                                         rows > 1 ? span.y * row / (rows - 1) : span.y / 2));
    if (centres.size() > cells.size()) return false;
    for (platform::Vector2& c : centres) {
        auto cell = std::min_element(cells.begin(), cells.end(), [c](platform::Vector2 a, platform::Vector2 b) {
            const platform::Vector2 da = a - c, db = b - c;
            return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
        });
        c = *cell;
        cells.erase(cell);
    }
    return true;
}

}  // namespace

void SpreadTiles(std::vector<platform::Vector2>& centres, const TileRoom& room) {
    const platform::Vector2 reach = room.tile + platform::Vector2(room.gap);
    std::vector<platform::Vector2> spread = centres;
    if (PlaceNearest(spread, room, reach)) {
        centres = spread;
        return;
    }
    spread = centres;
    if (PlaceInCells(spread, room, reach)) centres = spread;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
