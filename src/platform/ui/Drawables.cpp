#include "platform/ui/Drawables.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiWalk.h"

namespace platform::ui {

void ForEachDrawable(const std::function<void(const Drawable&)>& draw) {
    Canvas::ForceUpdateCanvases();
    WalkGraphics([&](const Graphic& g, const WalkState& s) {
        Drawable d;
        d.graphic = &g;
        d.canvas = s.canvas;
        d.rect = s.frame.world;
        d.color = g.color * g.tint;
        d.color.a *= s.alpha;
        d.scale = s.frame.scale.x;
        d.clipped = s.clipped;
        d.clip = s.clip;
        if (d.color.a <= 0) return;
        if (d.clipped && (d.clip.width <= 0 || d.clip.height <= 0 || d.rect.xMax() <= d.clip.xMin() ||
                          d.rect.xMin() >= d.clip.xMax() || d.rect.yMax() <= d.clip.yMin() ||
                          d.rect.yMin() >= d.clip.yMax()))
            return;
        draw(d);
    });
}

}  // namespace platform::ui
