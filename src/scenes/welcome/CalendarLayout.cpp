/*
 * Recomputes the grid's column count and cell size in Update, so the calendar follows a resized or
 * rotated screen.
 */
#include "scenes/welcome/CalendarLayout.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace scenes {

namespace {
constexpr int kDays = 7;
constexpr float kWideEnoughForOneRow = 3;
constexpr float kTallest = 1.25f;  // cell height over width
}  // namespace

void CalendarLayout::Update() {
    if (!grid) return;
    const platform::ui::Rect area = grid->rectTransform()->rect();
    if (area.width <= 0 || area.height <= 0) return;
    const int columns = area.width >= kWideEnoughForOneRow * area.height ? kDays : 4;
    const int rows = (kDays + columns - 1) / columns;
    // The gaps come off before the split: 800 by 1000 gives 4 columns and 2 rows, width (800 - 72)
    // / 4 = 182 and height 182 * 1.25 = 227.5, under the 488 a row could have.
    const float width = std::min(largestCell, (area.width - gap * static_cast<float>(columns - 1)) / columns);
    const float height =
        std::min(width * kTallest, (area.height - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    grid->constraint = platform::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->cellSize = {std::max(width, 1.0f), std::max(height, 1.0f)};
}

}  // namespace scenes
