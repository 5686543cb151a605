#include "ui/CameraController.h"

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "station/SpaceStation.h"
#include "ui/TouchController.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Vector3;

void CameraController::Update() {
    if (canClickThroughUI && !canClickThroughUI()) return;
    // A finger that pressed a button or drags a slider belongs to the overlay, not to the view.
    if (platform::ui::EventSystem::IsAnyPointerOverGameObject()) return;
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
    Vector3 eye = transform()->position();
    Vector3 n = platform::Normalized(centre - eye);
    float distance = platform::Distance(eye, centre);
    if (touch->zoomIn) {
        if (distance > kNearest) transform()->Translate({n.x, 0, n.z}, platform::Space::World);
    } else if (touch->zoomOut) {
        if (distance < kFarthest) transform()->Translate({-n.x, 0, -n.z}, platform::Space::World);
    }
}

void CameraController::Move(const Vector3& dir) {
    float bottom = SpaceStation::instance ? SpaceStation::instance->bottomY : 0;
    float y = transform()->position().y + dir.y;
    if (y < kCeiling && y > bottom)
        transform()->Translate(panSpeed * dir * platform::Time::deltaTime, platform::Space::World);
}

}  // namespace com::Kelmora::Farholm::Scripts
