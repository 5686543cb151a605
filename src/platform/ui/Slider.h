#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class RectTransform;

// A value between minValue and maxValue that the player drags. The fill and the handle, when set,
// are moved to show the value (their anchors span the fraction of the track).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Anchored from the start of the track to the value.
    Ref<RectTransform> fillRect;
    // Anchored at the value.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    // The value clamped to the range, rounded when wholeNumbers.
    float value() const;
    // Clamps, rounds when wholeNumbers, and runs onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Moves the fill and the handle to the value.
    void UpdateVisuals();

    // The pointer position on the track as a fraction, with the press on the handle kept where it
    // was grabbed.
    void OnPointerDown(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

    void Start() override;

private:
    void Set(float v, bool notify);
    float ClampAndRound(float v) const;
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    RectTransform* track() const;
    void UpdateDrag(Vector2 screen);

    float value_ = 0;
    Vector2 grabOffset_{0, 0};  // handle centre minus press point, so grabbing the handle does not jump
};

}  // namespace platform::ui
