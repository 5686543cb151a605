/*
 * Scrolls by changing the content's anchoredPosition. Drags, the wheel and the glide after a flick
 * all go through MoveContent, which takes screen pixels, drops disabled axes, clamps, and reports
 * a move to onValueChanged. SetNormalizedPosition works out its own shift and ignores the
 * horizontal and vertical switches. OnDrag measures a velocity in the units of the content's
 * parent, and Update carries it on once OnEndDrag has cleared dragging_.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

Vector2 ScrollRect::ContentParentScale() const {
    RectTransform* c = content.get();
    RectTransform* p = c ? c->parentRect() : nullptr;
    Vector2 s = p ? p->worldScale() : Vector2(1, 1);
    // Callers divide by this, so a scale of 0 is replaced by 1.
    return {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
}

Vector2 ScrollRect::MoveContent(Vector2 pixels) {
    RectTransform* c = content.get();
    if (!c) return {0, 0};
    if (!horizontal) pixels.x = 0;
    if (!vertical) pixels.y = 0;
    if (movementType == MovementType::Clamped) {
        Rect cr = c->GetWorldRect(), vr = view()->GetWorldRect();
        for (int axis = 0; axis < 2; ++axis) {
            float cMin = cr.min()[axis], cMax = cr.max()[axis];
            float vMin = vr.min()[axis], vMax = vr.max()[axis];
            if (cMax - cMin <= vMax - vMin) {
                pixels[axis] = 0;  // it all fits: nothing to scroll
                continue;
            }
            // Keep the content covering the view: its min edge at or below the view's, max at or above.
            float lo = vMax - cMax, hi = vMin - cMin;
            // Content 0 to 300 behind a view 100 to 200 may move between -100 and 100, so a pull
            // of 150 is cut to 100. The min and max with 0 hold content that is already past an
            // edge when it is pulled further out, instead of snapping it back.
            if (pixels[axis] < lo) pixels[axis] = std::min(0.f, lo);
            if (pixels[axis] > hi) pixels[axis] = std::max(0.f, hi);
        }
    }
    if (pixels == Vector2(0, 0)) return pixels;
    c->anchoredPosition += pixels / ContentParentScale();
    onValueChanged.Invoke(normalizedPosition());
    return pixels;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return {0, 0};
    Rect cr = c->GetWorldRect(), vr = view()->GetWorldRect();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // With content 300, view 100 and 50 pixels hidden below, the result is 50 / 200 = 0.25. It
        // is not clamped, so unrestricted content can read outside 0 to 1.
        float excess = cr.size()[axis] - vr.size()[axis];
        float hidden = vr.min()[axis] - cr.min()[axis];  // content below or left of the view
        if (excess <= 0)
            out[axis] = hidden > 0.001f ? 1.f : 0.f;
        else
            out[axis] = hidden / excess;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect cr = c->GetWorldRect(), vr = view()->GetWorldRect();
    Vector2 pixels{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float excess = cr.size()[axis] - vr.size()[axis];
        if (excess <= 0) continue;
        // Reverses normalizedPosition: 0.25 of an excess of 200 puts the content's min edge 50
        // pixels before the view's. An axis where everything fits is left alone.
        float wantedMin = vr.min()[axis] - Clamp01(p[axis]) * excess;
        pixels[axis] = wantedMin - cr.min()[axis];
    }
    if (pixels == Vector2(0, 0)) return;
    c->anchoredPosition += pixels / ContentParentScale();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity = {0, 0};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    // Velocity comes from the distance that applied, not from the pointer's, so pushing against an
    // edge builds up no glide. Ten pixels at scale 2 in 0.02 s make 250 units per second.
    Vector2 moved = MoveContent(e.delta);
    float dt = Time::unscaledDeltaTime;
    if (dt > 0) velocity = moved / ContentParentScale() / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity = {0, 0};
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    Vector2 d = e.scrollDelta;
    // A list that only scrolls one way takes either wheel axis for it.
    if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d = {0, d.x};
    if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d = {d.y, 0};
    // Wheel up brings the top of the list into view, so the content moves down.
    Vector2 units{d.x * scrollSensitivity, -d.y * scrollSensitivity};
    // Ends any glide, which would otherwise carry on from the wheel's new position.
    StopMovement();
    MoveContent(units * ContentParentScale());
}

void ScrollRect::Update() {
    if (dragging_ || !inertia) return;
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0 || velocity == Vector2(0, 0)) return;
    Vector2 want = velocity * dt * ContentParentScale();
    Vector2 moved = MoveContent(want);
    // An axis that fell short stops, while the other glides on.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(moved[axis] - want[axis]) > 0.001f) velocity[axis] = 0;  // ran into an edge
    // decelerationRate is the share of speed left after one second; the power makes that
    // independent of the frame rate. Decay alone would not reach zero, hence the cut-off below.
    velocity *= std::pow(decelerationRate, dt);
    if (std::abs(velocity.x) < 1 && std::abs(velocity.y) < 1) velocity = {0, 0};
}

}  // namespace platform::ui
