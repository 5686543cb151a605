#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

// A sprite (or a plain colour when it has none) stretched over the rectangle.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the whole sprite over the rectangle
        Sliced,  // nine-patch: corners keep their size (the renderer knows the borders)
        Tiled,
        Filled  // only fillAmount of the sprite is shown, for progress bars and radial timers
    };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360:
    // 0 bottom, 1 right, 2 top, 3 left. Radial90: the corner 0 bottom-left, 1 top-left, 2 top-right,
    // 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    // 0..1; values outside are treated as the nearest end.
    float fillAmount = 1;
    bool fillClockwise = true;
    // Keep the sprite's proportions, centred in the rectangle (needs sprite.size).
    bool preserveAspect = false;
    bool fillCenter = true;

    Image() = default;
    explicit Image(Sprite s) : sprite(std::move(s)) {}

    float clampedFillAmount() const { return Clamp01(fillAmount); }
    // The screen rectangle the sprite covers: the world rect, narrowed when preserveAspect keeps the
    // sprite's proportions, and cut to fillAmount for horizontal and vertical fills.
    Rect DrawRect() const;
    // Resize the rectangle to the sprite's native size.
    void SetNativeSize();

    Vector2 preferredSize() const override { return sprite.size; }
};

}  // namespace platform::ui
