#include "platform/ui/Drawables.h"

#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiWalk.h"

namespace platform::ui {

void ForEachDrawable(const std::function<void(const Drawable&)>& draw) {
    Canvas::ForceUpdateCanvases();
    CanvasUpdate& update = LastCanvasUpdate();
    update.Sync();
    update.drawnFrame = Time::frameCount;
    update.drawnVersion = Engine::hierarchyVersion();
    // Taken out while drawing: a draw call that updates the canvases cannot pull it from under us.
    std::vector<DrawnGraphic> drawn = std::move(update.drawn);
    for (const DrawnGraphic& e : drawn) {
        const Graphic& g = *e.graphic;
        const WalkState& s = e.state;
        Drawable d;
        d.graphic = &g;
        d.canvas = s.canvas;
        d.rect = s.frame.world;
        d.color = g.color * g.tint;
        d.color.a *= s.alpha;
        d.scale = s.frame.scale.x;
        d.clipped = s.clipped;
        d.clip = s.clip;
        if (d.color.a <= 0) continue;
        if (d.clipped && (d.clip.width <= 0 || d.clip.height <= 0 || d.rect.xMax() <= d.clip.xMin() ||
                          d.rect.xMin() >= d.clip.xMax() || d.rect.yMax() <= d.clip.yMin() ||
                          d.rect.yMin() >= d.clip.yMax()))
            continue;
        draw(d);
    }
    // Handed back so its room is reused, unless a draw call made a new one.
    if (LastCanvasUpdate().drawn.empty()) LastCanvasUpdate().drawn = std::move(drawn);
}

}  // namespace platform::ui
