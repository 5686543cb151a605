/*
 * Works out a graphic's rectangle, canvas and drawn colour afresh on each call, so a changed
 * parent or group shows at once.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform()->rootCanvas(); }

Color Graphic::DrawColor() const {
    Color c = color * tint;
    // Groups scale only the alpha; red, green and blue stay as tinted.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2) const { return true; }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace platform::ui
