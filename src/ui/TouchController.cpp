#include "ui/TouchController.h"

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

void TouchController::Update() {
    zoomIn = false;
    zoomOut = false;
    touchCount = Input::touchCount();

    // The wheel over a widget scrolls the widget.
    if (float notches = Input::mouseScrollDelta().y;
        notches != 0 && !platform::ui::EventSystem::IsPointerOverGameObject())
        wheel_ += notches * kWheelFrames;
    if (touchCount < 2) {
        if (wheel_ >= 1) {
            zoomIn = true;
            wheel_ -= 1;
        } else if (wheel_ <= -1) {
            zoomOut = true;
            wheel_ += 1;
        }
    }

    if (touchCount < 2) {
        if (Input::GetMouseButtonDown(0)) {
            tap = true;
            startTouch1 = Input::mousePosition();
        }
        if (Input::GetMouseButtonUp(0)) tap = false;
        Vector2 p = Input::mousePosition();
        if (hadFingers_) startTouch1 = resumeAt_;
        hadFingers_ = false;
        swipeDelta2 = p;
        swipeDelta1 = p - startTouch1;
        startTouch1 = p;
        isDragging = tap && glm::dot(swipeDelta1, swipeDelta1) >= 1e-10f;
        return;
    }

    hadFingers_ = true;
    for (const platform::Touch& t : Input::touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            resumeAt_ = t.position;
            break;
        }
    // A one-finger drag that gains a second finger stays a drag until it ends, but one that stands
    // still: left with last frame's movement, the camera would go on turning by it every frame.
    if (isDragging) {
        swipeDelta1 = {0, 0};
        return;
    }
    platform::Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    bool firstIsLeft = first.position.x <= second.position.x;
    Vector2 left = firstIsLeft ? first.position : second.position;
    Vector2 right = firstIsLeft ? second.position : first.position;
    swipeDelta1 = left;
    swipeDelta2 = right;
    if (first.phase == TouchPhase::Began) {
        tap = true;
        startTouch1 = left;
        startTouch2 = right;
    } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
        tap = false;
    }
    // Only the horizontal gap between the fingers counts.
    float d = (left.x - startTouch1.x) - (right.x - startTouch2.x);
    if (d > 0)
        zoomOut = true;
    else if (d < 0)
        zoomIn = true;
    startTouch1 = left;
    startTouch2 = right;
}

}  // namespace com::Kelmora::Farholm::Scripts
