#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace com::Kelmora::Farholm::Scripts {

// Turns this frame's touches into the few facts the camera and the sentry view read: a finger held,
// dragging and by how much, pinching in or out. All positions are screen pixels, y up.
class TouchController : public platform::Component {
public:
    bool tap = false;         // a pointer or finger is down
    bool isDragging = false;  // the held pointer moved this frame
    bool zoomIn = false;      // the two fingers spread this frame
    bool zoomOut = false;     // the two fingers came closer this frame
    platform::Vector2 startTouch1{0, 0};
    platform::Vector2 startTouch2{0, 0};
    // One finger: the movement since last frame. Two fingers: the left finger's position.
    platform::Vector2 swipeDelta1{0, 0};
    // One finger: the current position. Two fingers: the right finger's position.
    platform::Vector2 swipeDelta2{0, 0};
    int touchCount = 0;

    // Kept from the original controller for scenes that set them; nothing reads them.
    bool swipeLeft = false, swipeRight = false, swipeUp = false, swipeDown = false;
    float deadZone = 100;

    // A mouse cannot pinch: each notch of its wheel (up is nearer) reads as this many frames of pinch.
    static constexpr float kWheelFrames = 6;

    void Update() override;

private:
    // Pinch frames the wheel still owes, > 0 in, < 0 out.
    float wheel_ = 0;
    // More than one finger was down last frame: the drag of the one left goes on from where it was
    // then, not from where the pointer was before the second finger came.
    bool hadFingers_ = false;
    platform::Vector2 resumeAt_{0, 0};
};

}  // namespace com::Kelmora::Farholm::Scripts
