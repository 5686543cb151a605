#include "scenes/EnvironmentBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "ui/CameraController.h"
#include "ui/MainUIManager.h"
#include "ui/TouchController.h"

namespace scenes {

using platform::GameObject;
using platform::Vector3;
namespace S = com::Kelmora::Farholm::Scripts;

namespace {

// The modules hang below the station's origin. The camera starts a little above the command center, on the
// side of the drone control module's first arm where its drones dock and turned well off the arm's line, so
// a new station shows its tiers, its hub and the docked drones, whole on a phone held either way (the pinch
// keeps it 25 to 120 units out).
constexpr Vector3 kCameraStart{86, 6, -60};
constexpr Vector3 kLookAt{0, -29, 0};
// The star stands high on the camera's left, so the faces seen first are lit and the shading runs across
// the stack; a cool ambient keeps the far side from going black.
constexpr Vector3 kStarPosition{200, 650, -1100};

}  // namespace

void BuildEnvironment(MainViewContext& ctx) {
    GameObject* star = GameObject::Create("Star", ctx.world);
    star->transform.localPosition = kStarPosition;
    star->transform.localScale = Vector3(60);
    star->AddComponent<platform::MeshRenderer>(platform::PrimitiveType::Sphere,
                                               platform::Vector4(1, 0.92f, 0.75f, 1))
        ->emissive = true;
    auto* sunlight = star->AddComponent<platform::Light>();
    sunlight->type = platform::LightType::Point;
    sunlight->color = {1, 0.96f, 0.88f, 1};
    sunlight->intensity = 1.3f;
    sunlight->range = 3000;
    platform::RenderSettings::ambientLight = {0.24f, 0.27f, 0.36f, 1};

    GameObject* cam = GameObject::Create("Main Camera", ctx.world);
    cam->transform.localPosition = kCameraStart;
    cam->transform.LookAt(kLookAt);
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->fieldOfView = 55;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 4000;
    camera->isMainCamera = true;
    camera->drawStarfield = true;
    auto* touch = cam->AddComponent<S::TouchController>();
    auto* control = cam->AddComponent<S::CameraController>();
    control->touchcontroller = touch;
    control->mainCanvas = ctx.canvas;
    control->canClickThroughUI = [] {
        auto* hub = S::UIs::MainUIManager::instance;
        return !hub || hub->canClickThroughUI;
    };
}

}  // namespace scenes
