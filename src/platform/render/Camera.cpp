/*
 * Keeps the list of enabled cameras and converts between world space, view space and screen
 * pixels. OnEnable and OnDisable maintain the registry that main() searches. The projection and
 * both point conversions share the same aspect and left-handed view space, so a change to one must
 * be matched in the others for a point to survive the round trip.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace platform {

namespace {
// Built on first use, and holds borrowed pointers in the order the cameras were enabled.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMainCamera) return c;
        // Remembered only in case no later camera is marked as main.
        if (!fallback) fallback = c;
    }
    return fallback;
}

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

void Camera::OnEnable() {
    auto& r = Registry();
    // A repeated enable must not list the camera twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// At least 1, so that aspect() and the pixel conversions never divide by zero.
int Camera::pixelWidth() const { return std::max(1, Screen::width); }
int Camera::pixelHeight() const { return std::max(1, Screen::height); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    if (view_.valid && view_.position == position && view_.rotation == rotation) return view_.worldToCamera;
    // Built from position and rotation alone, so the transform's scale does not affect the view.
    glm::mat4 world = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    view_ = {true, position, rotation, glm::inverse(world)};
    return view_.worldToCamera;
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed: the camera looks along +z of its view space, as every transform's forward does.
    if (orthographic) {
        // With size 5 and aspect 2 the view spans 20 by 10 units.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    float w = orthographic ? 1.0f : clip.w;
    // A point level with the camera has w = 0; the tiny value keeps the division finite.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    // Points behind a perspective camera mirror through the centre, as they do on the engine the game
    // was made with; callers that care test z.
    float nx = clip.x / w, ny = clip.y / w;
    // Maps -1..1 to pixels: nx = 0.5 on an 800-pixel width gives 600.
    return {(nx * 0.5f + 0.5f) * pixelWidth(), (ny * 0.5f + 0.5f) * pixelHeight(), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float nx = screen.x / pixelWidth() * 2 - 1;
    float ny = screen.y / pixelHeight() * 2 - 1;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        // Half the visible height at distance 1: about 0.577 for 60 degrees, so the top edge at z
        // = 10 lies 5.77 units up.
        float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {nx * halfH * aspect() * screen.z, ny * halfH * screen.z, screen.z};
    }
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    // A perspective ray needs nearClipPlane above 0, since at 0 this point would coincide with the
    // origin and leave no direction.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    Vector3 origin = transform()->position();
    return {origin, Normalized(nearPoint - origin)};
}

}  // namespace platform
