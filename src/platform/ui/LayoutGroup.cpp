/*
 * Measures and places the children of rows, columns and grids, and sizes a rectangle to fit its
 * own content. A group gathers its children's layout parts, cached until the hierarchy version
 * moves, and asks GetLayoutSize about each child it sizes by content. That call may land in
 * another group's CalculateSize, so measuring recurses down the tree. SetLayout turns the sizes
 * into positions and writes them through SetChildAlongAxis. Axis 0 is the width and axis 1 the
 * height; the width has to be settled first, because wrapped text and grids derive their height
 * from the rectangle's current width.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// Where content goes along an axis: 0 at the left or top, 0.5 centred, 1 at the right or bottom.
float AlignmentOnAxis(TextAnchor a, int axis) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives 5 % 3 = 2, so
    // 1 across, and 5 / 3 = 1, so 0.5 down.
    int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

// Division rounded up: 7 items at 3 per line need (7 + 2) / 3 = 3 lines. A `per` of zero or less
// returns n instead of dividing by it.
int CeilCount(int n, int per) { return per > 0 ? (n + per - 1) / per : n; }

void CollectLayoutChildren(const RectTransform* rect, std::vector<RectTransform*>& out) {
    for (const auto& child : rect->gameObject()->children()) {
        // Tests the child's own switch, not the whole chain above, so a group under an inactive
        // parent still lists its children.
        if (!child->activeSelf() || child->destroyed()) continue;
        // Its first RectTransform and first enabled LayoutElement, in one look.
        RectTransform* r = nullptr;
        LayoutElement* e = nullptr;
        for (const auto& c : child->components()) {
            uint32_t k = KindsOf(*c);
            if (!r && (k & kind::kRectTransform)) r = static_cast<RectTransform*>(c.get());
            if (!e && (k & kind::kLayoutElement) && c->enabled()) e = static_cast<LayoutElement*>(c.get());
        }
        // A disabled LayoutElement was passed over above, so its ignoreLayout does not take the
        // child out.
        if (!r || (e && e->ignoreLayout)) continue;
        out.push_back(r);
    }
}

// Lists that the layout code fills and drops many times a frame, with layouts asking their
// children's layouts in the middle of their own; each depth of that keeps its list, and its room.
template <class T>
class Scratch {
public:
    // Takes the list at the current depth, adding one only when nesting goes deeper than it has
    // before. The clear drops the last user's items but keeps the capacity.
    Scratch() {
        if (depth_ == pool_.size()) pool_.push_back(std::make_unique<std::vector<T>>());
        list_ = pool_[depth_++].get();
        list_->clear();
    }
    // Only the depth goes down; the list stays in the pool. Instances must therefore end in the
    // reverse order of their creation, as locals do.
    ~Scratch() { --depth_; }
    // A copy would lower the depth a second time when destroyed, handing a list still in use to
    // the next caller.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }

private:
    std::vector<T>* list_;
    // One pool for each T. The vectors sit behind unique_ptr so that list_ stays valid when a
    // nested Scratch makes the pool itself reallocate.
    static inline std::vector<std::unique_ptr<std::vector<T>>> pool_;
    static inline size_t depth_ = 0;
};

// The children that take part, as LayoutChildren gives them, with their layout parts.
struct ChildList : Scratch<LayoutParts> {
    // Reads ignoreLayout afresh from the element each time, so a changed flag counts even while
    // the cached parts stay the same.
    explicit ChildList(const std::vector<LayoutParts>& all) {
        for (const LayoutParts& p : all)
            if (!p.element || !p.element->ignoreLayout) (*this)->push_back(p);
    }
};

// Adding up one child after another along one axis, the same way for measuring and for placing.
void AddChild(LayoutSize& total, const LayoutSize& s, bool across, float pad, float spacing) {
    // Across the line the largest child decides, padding included: children of 30 and 50 with a
    // pad of 10 give 60.
    if (across) {
        total.min = std::max(total.min, s.min + pad);
        total.preferred = std::max(total.preferred, s.preferred + pad);
        total.flexible = std::max(total.flexible, s.flexible);
    } else {
        // Along the line sizes add up on top of the pad the total started with. Each child brings
        // a spacing, one too many in the end, which FinishTotal takes off.
        total.min += s.min + spacing;
        total.preferred += s.preferred + spacing;
        total.flexible += s.flexible;
    }
}

void FinishTotal(LayoutSize& total, bool across, bool anyChildren, float spacing) {
    // With a pad of 10, spacing 5 and children of 30 and 50 the sum is 100, and 95 after this. An
    // empty group added no spacing, so it stays at its padding.
    if (!across && anyChildren) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
}

}  // namespace

LayoutParts LayoutPartsOf(RectTransform* rect) {
    // The first enabled one of each, found in one go.
    LayoutParts p;
    p.rect = rect;
    constexpr uint32_t wanted = kind::kLayoutGroup | kind::kGraphic | kind::kLayoutElement;
    for (const auto& c : rect->gameObject()->components()) {
        uint32_t k = KindsOf(*c);
        // Disabled components are left out here, so a cached result shows one being switched on or
        // off only after it is rebuilt.
        if (!(k & wanted) || !c->enabled()) continue;
        if (!p.group && (k & kind::kLayoutGroup)) p.group = static_cast<LayoutGroup*>(c.get());
        if (!p.graphic && (k & kind::kGraphic)) {
            p.graphic = static_cast<Graphic*>(c.get());
            // Describes the graphic picked just above and is set together with it; GetLayoutSize
            // relies on it to cast that graphic to Text.
            p.isText = k & kind::kText;
        }
        if (!p.element && (k & kind::kLayoutElement)) p.element = static_cast<LayoutElement*>(c.get());
    }
    return p;
}

// Looks through the components on every call; code that already holds the parts uses the other
// overload.
LayoutSize GetLayoutSize(const RectTransform* rect, int axis) {
    // Measuring only reads the rectangle.
    return GetLayoutSize(LayoutPartsOf(const_cast<RectTransform*>(rect)), axis);
}

LayoutSize GetLayoutSize(const LayoutParts& parts, int axis) {
    LayoutSize s;
    // A layout group on the object outranks its graphic, so a panel with a background image is
    // measured by its children. A graphic alone gives only a preferred size.
    if (parts.group) {
        s = parts.group->CalculateSize(axis);
    } else if (parts.graphic) {
        auto* text = parts.isText ? static_cast<Text*>(parts.graphic) : nullptr;
        // The height of wrapped text depends on how wide it is, so it is measured at the width the
        // rectangle has now. Asking before the width is set gives the height for the old width.
        if (text && axis == 1 && text->horizontalOverflow == HorizontalWrapMode::Wrap)
            s.preferred = text->Measure(parts.rect->rect().width).y;
        else
            s.preferred = parts.graphic->preferredSize()[axis];
    }
    if (const LayoutElement* e = parts.element) {
        float mn = axis == 0 ? e->minWidth : e->minHeight;
        float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // Each value overrides on its own, and 0 counts as set: a preferredWidth of 0 replaces the
        // graphic's width, while -1 leaves it.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Keeps preferred at or above min, which the shrinking in SetLayout builds on: a min of 50
    // over a preferred of 30 gives 50 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

std::vector<RectTransform*> LayoutChildren(const RectTransform* rect) {
    std::vector<RectTransform*> out;
    CollectLayoutChildren(rect, out);
    return out;
}

RectTransform* LayoutGroup::rectTransform() const {
    // Looked up once and then kept; RectTransform::Of is asked again only when the reference comes
    // back null.
    if (RectTransform* r = rect_.get()) return r;
    RectTransform* r = RectTransform::Of(gameObject());
    rect_ = r;
    return r;
}

// Children with ignoreLayout are kept in here and filtered out later by ChildList. The returned
// reference shows the new contents once a later call rebuilds the list.
const std::vector<LayoutParts>& LayoutGroup::ChildParts() const {
    uint64_t now = Engine::hierarchyVersion();
    if (childPartsVersion_ == now) return childParts_;
    childParts_.clear();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        if (RectTransform* r = FirstOn<RectTransform>(child.get())) childParts_.push_back(LayoutPartsOf(r));
    }
    // Stores the version read before the walk, so a change during it would cause a rebuild on the
    // next call rather than pass for current.
    childPartsVersion_ = now;
    return childParts_;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // A negative size means keep the present one. It has to be read before the anchors change
    // below, since the rectangle depends on them.
    if (size < 0) size = child->rect().size()[axis];
    if (axis == 0) {
        // With both anchors on the left edge, sizeDelta is the width itself and the position runs
        // from that edge to the pivot: pos 20, size 100 and pivot 0.5 give 70.
        child->anchorMin.x = child->anchorMax.x = 0;
        child->sizeDelta.x = size;
        child->anchoredPosition.x = pos + size * child->pivot.x;
    } else {
        // Here `pos` counts down from the top while y grows upwards, hence the signs: pos 20, size
        // 100 and pivot 0.5 give -20 - 50 = -70.
        child->anchorMin.y = child->anchorMax.y = 1;
        child->sizeDelta.y = size;
        child->anchoredPosition.y = -pos - size * (1 - child->pivot.y);
    }
}

// --- rows and columns ---

LayoutSize HorizontalOrVerticalLayoutGroup::ChildSize(const LayoutParts& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSize s;
    if (control) {
        s = GetLayoutSize(child, axis);
    } else {
        // A child whose size the group does not control counts with its present size as both min
        // and preferred, so its cell never shrinks below it.
        s.min = s.preferred = child.rect->rect().size()[axis];
    }
    // Forced expansion gives even a child with no flexible size one share of the spare room; a
    // larger share of its own stands.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

LayoutSize HorizontalOrVerticalLayoutGroup::CalculateSize(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // For a column, axis 0 gives true != false, so across; axis 1 gives true != true, so along.
    bool across = vertical_ != (axis == 1);  // the axis the children are not lined up along
    LayoutSize total{pad, pad, 0};
    ChildList children(ChildParts());
    for (const LayoutParts& c : *children) AddChild(total, ChildSize(c, axis), across, pad, spacing);
    FinishTotal(total, across, !children->empty(), spacing);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    ChildList children(ChildParts());
    int n = static_cast<int>(children->size());
    // Placing goes last child first when reversed; sizes add up in sibling order all the same.
    auto placed = [&](int i) { return reverseArrangement ? n - 1 - i : i; };
    Scratch<LayoutSize> sizes;
    Rect own = self->rect();
    // Finishes the width of all children before measuring any height, so that wrapped text is
    // measured at its new width.
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        float size = own.size()[axis];
        float padStart = axis == 0 ? padding.left : padding.top;
        float pad = axis == 0 ? padding.horizontal() : padding.vertical();
        float align = AlignmentOnAxis(childAlignment, axis);
        bool across = vertical_ != (axis == 1);
        if (across) {
            float inner = size - pad;
            for (int i = 0; i < n; ++i) {
                const LayoutParts& part = (*children)[placed(i)];
                RectTransform* c = part.rect;
                LayoutSize s = ChildSize(part, axis);
                // The child fills the inner room, but not below its min, nor above its preferred
                // size unless it is flexible. With 180 inside and a preferred 100 it gets 100, or
                // 180 when flexible.
                float used = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
                float start = padStart + (inner - used) * align;
                if (control) {
                    SetChildAlongAxis(c, axis, start, used);
                } else {
                    // The child keeps its own size and is aligned within the slot: 60 wide in a
                    // slot of 180, centred, moves in by 60.
                    float own = c->rect().size()[axis];
                    SetChildAlongAxis(c, axis, start + (used - own) * align);
                }
            }
            continue;
        }
        // Each child's size is worked out once for the total and the placing both: placing one
        // child does not change what its siblings measure.
        sizes->clear();
        LayoutSize total{pad, pad, 0};
        for (const LayoutParts& c : *children) {
            sizes->push_back(ChildSize(c, axis));
            AddChild(total, sizes->back(), across, pad, spacing);
        }
        FinishTotal(total, across, n > 0, spacing);
        float pos = padStart;
        float perFlexible = 0;
        float surplus = size - total.preferred;
        if (surplus > 0) {
            if (total.flexible == 0)
                pos = padStart + surplus * align;
            else
                perFlexible = surplus / total.flexible;
        }
        float between = 0;  // how far from min towards preferred everyone gets when space is short
        // With a total min of 100 and preferred of 200, a size of 150 gives 0.5, and a child
        // between 40 and 80 gets 60. When the totals are equal there is nothing to interpolate,
        // and the test avoids dividing by zero.
        if (total.min != total.preferred)
            between = Clamp01((size - total.min) / (total.preferred - total.min));
        for (int i = 0; i < n; ++i) {
            RectTransform* c = (*children)[placed(i)].rect;
            const LayoutSize& s = (*sizes)[placed(i)];
            float cell = s.min + (s.preferred - s.min) * between + s.flexible * perFlexible;
            if (control) {
                SetChildAlongAxis(c, axis, pos, cell);
            } else {
                float own = c->rect().size()[axis];
                SetChildAlongAxis(c, axis, pos + (cell - own) * align);
            }
            // Moves on by the cell, not by the child's own size, so an uncontrolled child that is
            // smaller or larger does not shift its siblings.
            pos += cell + spacing;
        }
    }
}

// --- grid ---

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    Rect own = rectTransform()->rect();
    int cellsX, cellsY;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        cellsY = std::max(1, CeilCount(count, cellsX));
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        cellsX = std::max(1, CeilCount(count, cellsY));
    } else {
        // n cells take n * cell + (n - 1) * gap, so adding one gap to the room lets a plain
        // division count them: 320 of room, cells of 100 and gaps of 10 give 330 / 110 = 3. The
        // 0.001 keeps rounding error from losing a cell that fits exactly.
        auto fit = [](float room, float cell, float gap) {
            // Cells that take no room fit without limit; the clamps below bring INT_MAX down to
            // the number of children before anything is added to it.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(own.width - padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(own.height - padding.vertical(), cellSize.y, spacing.y);
    }
    // At least 1, because std::clamp needs its upper bound no lower than its lower one, even with
    // no children.
    int n = std::max(count, 1);
    if (startAxis == Axis::Horizontal) {
        columns = std::clamp(cellsX, 1, n);
        rows = std::clamp(cellsY, 1, std::max(1, CeilCount(count, columns)));
        // A flexible grid takes as many rows as the children need, even past its height: 10
        // children in 3 columns get 4 rows, though only 2 may fit.
        if (constraint == Constraint::Flexible) rows = std::max(1, CeilCount(count, columns));
    } else {
        rows = std::clamp(cellsY, 1, n);
        columns = std::clamp(cellsX, 1, std::max(1, CeilCount(count, rows)));
        if (constraint == Constraint::Flexible) columns = std::max(1, CeilCount(count, rows));
    }
}

LayoutSize GridLayoutGroup::CalculateSize(int axis) const {
    int n = static_cast<int>(ChildList(ChildParts())->size());
    LayoutSize s;
    if (axis == 0) {
        int minColumns = 1, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilCount(n, constraintCount);
        } else {
            // Prefers a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
            // The min stays at a single column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        auto width = [&](int cols) {
            return padding.horizontal() + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
        };
        s.min = width(minColumns);
        s.preferred = width(std::max(minColumns, preferredColumns));
    } else {
        int columns, rows;
        // The shape comes from the rectangle's present size, so for a flexible grid the height is
        // right only once the width is set.
        GridShape(n, columns, rows);
        // A fixed row count reserves all its rows, even when the children fill fewer.
        if (constraint == Constraint::FixedRowCount) rows = constraintCount;
        if (n == 0) rows = 0;
        s.min = s.preferred = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    }
    return s;
}

void GridLayoutGroup::SetLayout() {
    ChildList list(ChildParts());
    std::vector<LayoutParts>& children = *list;
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns, rows;
    GridShape(n, columns, rows);
    Rect own = rectTransform()->rect();
    // The size of the block of cells without padding. What the rectangle has left over is shared
    // out by the alignment: 400 wide with padding of 10 on each side and 320 needed leaves 60, so
    // centring starts at 10 + 30 = 40.
    Vector2 needed{columns * cellSize.x + (columns - 1) * spacing.x,
                   rows * cellSize.y + (rows - 1) * spacing.y};
    float startX =
        padding.left + (own.width - padding.horizontal() - needed.x) * AlignmentOnAxis(childAlignment, 0);
    float startY =
        padding.top + (own.height - padding.vertical() - needed.y) * AlignmentOnAxis(childAlignment, 1);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x, y;
        // Child 5 in a grid of 3 by 3 lands at column 2, row 1 when filling along rows, and at
        // column 1, row 2 when filling along columns.
        if (startAxis == Axis::Horizontal) {
            x = i % columns;
            y = i / columns;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirrors over the full grid, so an unfinished last row starts at the right and leaves its
        // gap at the left.
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        RectTransform* child = children[i].rect;
        SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

// --- fitter ---

void ContentSizeFitter::Fit() {
    FitMode modes[2] = {horizontalFit, verticalFit};
    if (modes[0] == FitMode::Unconstrained && modes[1] == FitMode::Unconstrained) return;
    if (partsVersion_ != Engine::hierarchyVersion()) {
        parts_ = LayoutPartsOf(RectTransform::Of(gameObject()));
        partsVersion_ = Engine::hierarchyVersion();  // after Of, which may have added the rectangle
    }
    RectTransform* rt = parts_.rect;
    // Width first: the height measured on the second pass then sees the width just set.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        // Only the component pointers are cached; the size is measured on each call, so changed
        // text is picked up without a hierarchy change.
        LayoutSize s = GetLayoutSize(parts_, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
            modes[axis] == FitMode::MinSize ? s.min : s.preferred);
    }
}

}  // namespace platform::ui
