#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "station/TileSpread.h"

namespace {

using com::Kelmora::Farholm::Scripts::UIs::SpreadTiles;
using com::Kelmora::Farholm::Scripts::UIs::TileRoom;
using platform::Vector2;

// The module panel's room: its component places span -233 to 371.45 across and -246 to 240 up.
constexpr TileRoom kRoom{{-233, -246}, {371.45f, 240}, {240, 112}, 12};

std::string Clashes(const std::vector<Vector2>& tiles, const TileRoom& room) {
    std::string found;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Vector2 t = tiles[i];
        if (t.x < room.min.x || t.x > room.max.x || t.y < room.min.y || t.y > room.max.y)
            found += "tile " + std::to_string(i) + " outside the room\n";
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (std::abs(t.x - tiles[j].x) < room.tile.x + room.gap && std::abs(t.y - tiles[j].y) < room.tile.y + room.gap)
                found += "tiles " + std::to_string(i) + " and " + std::to_string(j) + " overlap\n";
    }
    return found;
}

struct Panel {
    const char* name;
    std::vector<Vector2> places;
};

// Every module's places with all research done; the last three panels each hold a pair that overlaps as placed.
TEST(TileSpread, ParksEveryModulesTilesApartInsideTheRoom) {
    const std::vector<Panel> panels = {
        {"CommandCenter", {{210, 79}, {-200.81f, 150}, {-177, -19.67f}, {180, -100}, {-229, -214.07f}, {144, 234}}},
        {"DroneControl", {{134, 175}, {-113.73f, -119}, {180, -160}, {297, 40}, {-233, 117}}},
        {"Industry", {{-200.81f, -166.23f}, {194, -87}, {-191, 152}, {354, 87}, {144, 234}}},
        {"AgricultureHub", {{111.9f, 111}, {153.9f, -112}, {-165.5f, -96}, {371.45f, -57.036f}, {77, 240}}},
        {"Habitation", {{164.6f, -171}, {242.9f, 75}, {-227.36f, -159}, {-195, 137}, {180, -100}, {144, 234}}},
        {"PowerModule", {{113.73f, 133}, {-191, -193}, {-8, -246}, {-200.62f, 143}}},
    };
    for (const Panel& panel : panels) {
        std::vector<Vector2> tiles = panel.places;
        SpreadTiles(tiles, kRoom);
        EXPECT_EQ(Clashes(tiles, kRoom), "") << panel.name;
        // A tile clear of those before it keeps its place: the first always does.
        EXPECT_EQ(tiles[0], panel.places[0]) << panel.name;
    }
}

TEST(TileSpread, MovesOnlyTheLaterTileOfAPairAndNoFurtherThanNeeded) {
    // Shielding sits 71 above Commerce, nearer than a tile's height and the gap (124): only it moves, up.
    std::vector<Vector2> tiles{{164.6f, -171}, {180, -100}};
    SpreadTiles(tiles, kRoom);
    EXPECT_EQ(tiles[0], Vector2(164.6f, -171));
    EXPECT_FLOAT_EQ(tiles[1].x, 180);
    EXPECT_FLOAT_EQ(tiles[1].y, -171 + 124);
}

TEST(TileSpread, BringsTilesPlacedOutsideIntoTheRoomAndApart) {
    // Saved places far below the diagram, two on the same spot.
    std::vector<Vector2> tiles{{0, -900}, {0, -900}, {500, 400}};
    SpreadTiles(tiles, kRoom);
    EXPECT_EQ(Clashes(tiles, kRoom), "");
    EXPECT_EQ(tiles[0], Vector2(0, -246));
    EXPECT_EQ(tiles[2], Vector2(371.45f, 240));
}

TEST(TileSpread, FillsACrowdedRoomWithoutOverlap) {
    const std::vector<Panel> crowds = {
        {"nine on one spot", std::vector<Vector2>(9, Vector2(50, 0))},
        // A late game's drone control: four saved parts near the middle leave the last research part no
        // clear place nearest its own, so the tiles take the room's grid.
        {"late drone control",
         {{12.5f, -40}, {90, -60}, {180, -60}, {270, -60}, {134, 175}, {-113.73f, -119}, {180, -160}, {297, 40},
          {-233, 117}}},
    };
    for (const Panel& crowd : crowds) {
        std::vector<Vector2> tiles = crowd.places;
        SpreadTiles(tiles, kRoom);
        EXPECT_EQ(Clashes(tiles, kRoom), "") << crowd.name;
    }
}

}  // namespace
