#pragma once

#include "platform/core/Math.h"

namespace platform::ui {

// One pointer as the event system tracks it: the mouse (id kMousePointerId) or a finger (its
// fingerId). Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // since the previous frame
    Vector2 pressPosition{0, 0};
    Vector2 scrollDelta{0, 0};
};

inline constexpr int kMousePointerId = -1;

// A component that implements one of these interfaces receives that event from the event system.
// The receiver is found by walking up from the graphic under the pointer to the first object with
// an enabled component implementing it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    virtual void OnPointerUp(const PointerEventData&) {}
};

// A press and release over the same receiver, without a drag taken over by someone else.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // False: the drag starts with the press (a slider follows the finger at once); true: only once
    // the pointer has moved the event system's drag threshold (a scroll list leaves taps to its rows).
    virtual bool useDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

}  // namespace platform::ui
