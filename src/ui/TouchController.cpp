#include "ui/TouchController.h"

#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

void TouchController::Update() {
    zoomIn = false;
    zoomOut = false;
    touchCount = Input::touchCount();

    if (touchCount < 2) {
        if (Input::GetMouseButtonDown(0)) {
            tap = true;
            startTouch1 = Input::mousePosition();
        }
        if (Input::GetMouseButtonUp(0)) tap = false;
        Vector2 p = Input::mousePosition();
        swipeDelta2 = p;
        swipeDelta1 = p - startTouch1;
        startTouch1 = p;
        isDragging = tap && glm::dot(swipeDelta1, swipeDelta1) >= 1e-10f;
        return;
    }

    // A one-finger drag that gains a second finger stays a drag until it ends.
    if (isDragging) return;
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
