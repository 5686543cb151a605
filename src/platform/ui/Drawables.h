#pragma once

#include <functional>

#include "platform/ui/Color.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class Canvas;
class Graphic;

// One graphic to draw, in screen pixels with y up (flip for a y-down backend).
struct Drawable {
    const Graphic* graphic = nullptr;  // an Image or a Text: dynamic_cast to tell which
    const Canvas* canvas = nullptr;    // its root canvas
    Rect rect;                         // the RectTransform's world rectangle
    Color color;                       // color × tint × CanvasGroup alpha: draw with this
    float scale = 1;                   // screen pixels per canvas unit, to size fonts
    bool clipped = false;              // a RectMask2D above: draw only inside `clip`
    Rect clip;
};

// Brings the canvases up to date (Canvas::ForceUpdateCanvases), then calls `draw` for every visible
// graphic in draw order, back to front: root canvases by ascending sortingOrder (hierarchy order
// breaks ties), each one's objects depth first in hierarchy order, an object before its children.
// Skips inactive objects, disabled graphics and canvases, fully transparent colours and graphics
// clipped away entirely.
//
// For an Image, draw Image::DrawRect() (preserveAspect and the fill narrow it) with its sprite;
// for a Text, lay out Text::text in `rect` with fontSize × scale pixels.
void ForEachDrawable(const std::function<void(const Drawable&)>& draw);

}  // namespace platform::ui
