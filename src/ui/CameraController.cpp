#include "ui/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "station/SpaceStation.h"
#include "ui/TouchController.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Vector3;

void CameraController::Update() {
    if (canClickThroughUI && !canClickThroughUI()) return;
    // A finger that pressed a button or drags a slider belongs to the overlay, not to the view; one
    // that began on the view stays the view's when it passes over a widget.
    if (platform::ui::EventSystem::IsAnyPressOnGameObject()) return;
    TouchController* touch = touchcontroller.get();
    SpaceStation* station = SpaceStation::instance;
    if (!touch || !station) return;
    Vector3 centre = station->transform()->position();

    // Orbit and pinch go per frame, only the height step follows the frame time, as the game always
    // felt: a faster phone orbits faster.
    if (touch->isDragging) {
        transform()->RotateAround(centre, platform::vec3::up, 0.5f * touch->swipeDelta1.x);
        Move({0, 2 * touch->swipeDelta1.y, 0});
    }
    if (touch->zoomIn || touch->zoomOut) Pinch(touch->zoomIn, centre);
}

void CameraController::Pinch(bool in, const Vector3& centre) {
    // One unit a frame, horizontally. Nearer stops 25 units away across the ground, so a camera high
    // above the station is not carried on until it hangs over it looking past it; farther stops
    // where the distance reaches 120.
    Vector3 eye = transform()->position();
    platform::Vector2 across{centre.x - eye.x, centre.z - eye.z};
    float ground = glm::length(across);
    if (ground < 1e-4f) return;
    float step;
    if (in) {
        step = std::min(1.0f, ground - kNearest);
    } else {
        float height = eye.y - centre.y;
        float farthest = std::sqrt(std::max(0.0f, kFarthest * kFarthest - height * height));
        step = -std::min(1.0f, farthest - ground);
    }
    if (in ? step <= 0 : step >= 0) return;
    platform::Vector2 n = across / ground;
    transform()->Translate({n.x * step, 0, n.y * step}, platform::Space::World);
}

void CameraController::Move(const Vector3& dir) {
    float bottom = SpaceStation::instance ? SpaceStation::instance->bottomY : 0;
    float y = transform()->position().y + dir.y;
    if (y < kCeiling && y > bottom)
        transform()->Translate(panSpeed * dir * platform::Time::deltaTime, platform::Space::World);
}

}  // namespace com::Kelmora::Farholm::Scripts
