#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform::ui {

class LayoutElement;
class LayoutGroup;
class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// What a layout knows about one rectangle along one axis (0 horizontal, 1 vertical).
struct LayoutSize {
    float min = 0, preferred = 0, flexible = 0;
};
// From its LayoutElement, its own layout group, or its graphic, in that order of priority per value.
LayoutSize GetLayoutSize(const RectTransform* rect, int axis);

// The components of one rectangle that its layout size comes from: the first enabled one of each.
struct LayoutParts {
    RectTransform* rect = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
    Graphic* graphic = nullptr;
    bool isText = false;
};
LayoutParts LayoutPartsOf(RectTransform* rect);
LayoutSize GetLayoutSize(const LayoutParts& parts, int axis);
// The rectangle's children that take part in layout: active, with a RectTransform, not ignoreLayout,
// in sibling order.
std::vector<RectTransform*> LayoutChildren(const RectTransform* rect);

// Positions the active children of its object (in sibling order) inside its rectangle less the
// padding. The canvas update runs it, parents before children. A group takes
// over its children's anchors: it sets them to the top-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    virtual LayoutSize CalculateSize(int axis) const = 0;

    RectTransform* rectTransform() const;

protected:
    // Each active child with a RectTransform, with its layout parts, in sibling order; found again
    // only after the hierarchy changed. Whether a child is ignored is a plain field: ask it each time.
    const std::vector<LayoutParts>& ChildParts() const;

    // Places a child along one axis: `pos` from the top (vertical) or left (horizontal) edge of this
    // rectangle, and with `size` when size >= 0.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

private:
    mutable std::vector<LayoutParts> childParts_;
    mutable uint64_t childPartsVersion_ = 0;
    mutable Ref<RectTransform> rect_;  // found once: every layout asks for it
};

// A row (or, as VerticalLayoutGroup, a column) of children, spacing apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Set the children's size from their layout sizes; off: keep each child's own size.
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Hand out the space left over as though every child were flexible.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // Last child first.
    bool reverseArrangement = false;

    void SetLayout() override;
    LayoutSize CalculateSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : vertical_(isVertical) {}

private:
    LayoutSize ChildSize(const LayoutParts& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of cellSize, row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint {
        Flexible,          // as many columns as fit the width
        FixedColumnCount,  // constraintCount columns
        FixedRowCount      // constraintCount rows
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // Horizontal fills a row before starting the next
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows used for `count` children at the current width (or height).
    void GridShape(int count, int& columns, int& rows) const;

    void SetLayout() override;
    LayoutSize CalculateSize(int axis) const override;
};

// Sizes its own rectangle to fit what is in it: its layout group's preferred (or minimum) size, or
// its graphic's (a text). Runs before the layout groups, so a list's content grows with its rows.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

private:
    mutable LayoutParts parts_;
    mutable uint64_t partsVersion_ = 0;
};

}  // namespace platform::ui
