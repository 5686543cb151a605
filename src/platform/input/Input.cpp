/*
 * Turns the events a backend injects between frames into per-frame state that the getters read,
 * all kept in one static record. Buttons and keys go through a small edge tracker, and touches
 * through a list of fingers in the order they went down. BeginFrame must run before the frame's
 * events: it clears the old edges and carries out the releases that were held back so that a quick
 * press stays visible. The two simulations are applied when the getters read, except for the mouse
 * position, which fingers and pointer both write as events arrive.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int kButtons = 3;
// Sizes the key table by the last enumerator, so a KeyCode added after F12 has no slot and
// ValidKey rejects it until this changes.
constexpr int kKeys = static_cast<int>(KeyCode::F12) + 1;

// One button or key. A press followed by a release in one frame reads down and held in that frame,
// then up and not held after the next Age.
struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseNextFrame = false;  // pressed and released within one frame

    void Set(bool nowDown) {
        // Repeating the current state raises no new edge. The exception is a press while a release
        // is pending: it must get through to cancel that release.
        if (nowDown == held && !(nowDown && releaseNextFrame)) return;
        if (nowDown) {
            releaseNextFrame = false;
            if (!held) {
                held = true;
                down = true;
            }
        } else if (down) {
            // The press has not been seen for a whole frame yet, so held stays true and Age
            // performs the release.
            releaseNextFrame = true;
        } else {
            held = false;
            up = true;
        }
    }
    void Age() {
        down = up = false;
        if (releaseNextFrame) {
            releaseNextFrame = false;
            held = false;
            up = true;
        }
    }
};

// A touch plus the lift it still owes: endPhase remembers whether the delayed end was Ended or
// Canceled.
struct Finger {
    Touch touch;
    bool endNextFrame = false;
    TouchPhase endPhase = TouchPhase::Ended;
};

struct State {
    std::vector<Finger> fingers;
    std::vector<Touch> realTouches;  // mirror of fingers, rebuilt when they change
    std::array<Edge, kButtons> buttons;
    Vector2 pointer{0, 0};
    Vector2 pointerAtFrameStart{0, 0};
    Vector2 mouse{0, 0};  // the pointer as the game sees it, possibly driven by a finger
    Vector2 scroll{0, 0};
    bool mouseReported = false;
    std::array<Edge, kKeys> keys;
    std::string text;
};

State& S() {
    static State s;
    return s;
}

void Mirror() {
    auto& s = S();
    s.realTouches.clear();
    for (const auto& f : s.fingers) s.realTouches.push_back(f.touch);
}

bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// A lifted finger stays in the list until the next BeginFrame, so the button getters can still
// report its release.
bool MouseFromTouch() { return Input::simulateMouseWithTouches && !S().fingers.empty(); }

// Includes b.up because held is already false in the release frame, and touch code still has to
// see Ended. One real finger is enough to turn the simulation off.
bool TouchFromMouse() {
    const auto& s = S();
    const Edge& b = s.buttons[0];
    return Input::simulateTouchWithMouse && s.fingers.empty() && (b.held || b.up);
}

Touch SimulatedTouch() {
    const auto& s = S();
    const Edge& b = s.buttons[0];
    Touch t;
    t.fingerId = 0;
    t.position = s.pointer;
    t.deltaPosition = s.pointer - s.pointerAtFrameStart;
    if (b.down)
        t.phase = TouchPhase::Began;
    else if (b.up)
        t.phase = TouchPhase::Ended;
    else if (t.deltaPosition != Vector2(0, 0))
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
bool ValidKey(KeyCode k) { return k != KeyCode::None && static_cast<int>(k) < kKeys; }

}  // namespace

int Input::touchCount() {
    if (TouchFromMouse()) return 1;
    return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
    if (TouchFromMouse()) {
        if (index == 0) return SimulatedTouch();
    } else if (index >= 0 && index < static_cast<int>(S().fingers.size())) {
        return S().fingers[index].touch;
    }
    // A default Touch has phase Began, which would read as a new press, so the phase is
    // overwritten.
    Touch none;
    none.phase = TouchPhase::Canceled;
    return none;
}

std::vector<Touch> Input::touches() {
    if (TouchFromMouse()) return {SimulatedTouch()};
    return S().realTouches;
}

bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) return false;
    if (button == 0 && MouseFromTouch() && S().fingers[0].touch.phase == TouchPhase::Began) return true;
    return S().buttons[button].down;
}

bool Input::GetMouseButton(int button) {
    if (!ValidButton(button)) return false;
    if (button == 0 && MouseFromTouch() && !Lifted(S().fingers[0].touch.phase)) return true;
    return S().buttons[button].held;
}

bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) return false;
    if (button == 0 && MouseFromTouch() && Lifted(S().fingers[0].touch.phase)) return true;
    return S().buttons[button].up;
}

Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].down; }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].held; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keys[static_cast<int>(key)].up; }

// Mouse buttons count as well, but a finger standing in for button 0 does not.
bool Input::anyKeyDown() {
    for (const auto& k : S().keys)
        if (k.down) return true;
    for (const auto& b : S().buttons)
        if (b.down) return true;
    return false;
}

const std::string& Input::inputString() { return S().text; }

void Input::BeginFrame() {
    auto& s = S();
    // Dropping comes before the phases are aged, so a delayed lift set below lasts one full frame:
    // Began in frame 1, Ended in frame 2, gone in frame 3.
    std::erase_if(s.fingers, [](const Finger& f) { return Lifted(f.touch.phase); });
    // Otherwise the pointer would stay where the lifted finger left it and jump to the next finger
    // only when that one moves.
    if (simulateMouseWithTouches && !s.fingers.empty()) s.mouse = s.fingers[0].touch.position;
    for (auto& f : s.fingers) {
        f.touch.deltaPosition = {0, 0};
        if (f.endNextFrame) {
            f.endNextFrame = false;
            f.touch.phase = f.endPhase;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    Mirror();
    for (auto& b : s.buttons) b.Age();
    for (auto& k : s.keys) k.Age();
    // Taken before new events arrive, so pointer deltas cover all the motion of the coming frame.
    s.pointerAtFrameStart = s.pointer;
    s.scroll = {0, 0};
    s.text.clear();
}

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    auto& s = S();
    Finger* f = FindFinger(fingerId);
    if (phase == TouchPhase::Began) {
        if (f && Lifted(f->touch.phase)) {
            // The same id reused right after a lift: the old finger is gone.
            std::erase_if(s.fingers, [&](const Finger& x) { return x.touch.fingerId == fingerId; });
            // The erase invalidated the pointer. The finger is added again at the end of the list,
            // so it may no longer be the first one.
            f = nullptr;
        }
        if (!f) {
            Finger added;
            added.touch.fingerId = fingerId;
            added.touch.position = position;
            added.touch.phase = TouchPhase::Began;
            s.fingers.push_back(added);
            f = &s.fingers.back();
        } else {
            // A second Began for a finger that is already down counts as motion, not as another
            // press.
            phase = TouchPhase::Moved;
        }
    }
    if (!f) return;
    Touch& t = f->touch;
    // Skips the finger just added, whose position is set, and one that is lifted or about to be,
    // whose later events are ignored until it is gone.
    if (phase != TouchPhase::Began && !Lifted(t.phase) && !f->endNextFrame) {
        // Deltas add up: x going 10, 15, 12 within one frame gives +5 - 3 = 2.
        if (phase != TouchPhase::Stationary) t.deltaPosition += position - t.position;
        t.position = position;
        // A new touch stays Began even if it moves in the same frame, otherwise the game would
        // miss its start.
        if (phase == TouchPhase::Moved && t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        if (Lifted(phase)) {
            if (t.phase == TouchPhase::Began) {
                // The lift waits for BeginFrame, because overwriting Began now would hide the
                // touch's start.
                f->endNextFrame = true;
                f->endPhase = phase;
            } else {
                t.phase = phase;
            }
        }
    }
    if (simulateMouseWithTouches && !s.fingers.empty() && &s.fingers[0] == f) s.mouse = t.position;
    Mirror();
}

void Input::InjectPointer(Vector2 position, bool down, int button) {
    InjectPointerMove(position);
    if (ValidButton(button)) S().buttons[button].Set(down);
}

// Writes both positions: `pointer` stays the raw one, while `mouse` may be overwritten by the
// first finger.
void Input::InjectPointerMove(Vector2 position) {
    auto& s = S();
    s.pointer = position;
    s.mouse = position;
    s.mouseReported = true;
}

void Input::InjectScroll(Vector2 delta) { S().scroll += delta; }

void Input::InjectKey(KeyCode key, bool down) {
    if (ValidKey(key)) S().keys[static_cast<int>(key)].Set(down);
}

void Input::InjectText(const std::string& utf8) { S().text += utf8; }

bool Input::mousePresent() { return S().mouseReported; }

const std::vector<Touch>& Input::realTouches() { return S().realTouches; }

// For an invalid button the position and delta are still filled in and the flags stay false.
Input::PointerState Input::realPointer(int button) {
    const auto& s = S();
    PointerState p;
    p.position = s.pointer;
    p.delta = s.pointer - s.pointerAtFrameStart;
    if (ValidButton(button)) {
        const Edge& b = s.buttons[button];
        p.held = b.held;
        p.pressedThisFrame = b.down;
        p.releasedThisFrame = b.up;
    }
    return p;
}

void Input::Reset() {
    S() = State{};
    simulateMouseWithTouches = true;
    simulateTouchWithMouse = false;
}

}  // namespace platform
