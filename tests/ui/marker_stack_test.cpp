#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/MarkerStack.h"

namespace {

using com::Kelmora::Farholm::Scripts::UIs::StackMarkers;
using platform::ui::Rect;

// A portrait phone's room between the bars, and a marker of the size it has there.
const Rect kRoom{0, 200, 720, 984};
constexpr float kGap = 5;
Rect Marker(float x, float y) { return {x, y, 293, 144}; }

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct Case {
    std::string name;
    std::vector<Rect> wanted;
};

// Whatever the modules want, every marker ends whole in the room and clear of every other.
TEST(MarkerStack, EveryMarkerStaysInTheRoomClearOfTheOthers) {
    const std::vector<Case> cases = {
        {"six on one spot", std::vector<Rect>(6, Marker(500, 600))},
        {"spots below the bottom bar", {Marker(427, 150), Marker(427, 0), Marker(427, -150), Marker(427, -300)}},
        {"spots off the right edge and above the top", {Marker(900, 1300), Marker(800, 1250), Marker(700, 1200)}},
        // Taller together than the room: they go on in a second column.
        {"eight on one spot", std::vector<Rect>(8, Marker(427, 500))},
        {"eight on the left edge", std::vector<Rect>(8, Marker(-50, 500))},
    };
    for (const Case& c : cases) {
        const std::vector<Rect> placed = StackMarkers(c.wanted, kRoom, kGap);
        ASSERT_EQ(placed.size(), c.wanted.size()) << c.name;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Rect& r = placed[i];
            EXPECT_TRUE(r.xMin() >= kRoom.xMin() - 0.01f && r.xMax() <= kRoom.xMax() + 0.01f &&
                        r.yMin() >= kRoom.yMin() - 0.01f && r.yMax() <= kRoom.yMax() + 0.01f)
                << c.name << ": marker " << i << " leaves the room";
            EXPECT_EQ(r.size(), c.wanted[i].size()) << c.name;
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, placed[j])) << c.name << ": " << j << " and " << i;
        }
    }
}

// In one column the markers keep the order they are given, top first, gathered round the spots they
// want; markers that do not share a column are left where they want to be.
TEST(MarkerStack, AColumnKeepsItsOrderRoundTheSpotsAndLeavesOtherColumnsAlone) {
    const std::vector<Rect> placed =
        StackMarkers({Marker(427, 600), Marker(427, 600), Marker(427, 600), Marker(0, 600)}, kRoom, kGap);
    EXPECT_FLOAT_EQ(placed[0].yMin(), placed[1].yMax() + kGap);
    EXPECT_FLOAT_EQ(placed[1].yMin(), placed[2].yMax() + kGap);
    EXPECT_FLOAT_EQ(placed[1].y, 600) << "the middle one on the spot, the others above and below it";
    EXPECT_EQ(placed[3], Marker(0, 600)) << "another column";

    // Markers already clear of each other stay exactly where they want to be.
    const std::vector<Rect> apart = {Marker(427, 900), Marker(427, 600), Marker(427, 300)};
    EXPECT_EQ(StackMarkers(apart, kRoom, kGap), apart);
}

// A column too tall for the room goes on beside itself, towards the middle of the screen.
TEST(MarkerStack, AColumnTallerThanTheRoomGoesOnTowardsTheMiddle) {
    const std::vector<Rect> placed = StackMarkers(std::vector<Rect>(8, Marker(427, 500)), kRoom, kGap);
    EXPECT_FLOAT_EQ(placed.front().xMin(), 427);
    EXPECT_LT(placed.back().xMax(), 427 + 0.01f) << "the second column stands left of the first";
}

}  // namespace
