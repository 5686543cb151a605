#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class GridLayoutGroup;
class RectMask2D;
class RectTransform;
class ScrollRect;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Plans {

// Lays the crafting queue down the screen's left edge. With the build panel closed the entries stand
// in columns of `rows` that grow towards the middle. The open panel covers the middle: on a screen
// wide enough its left edge moves over to make room for every column, and otherwise (a phone held
// upright) the entries stand in one column, `rows` tall, that the player drags to see the rest.
class BuildQueueColumns : public platform::Component {
public:
    platform::Ref<platform::GameObject> buildPanel;
    // The panel's rectangle, stretched across the screen `panelMargin` in from either side, and never
    // made narrower than `narrowestPanel` to make room.
    platform::Ref<platform::ui::RectTransform> panelRect;
    float panelMargin = 0;
    float narrowestPanel = 0;
    platform::Ref<platform::ui::GridLayoutGroup> entries;  // on the entries' parent, the view's content
    platform::Ref<platform::ui::RectTransform> view;
    platform::Ref<platform::ui::ScrollRect> scroller;
    platform::Ref<platform::ui::RectMask2D> mask;
    int rows = 1;

    void Update() override;

private:
    bool laidOut_ = false;
    bool scrolling_ = false;
};

}  // namespace com::Kelmora::Farholm::Scripts::Plans
