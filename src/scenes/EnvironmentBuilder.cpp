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

// The modules hang below the station's origin; the camera starts level with the upper ones, far enough out
// to show a new station whole on a phone held either way (the pinch keeps it 25 to 120 units out).
constexpr Vector3 kCameraStart{0, -8, -105};
constexpr Vector3 kLookAt{0, -30, 0};
// The star sits far off to one side so the modules get a lit and a shaded face.
constexpr Vector3 kStarPosition{-900, 350, 600};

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
    platform::RenderSettings::ambientLight = {0.22f, 0.25f, 0.32f, 1};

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
