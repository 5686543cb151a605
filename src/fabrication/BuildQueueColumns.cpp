#include "fabrication/BuildQueueColumns.h"

#include <algorithm>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

void BuildQueueColumns::Update() {
    auto* grid = entries.get();
    auto* viewRect = view.get();
    if (!grid || !viewRect) return;
    const bool open = buildPanel && buildPanel->activeInHierarchy();
    auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };

    // Where the open panel's left edge goes to leave every column in sight, and whether the screen
    // has that room.
    bool scrolling = false;
    float panelLeft = panelMargin;
    if (open) {
        auto* queueRect = platform::ui::RectTransform::Of(grid->gameObject());
        const int count = static_cast<int>(platform::ui::LayoutChildren(queueRect).size());
        const int columns = (count + std::max(1, rows) - 1) / std::max(1, rows);
        const float needed = viewRect->anchoredPosition.x + extent(columns, grid->cellSize.x, grid->spacing.x) +
                             grid->spacing.x;
        auto* screen = viewRect->gameObject()->parent();
        const float width = screen ? platform::ui::RectTransform::Of(screen)->rect().width : 0;
        scrolling = width - std::max(needed, panelMargin) - panelMargin < narrowestPanel;
        if (!scrolling) panelLeft = std::max(needed, panelMargin);
    }
    if (auto* panel = panelRect.get(); panel && open) {
        panel->sizeDelta.x = -(panelLeft + panelMargin);
        panel->anchoredPosition.x = (panelLeft - panelMargin) / 2;
    }

    if (!laidOut_ || scrolling != scrolling_) {
        laidOut_ = true;
        scrolling_ = scrolling;
        using Constraint = platform::ui::GridLayoutGroup::Constraint;
        grid->constraint = scrolling ? Constraint::FixedColumnCount : Constraint::FixedRowCount;
        grid->constraintCount = scrolling ? 1 : rows;
        // Every entry in sight again: the column starts again from its first entry.
        platform::ui::RectTransform::Of(grid->gameObject())->anchoredPosition = {0, 0};
        if (auto* s = scroller.get()) {
            s->StopMovement();
            s->SetEnabled(scrolling);
        }
        if (auto* m = mask.get()) m->SetEnabled(scrolling);
    }

    // The view is as large as the entries it shows, taken from the grid itself, so it is right in the
    // frame the queue changes instead of one frame behind the content's own size.
    viewRect->sizeDelta = {grid->CalculateSize(0).preferred,
                           std::min(grid->CalculateSize(1).preferred, extent(rows, grid->cellSize.y, grid->spacing.y))};
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
