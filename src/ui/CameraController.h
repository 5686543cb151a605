#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {

class TouchController;

// Sits on the main camera: a drag orbits it round the station and raises or lowers it, a pinch moves
// it nearer or farther, always between the station's lowest point and a ceiling.
class CameraController : public platform::Component {
public:
    platform::Ref<TouchController> touchcontroller;
    float panSpeed = 7;
    platform::Ref<platform::GameObject> mainCanvas;
    // Kept from the original controller for scenes that set them; nothing reads them.
    float zoomSpeed = -4;
    float minZoom = 15;
    float maxZoom = 80;
    float currentZoom = 10;
    float panBoarderThickness = 15;

    // Whether taps may reach the 3D view (false while a full-screen panel is open). The main view's
    // builder points it at the overlay's canClickThroughUI; unset, the camera always listens.
    std::function<bool()> canClickThroughUI;

    // Closest (across the ground) and farthest the pinch may take the camera from the station, and
    // the ceiling.
    static constexpr float kNearest = 25;
    static constexpr float kFarthest = 120;
    static constexpr float kCeiling = 80;

    void Update() override;
    // Raises or lowers (or shifts) the camera by panSpeed × dir per second, as long as its height
    // plus dir.y stays under the ceiling and above the station's bottom.
    void Move(const platform::Vector3& dir);

private:
    void Pinch(bool in, const platform::Vector3& centre);
};

}  // namespace com::Kelmora::Farholm::Scripts
