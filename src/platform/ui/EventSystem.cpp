#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiWalk.h"

namespace platform::ui {

namespace {

// Disabled or inactive components are passed over, so a later one on the same object can answer. A
// null object is normal here: a press may have found no receiver, or the receiver may be gone by
// now.
template <class I>
I* HandlerOn(GameObject* o) {
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (auto* h = As<I>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

// The nearest object at or above `o` with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* o) {
    // The climb is what lets a hit on a button's label reach the button above it.
    for (; o; o = o->parent())
        if (HandlerOn<I>(o)) return o;
    return nullptr;
}

// Unlike HandlerOn this also finds a disabled Selectable, so its pressed look can still be cleared
// when it was switched off during the press.
Selectable* SelectableOn(GameObject* o) { return o ? FirstOn<Selectable>(o) : nullptr; }

void SetPressed(GameObject* o, bool down) {
    if (Selectable* s = SelectableOn(o)) {
        s->isPointerDown = down;
        // Pressing implies being inside, but letting go says nothing about it, so the flag keeps
        // its value then.
        s->isPointerInside = down || s->isPointerInside;
        s->ApplyTint();
    }
}

// Whether a graphic takes taps at a screen point, worked out once a frame for each point: the
// camera, the touch controller and the event system's own hover all ask it. A change to the
// hierarchy since (a panel shown or hidden, a widget made or destroyed) asks again.
struct PointAnswers {
    long long frame = -1;
    uint64_t version = 0;
    std::vector<std::pair<Vector2, bool>> known;
};

PointAnswers& Answers() {
    static PointAnswers answers;
    if (answers.frame != Time::frameCount || answers.version != Engine::hierarchyVersion()) {
        answers.frame = Time::frameCount;
        answers.version = Engine::hierarchyVersion();
        answers.known.clear();
    }
    return answers;
}

void Remember(Vector2 p, bool taken) { Answers().known.emplace_back(p, taken); }

bool SomethingUnder(Vector2 p) {
    for (const auto& [point, taken] : Answers().known)
        if (point == p) return taken;
    bool taken = EventSystem::RaycastTop(p) != nullptr;
    Remember(p, taken);
    return taken;
}

// One disabled canvas anywhere on the way up hides the object, and at least one canvas must be
// found.
bool UnderDrawnCanvas(GameObject* o) {
    Canvas* root = nullptr;
    for (GameObject* p = o; p; p = p->parent())
        if (auto* c = FirstOn<Canvas>(p)) {
            if (!c->enabled()) return false;
            root = c;
        }
    return root != nullptr;
}

// Whether the last canvas update is the one the last frame's picture was drawn from, and still
// stands for what is there.
bool OnTheScreen() {
    const CanvasUpdate& update = LastCanvasUpdate();
    return update.drawnFrame == Time::frameCount - 1 && update.drawnVersion == Engine::hierarchyVersion();
}

// Whether this frame's input hits anything: a press, a release or a scroll. Drags and held
// fingers only move what they pressed.
bool HitTestsDue(const Input::PointerState& mouse, const std::vector<Touch>& touches) {
    if (mouse.pressedThisFrame || mouse.releasedThisFrame || Input::mouseScrollDelta() != Vector2(0, 0)) return true;
    return std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
        return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended;
    });
}

}  // namespace

// The graphic's own Raycast comes last, after the cheaper tests. The clip test limits taps to the
// visible part: a row spanning y 0 to 40 under a clip that starts at y 20 ignores a tap at y 10.
bool TakesTap(const Graphic& g, const WalkState& s, Vector2 p) {
    if (!g.raycastTarget || !s.blocksRaycasts) return false;
    if (!s.frame.world.Contains(p)) return false;
    if (s.clipped && !s.clip.Contains(p)) return false;
    return g.Raycast(p);
}

void EventSystem::Awake() {
    // The first system to wake takes the role; later ones leave it in place and stay idle in
    // Update.
    if (!current) current = this;
}

void EventSystem::OnDestroy() {
    if (current == this) current = nullptr;
}

