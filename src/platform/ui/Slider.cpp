/*
 * Holds a number within a range and shows it by moving the anchors of the fill and the handle. A
 * press or drag becomes a fraction of the track, then a value, and reaches Set, which stores it,
 * moves the visuals and only then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

float Slider::ClampAndRound(float v) const {
    // maxValue may be the smaller of the two, and std::clamp requires its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // nearbyint rounds halves to even, the game's rule for "round".
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

// Clamped again on reading, so a range changed after the value was set takes effect at once.
float Slider::value() const { return ClampAndRound(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float next = ClampAndRound(v);
    // An unchanged value ends here, so a listener that sets the same value again does not loop.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range works below: from 10 to 0, the value 7.5 gives
    // 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::UpdateVisuals() {
    int axis = vertical() ? 1 : 0;
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[1 - axis] = 0;
        fill->anchorMax[1 - axis] = 1;
        auto* image = FirstOn<Image>(fill->gameObject());
        if (image && image->type == Image::Type::Filled) {
            // A filled image shows the value through fillAmount, so its rectangle spans the whole
            // track.
            image->fillAmount = t;
            fill->anchorMin[axis] = 0;
            fill->anchorMax[axis] = 1;
        } else if (reversed()) {
            // At 0.25 a reversed fill spans 0.75 to 1, and the handle sits at 0.75.
            fill->anchorMin[axis] = 1 - t;
            fill->anchorMax[axis] = 1;
        } else {
            fill->anchorMin[axis] = 0;
            fill->anchorMax[axis] = t;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[1 - axis] = 0;
        handle->anchorMax[1 - axis] = 1;
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1 - t : t;
    }
}

RectTransform* Slider::track() const {
    // The handle's parent comes first because the handle's anchors are fractions of that
    // rectangle.
    if (RectTransform* h = handleRect.get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) return p;
    return RectTransform::Of(gameObject());
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    grabOffset_ = {0, 0};
    if (RectTransform* h = handleRect.get()) {
        Rect r = h->GetWorldRect();
        // Pressing at 96 on a handle centred at 100 stores 4, so the centre stays at 100. A press
        // elsewhere keeps 0 and brings the handle to the pointer.
        if (r.Contains(e.position)) grabOffset_ = r.center() - e.position;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vector2 screen) {
    Rect r = track()->GetWorldRect();
    int axis = vertical() ? 1 : 0;
    float length = r.size()[axis];
    if (length <= 0) return;
    float t = Clamp01(((screen + grabOffset_)[axis] - r.min()[axis]) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

// Set moves the visuals only on a change, so the initial value needs this call.
void Slider::Start() { UpdateVisuals(); }

}  // namespace platform::ui
