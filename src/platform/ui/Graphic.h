#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Color.h"

namespace platform::ui {

class Canvas;
class RectTransform;

// Something drawn in its RectTransform's rectangle: an Image or a Text. Only enabled graphics on
// active objects under an active, enabled canvas are drawn and hit-tested.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether taps can land on it. A graphic that is a target blocks taps to whatever lies behind,
    // even when fully transparent.
    bool raycastTarget = true;
    // Colour multiplier set by the Selectable whose target this graphic is (its normal, pressed or
    // disabled tint). White when no selectable drives it.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The colour to draw with: color × tint, with the alpha of every CanvasGroup above.
    Color DrawColor() const;

    // Whether a screen point already known to be inside the rectangle hits this graphic (always, by
    // default; a round or cut-out graphic may refuse its corners).
    virtual bool Raycast(Vector2 screenPoint) const;
    // The size this graphic would like in canvas units, for layouts (0 when it has no opinion).
    virtual Vector2 preferredSize() const { return {0, 0}; }

    void Awake() override;
};

}  // namespace platform::ui
