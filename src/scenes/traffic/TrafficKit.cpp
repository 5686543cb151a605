/*
 * Creates and places the interface pieces that the traffic panels are put together from. Band and
 * Fill span the parent's width and differ in whether the height is fixed or follows the parent,
 * while Label and Square pass their arguments on to the general kit. ScrollList combines a masked
 * viewport, a layout group and a size fitter so that its content grows with its rows.
 */
#include "scenes/traffic/TrafficKit.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"

namespace scenes::traffickit {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

GameObject* Band(GameObject* parent, const std::string& name, float top, float height, float inset) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    // Positions count upwards, so a distance below the top edge is negative.
    rect->anchoredPosition = {0, -top};
    // The anchors already span the parent, so the width is a difference from it: an inset of 24
    // gives -48, or 1032 units in a parent 1080 wide.
    rect->sizeDelta = {-2 * inset, height};
    return o;
}

GameObject* Fill(GameObject* parent, const std::string& name, float top, float bottom, float inset) {
    GameObject* o = GameObject::Create(name, parent);
    // Stretch takes left, bottom, right, top, an order unlike this function's own top, bottom,
    // inset.
    ui::RectTransform::Of(o)->Stretch(inset, bottom, inset, top);
    return o;
}

ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize, ui::TextAnchor alignment) {
    return kit::AddText(kit::MakeRect(parent, name, anchor, position, size), text, fontSize, alignment);
}

ui::Button* Square(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 position, std::function<void()> onClick) {
    return kit::MakeButton(parent, name, label, anchor, position, {kTouch, kTouch}, std::move(onClick));
}

// Any column count above 0 gives the same flexible grid, which fits as many cells as the width
// allows: with 200-unit cells and gaps of 8, a width of 1032 holds five.
GameObject* ScrollList(GameObject* parent, const std::string& name, int columns, Vector2 cell) {
    GameObject* scroll = kit::MakeFill(parent, name);
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->horizontal = false;
    GameObject* content = GameObject::Create("Content", scroll);
    auto* rect = ui::RectTransform::Of(content);
    rect->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge the content grows downwards as rows are added.
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    if (columns > 0) {
        auto* grid = content->AddComponent<ui::GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = {8, 8};
        grid->constraint = ui::GridLayoutGroup::Constraint::Flexible;
    } else {
        auto* list = content->AddComponent<ui::VerticalLayoutGroup>();
        list->spacing = 8;
        list->childControlHeight = false;
        list->childForceExpandHeight = false;
    }
    auto* fitter = content->AddComponent<ui::ContentSizeFitter>();
    // Sets the content's height from its rows; without it the height would stay 0 and there would
    // be nothing to scroll.
    fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroller->content = rect;
    // The scroll object is its own viewport, and its mask clips the rows that run past it.
    scroller->viewport = ui::RectTransform::Of(scroll);
    return content;
}

}  // namespace scenes::traffickit
