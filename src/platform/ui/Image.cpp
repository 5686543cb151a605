/*
 * Computes the screen rectangle a sprite covers and can size the rectangle to the sprite.
 */
#include "platform/ui/Image.h"

namespace platform::ui {

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt->GetWorldRect();
    if (preserveAspect && sprite.size.x > 0 && sprite.size.y > 0 && r.width > 0 && r.height > 0) {
        float aspect = sprite.size.x / sprite.size.y;
        // The pivot divides the spare room: a 2:1 sprite in 300 by 100 becomes 200 wide, moved
        // right by 50 at pivot 0.5.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        }
    }
    // Cuts what the aspect step left, so its order matters; radial fills keep the full rectangle
    // here.
    if (type == Type::Filled) {
        float t = clampedFillAmount();
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * t;
            if (fillOrigin == 1) r.x += r.width - w;
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * t;
            if (fillOrigin == 1) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

void Image::SetNativeSize() {
    if (sprite.size.x <= 0 || sprite.size.y <= 0) return;
    RectTransform* rt = rectTransform();
    // With both anchors together, sizeDelta is the size itself.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite.size;
}

}  // namespace platform::ui
