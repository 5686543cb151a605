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
    if (!laidOut_ || open != panelOpen_) {
        laidOut_ = true;
        panelOpen_ = open;
        using Constraint = platform::ui::GridLayoutGroup::Constraint;
        grid->constraint = open ? Constraint::FixedColumnCount : Constraint::FixedRowCount;
        grid->constraintCount = open ? 1 : rows;
        // Closed, every entry shows: the column starts again from its first entry.
        platform::ui::RectTransform::Of(grid->gameObject())->anchoredPosition = {0, 0};
        if (auto* s = scroller.get()) {
            s->StopMovement();
            s->SetEnabled(open);
        }
        if (auto* m = mask.get()) m->SetEnabled(open);
    }

    // The view is as large as the entries it shows, taken from the grid itself, so it is right in the
    // frame the queue changes instead of one frame behind the content's own size.
    const float tallest = rows * grid->cellSize.y + (rows - 1) * grid->spacing.y;
    viewRect->sizeDelta = {grid->CalculateSize(0).preferred, std::min(grid->CalculateSize(1).preferred, tallest)};
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
