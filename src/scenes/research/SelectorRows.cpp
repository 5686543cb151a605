/*
 * Fits grids of buttons into the panel's width on every frame and moves the content below them to
 * match. A pass writes columns, cell size and height to each grid that is active and has a width,
 * then sets the content's top edges from the last height it worked out.
 */
#include "scenes/research/SelectorRows.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace scenes {

namespace {

int ShownChildren(const platform::Transform& parent) {
    int shown = 0;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject()->activeSelf()) ++shown;
    return shown;
}

}  // namespace

void SelectorRows::Update() {
    namespace ui = platform::ui;
    // Stands when no grid is laid out, so the content then sits one button row down.
    float height = buttonHeight;
    for (const platform::Ref<ui::GridLayoutGroup>& grid : selectors) {
        if (!grid || !grid->gameObject()->activeInHierarchy()) continue;
        ui::RectTransform* row = grid->rectTransform();
        const float width = row->rect().width;
        if (width <= 0) continue;
        const int shown = std::max(1, ShownChildren(grid->gameObject()->transform));
        // The gap is added on both sides because the last button has none after it: width 1000,
        // gap 10 and narrowest 240 give 1010 / 250, so 4 fit, and 7 buttons take 2 lines of 4
        // columns.
        const int fit = std::max(1, static_cast<int>(std::floor((width + gap) / (narrowest + gap))));
        const int lines = (shown + fit - 1) / fit;
        const int columns = (shown + lines - 1) / lines;
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->spacing = {gap, gap};
        grid->cellSize = {(width - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                          buttonHeight};
        height = static_cast<float>(lines) * buttonHeight + static_cast<float>(lines - 1) * gap;
        if (row->sizeDelta.y != height) row->sizeDelta.y = height;
    }
    const float contentTop = -(top + height + contentGap);
    for (const platform::Ref<ui::RectTransform>& rect : content)
        if (rect && rect->offsetMax().y != contentTop) rect->SetOffsetMax({rect->offsetMax().x, contentTop});
}

}  // namespace scenes
