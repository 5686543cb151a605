#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {

class RectTransform;

// Lets the player drag `content` inside `viewport` (the scroll rect's own object when unset). Put a
// RectMask2D on the viewport so rows outside it are neither drawn nor tappable.
//
// Positions are normalised like a scroll bar: horizontal 0 shows the content's left edge, 1 its
// right edge; vertical 0 shows the bottom, 1 the top.
class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted,  // content may be dragged anywhere
        Clamped        // content never leaves the viewport's edges (Elastic behaves like Clamped)
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // After a flick the content glides on, slowing by decelerationRate per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 20;
    Event<Vector2> onValueChanged;  // the normalised position

    Vector2 velocity{0, 0};  // canvas units per second

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {0, 0}; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void Update() override;

private:
    RectTransform* view() const;
    // Moves the content by `pixels` on the enabled axes, clamped when asked; returns the part that
    // applied.
    Vector2 MoveContent(Vector2 pixels);
    // Pixels per unit of the content's parent, the units of content->anchoredPosition.
    Vector2 ContentParentScale() const;

    bool dragging_ = false;
};

// Clips everything below it to its rectangle, for drawing and for taps.
class RectMask2D : public Component {};

}  // namespace platform::ui
