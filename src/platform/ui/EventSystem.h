#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// Turns this frame's pointer and touches into presses, clicks, drags and scrolls on the widgets
// under them. Put one in each scene that has UI; it runs in its Update. Each pointer is handled on
// its own: the real mouse as kMousePointerId and every real touch by its fingerId (the simulated
// mouse and touch of Input are not used, so nothing is handled twice).
//
// A tap goes to the topmost graphic under it: the one drawn last, so later in hierarchy order within
// the highest-sorting root canvas. The receiver is the nearest object at or above that graphic with
// a handler; a graphic without one still swallows the tap, so a panel's background shields what is
// behind it.
class EventSystem : public Component {
public:
    static inline EventSystem* current = nullptr;

    // Movement in screen pixels before a press turns into a drag (a scroll list's drag).
    float pixelDragThreshold = 10;

    void Awake() override;
    void OnDestroy() override;
    // Only `current` handles input.
    void Update() override;
    // One frame of pointer handling; Update calls it.
    void Process();

    // Graphics under a screen point, topmost first: raycast targets that are drawn (active,
    // enabled, under an active and enabled canvas), inside every RectMask2D above them, and not under
    // a CanvasGroup that blocks no raycasts. The canvases are brought up to date first, if they are
    // not already (Canvas::UpdateCanvasesIfDue).
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    static GameObject* RaycastTop(Vector2 screenPoint);

    // True when the pointer (kMousePointerId or a fingerId) is over a UI graphic now, or its current
    // press began on one: 3D camera control ignores such pointers, so dragging a slider off its track
    // does not turn the camera.
    static bool IsPointerOverGameObject(int pointerId = kMousePointerId);
    // Any pointer or touch, for code that does not track ids.
    static bool IsAnyPointerOverGameObject();
    // Whether a pointer or finger that is down now went down on a UI graphic: the gesture is the
    // interface's, wherever it has moved since. A finger that began on the 3D view and slides over a
    // widget stays the view's. Pressed this frame and not handled yet, it is what is under it now.
    static bool IsAnyPressOnGameObject();

    // Clicks a Button, Toggle or Dropdown on `object` as the player would. Fails, with the reason in
    // `why`, when the object has none, is inactive in the hierarchy, is not interactable (its own flag
    // or a CanvasGroup), or is not under an active, enabled canvas or blocks taps through a CanvasGroup.
    static bool Click(GameObject* object, std::string* why = nullptr);

private:
    struct PointerState {
        bool down = false;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
        Ref<GameObject> pressRaycast;  // what was hit on press
        Ref<GameObject> pressHandler;  // receives OnPointerDown/Up
        Ref<GameObject> clickHandler;  // receives the click on release, if still eligible
        Ref<GameObject> dragHandler;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    void HandlePointer(int id, Vector2 position, bool pressed, bool held, bool released, Vector2 scroll);
    void Press(PointerState& s, const PointerEventData& e);
    void Release(PointerState& s, const PointerEventData& e);
    void Move(PointerState& s, const PointerEventData& e);
    void UpdateHover(Vector2 position);
    // RaycastTop, read off the canvas update while nothing can have changed since: from the update at
    // the start of Process, made when this frame hit-tests at all, until the first handler runs. Not const: like the walk it replaces, it
    // brings the widgets' transforms in line.
    GameObject* TopUnder(Vector2 position);

    std::map<int, PointerState> pointers_;
    Ref<GameObject> hovered_;
    bool updateCurrent_ = false;
};

}  // namespace platform::ui
