#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view into the world. Screen points are in pixels with the origin at the bottom-left corner of the
// drawable, y growing upwards, which is also what Input reports.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 5000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height in world units
    Vector4 backgroundColor{0.01f, 0.012f, 0.03f, 1};
    bool drawStarfield = true;
    // Cameras are drawn lowest depth first; a later one draws over the earlier picture.
    int depth = 0;
    // Camera::main() prefers a camera marked as the main one over any other enabled camera.
    bool isMainCamera = true;

    // The first enabled main camera, else the first enabled camera, else null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // x, y in pixels; z is the distance in front of the camera along its forward axis (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the input is the distance in front of the camera at which to place the point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Matrices for the backends: view space looks along +z, clip space is OpenGL's (-1..1 depth).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The inverse is taken again only when the camera's world position or rotation has moved since.
    struct ViewCache {
        bool valid = false;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        glm::mat4 worldToCamera{1};
    };
    mutable ViewCache view_;
};

}  // namespace platform