void EventSystem::Update() {
    // A second event system (a scene built with its own) would deliver every tap twice.
    if (current == this) Process();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    Canvas::UpdateCanvasesIfDue();
    std::vector<RaycastResult> hits;
    WalkGraphics([&](Graphic& g, const WalkState& s) {
        if (TakesTap(g, s, p)) hits.push_back({g.gameObject(), &g});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    Canvas::UpdateCanvasesIfDue();
    // The walk goes back to front, so the last hit is the one on top.
    GameObject* top = nullptr;
    WalkGraphics([&](Graphic& g, const WalkState& s) {
        if (TakesTap(g, s, p)) top = g.gameObject();
    });
    return top;
}

void EventSystem::Process() {
    Input::PointerState mouse = Input::realPointer(0);
    const auto& touches = Input::realTouches();
    // Only a mouse the platform reported hovers; a headless run and a phone have none.
    const bool hover = touches.empty() && Input::mousePresent();
    // The widgets are laid out for this frame's hit-tests before any handler runs, so every one of
    // them sees the same layout; a frame without a press, a release, a scroll or a hover lays out
    // nothing. A mouse that only hovers goes by the picture on the screen, when the last frame drew
    // one and nothing was made, shown, hidden or destroyed since.
    const bool taps = HitTestsDue(mouse, touches);
    updateCurrent_ = hover || taps;
    if (updateCurrent_ && (taps || !OnTheScreen()))
        Canvas::ForceUpdateCanvases();
    else
        Canvas::SyncCanvasesToScreen();
    HandlePointer(kMousePointerId, mouse.position, mouse.pressedThisFrame, mouse.held,
                  mouse.releasedThisFrame, Input::mouseScrollDelta());
    for (const Touch& t : touches) {
        bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // The platform took the touch away (a call came in): whatever it pressed is not clicked.
        if (t.phase == TouchPhase::Canceled)
            if (auto it = pointers_.find(t.fingerId); it != pointers_.end())
                it->second.eligibleForClick = false;
        HandlePointer(t.fingerId, t.position, t.phase == TouchPhase::Began, !lifted, lifted, {0, 0});
    }
    // Fingers that are gone and no longer pressing anything.
    std::erase_if(pointers_, [&](const auto& entry) {
        if (entry.first == kMousePointerId || entry.second.down) return false;
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    if (hover) UpdateHover(mouse.position);
    updateCurrent_ = false;
}

// Searching the stored list from its end finds the topmost graphic first, where RaycastTop has to
// walk to the end and keep the last hit.
GameObject* EventSystem::TopUnder(Vector2 p) {
    if (!updateCurrent_) return RaycastTop(p);
    CanvasUpdate& update = LastCanvasUpdate();
    update.Sync();
    const std::vector<DrawnGraphic>& drawn = update.drawn;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (TakesTap(*it->graphic, it->state, p)) return it->graphic->gameObject();
    return nullptr;
}

void EventSystem::HandlePointer(int id, Vector2 position, bool pressed, bool held, bool released,
                                Vector2 scroll) {
    PointerState& s = pointers_[id];
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = position - s.lastPosition;
    e.pressPosition = s.pressPosition;
    e.scrollDelta = scroll;
    // Release comes before press, so a pointer that lets go and presses again within one frame
    // finishes the old gesture before the new one overwrites its state.
    if (released && s.down) Release(s, e);
    if (pressed) {
        s.lastPosition = position;
        // A finger can land far from where this pointer was last seen; that jump is not a
        // movement.
        e.delta = {0, 0};
        Press(s, e);
    } else if (held && s.down) {
        Move(s, e);
    }
    // Scrolling does not depend on a press: it goes to the nearest scroll handler at or above
    // whatever is under the pointer.
    if (scroll != Vector2(0, 0))
        if (GameObject* target = FindHandler<IScrollHandler>(TopUnder(position))) {
            updateCurrent_ = false;
            HandlerOn<IScrollHandler>(target)->OnScroll(e);
        }
    s.lastPosition = position;
}

// The three receivers are looked up separately from one hit, so a button inside a scrolling list
// can get the click while the list gets the drag. They stay fixed for the whole gesture, wherever
// the pointer moves.
void EventSystem::Press(PointerState& s, const PointerEventData& event) {
    PointerEventData e = event;
    e.pressPosition = e.position;
    GameObject* hit = TopUnder(e.position);
    s = PointerState{};
    s.down = true;
    s.pressPosition = s.lastPosition = e.position;
    s.pressRaycast = hit;
    s.pressHandler = FindHandler<IPointerDownHandler>(hit);
    s.clickHandler = FindHandler<IPointerClickHandler>(hit);
    s.dragHandler = FindHandler<IDragHandler>(hit);
    s.eligibleForClick = true;
    // The pressed look goes to the click receiver, and to the press receiver when there is none.
    SetPressed(s.clickHandler.get() ? s.clickHandler.get() : s.pressHandler.get(), true);
    // Called once the state is complete, so a handler asking IsPointerOverGameObject already finds
    // this press.
    if (IPointerDownHandler* h = HandlerOn<IPointerDownHandler>(s.pressHandler.get())) {
        updateCurrent_ = false;
        h->OnPointerDown(e);
    }
}

void EventSystem::Move(PointerState& s, const PointerEventData& e) {
    GameObject* dragObject = s.dragHandler.get();
    // Looked up again on each move, because the component may have been disabled or destroyed
    // since the press; the movement is then ignored.
    IDragHandler* drag = HandlerOn<IDragHandler>(dragObject);
    if (!drag) return;
    if (!s.dragging) {
        // With a threshold of 10 and a press at (100, 100), moving to (104, 103) is a distance of
        // 5 and does nothing, while (106, 108) is exactly 10 and starts the drag. Handlers that
        // decline the threshold start on the first movement.
        bool start = drag->useDragThreshold()
                         ? Distance(Vector3(e.position, 0), Vector3(s.pressPosition, 0)) >= pixelDragThreshold
                         : e.delta != Vector2(0, 0);
        if (!start) return;
        updateCurrent_ = false;
        s.dragging = true;
        drag->OnBeginDrag(e);
        // Someone else now owns the gesture: the row under a scrolling list does not get a click.
        if (s.pressHandler.get() != dragObject)
            if (IPointerDownHandler* h = HandlerOn<IPointerDownHandler>(s.pressHandler.get()))
                h->OnPointerUp(e);
        // When one object takes both clicks and drags, it keeps its pressed look and can still be
        // clicked after the drag.
        if (s.clickHandler.get() != dragObject) {
            s.eligibleForClick = false;
            SetPressed(s.clickHandler.get(), false);
        }
        // The movement up to the threshold counts too.
        PointerEventData first = e;
        // In the example above this is (6, 8), the whole way from the press, not just the last
        // frame's step.
        first.delta = e.position - s.pressPosition;
        if (first.delta != Vector2(0, 0)) drag->OnDrag(first);
        return;
    }
    if (e.delta != Vector2(0, 0)) {
        updateCurrent_ = false;
        drag->OnDrag(e);
    }
}

// Receivers hear of it in the order up, click, end of drag. The state still counts as down
// throughout, so queries made inside these handlers treat the pointer as pressed.
void EventSystem::Release(PointerState& s, const PointerEventData& e) {
    if (IPointerDownHandler* h = HandlerOn<IPointerDownHandler>(s.pressHandler.get())) {
        updateCurrent_ = false;
        h->OnPointerUp(e);
    }
    GameObject* clicked = s.clickHandler.get();
    // OnPointerUp has just run and may have hidden or destroyed the receiver, hence the check
    // here.
    if (s.eligibleForClick && clicked && clicked->activeInHierarchy()) {
        // A click needs the release over the same receiver the press went to.
        if (FindHandler<IPointerClickHandler>(TopUnder(e.position)) == clicked)
            if (IPointerClickHandler* h = HandlerOn<IPointerClickHandler>(clicked)) {
                updateCurrent_ = false;
                h->OnPointerClick(e);
            }
    }
    if (s.dragging)
        if (IDragHandler* d = HandlerOn<IDragHandler>(s.dragHandler.get())) {
            updateCurrent_ = false;
            d->OnEndDrag(e);
        }
    // Press marked one of the two, and clearing both saves remembering which.
    SetPressed(s.clickHandler.get(), false);
    SetPressed(s.pressHandler.get(), false);
    Vector2 last = e.position;
    // Just the position outlives the gesture, as the starting point for the next delta.
    s = PointerState{};
    s.lastPosition = last;
}

void EventSystem::UpdateHover(Vector2 position) {
    GameObject* hit = TopUnder(position);
    Remember(position, hit != nullptr);
    GameObject* now = FindHandler<IPointerClickHandler>(hit);
    if (!now) now = FindHandler<IPointerDownHandler>(hit);
    if (hovered_.get() == now) return;
    if (Selectable* old = SelectableOn(hovered_.get())) {
        old->isPointerInside = false;
        old->ApplyTint();
    }
    hovered_ = now;
    if (Selectable* s = SelectableOn(now)) {
        s->isPointerInside = true;
        s->ApplyTint();
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (current) {
        auto it = current->pointers_.find(pointerId);
        if (it != current->pointers_.end() && it->second.down && it->second.pressRaycast) return true;
    }
    const auto& touches = Input::realTouches();
    if (pointerId == kMousePointerId) {
        // On a phone the pointer the game reads is the first finger.
        if (Input::simulateMouseWithTouches && !touches.empty())
            return IsPointerOverGameObject(touches.front().fingerId);
        return SomethingUnder(Input::realPointer().position);
    }
    for (const Touch& t : touches)
        if (t.fingerId == pointerId) return SomethingUnder(t.position);
    // The desktop's stand-in touch 0 is the mouse.
    if (pointerId == 0 && Input::simulateTouchWithMouse && touches.empty())
        return IsPointerOverGameObject(kMousePointerId);
    return false;
}

bool EventSystem::IsAnyPointerOverGameObject() {
    // The answer of asking IsPointerOverGameObject of the mouse and then of every finger.
    auto pressedOnUi = [](int id) {
        if (!current) return false;
        auto it = current->pointers_.find(id);
        return it != current->pointers_.end() && it->second.down && it->second.pressRaycast;
    };
    const auto& touches = Input::realTouches();
    if (pressedOnUi(kMousePointerId)) return true;
    std::vector<Vector2> points;
    if (Input::simulateMouseWithTouches && !touches.empty()) {
        // On a phone the pointer the game reads is the first finger.
        if (pressedOnUi(touches.front().fingerId)) return true;
        points.push_back(touches.front().position);
    } else {
        points.push_back(Input::realPointer().position);
    }
    bool pressed = false;
    for (const Touch& t : touches) {
        pressed = pressed || pressedOnUi(t.fingerId);
        points.push_back(t.position);
    }
    return pressed || std::any_of(points.begin(), points.end(), SomethingUnder);
}

bool EventSystem::IsAnyPressOnGameObject() {
    auto began = [](int id, Vector2 position) {
        if (current) {
            auto it = current->pointers_.find(id);
            if (it != current->pointers_.end() && it->second.down) return it->second.pressRaycast.get() != nullptr;
        }
        return SomethingUnder(position);
    };
    Input::PointerState mouse = Input::realPointer(0);
    if (mouse.held && began(kMousePointerId, mouse.position)) return true;
    for (const Touch& t : Input::realTouches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (began(t.fingerId, t.position)) return true;
    }
    return false;
}

// The checks run in turn and the first to fail supplies the reason, which is dropped if why is
// null. The handler is called directly, with no press or release, and whether another graphic
// covers the object is not tested.
bool EventSystem::Click(GameObject* object, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!object) return fail("no such object");
    std::string name = "'" + object->path() + "'";
    if (object->destroyed()) return fail(name + " is destroyed");
    if (!object->activeInHierarchy()) return fail(name + " is inactive in the hierarchy");
    IPointerClickHandler* handler = nullptr;
    Component* owner = nullptr;
    // Takes the first click handler even if it is disabled, so that case gets its own message
    // instead of being reported as no button.
    for (const auto& c : object->components())
        if (auto* h = As<IPointerClickHandler>(c.get())) {
            handler = h;
            owner = c.get();
            break;
        }
    if (!handler) return fail(name + " has no button");
    if (!owner->enabled()) return fail(name + " has its button disabled");
    // A click handler that is not a Selectable has no interactable flag, so that test is skipped
    // for it.
    auto* selectable = As<Selectable>(owner);
    if (selectable && !selectable->interactable) return fail(name + " is not interactable");
    if (!CanvasGroup::AllowsInteraction(object))
        return fail(name + " is not interactable (its canvas group)");
    if (!UnderDrawnCanvas(object)) return fail(name + " is not on an active, enabled canvas");
    if (!CanvasGroup::AllowsRaycasts(object))
        return fail(name + " is behind a canvas group that blocks taps");
    PointerEventData e;
    // No real pointer is involved, so the centre of the object stands in for handlers that read
    // the position.
    e.position = e.pressPosition = RectTransform::Of(object)->GetWorldRect().center();
    handler->OnPointerClick(e);
    if (why) why->clear();
    return true;
}

}  // namespace platform::ui
