#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards, the
// same space as RectTransform::GetWorldRect and the event system. Backends whose platform reports
// y downwards flip it: y = Screen::height - platformY.

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Escape,
    Back,  // the phone's back key
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// This frame's touches, primary pointer and keys. The game reads the static getters; the backend
// feeds it through the Inject calls.
//
// Frame protocol for a backend:
//     Input::BeginFrame();       // ages last frame's events
//     backend.PollEvents();      // Inject* for every platform event
//     Engine::RunFrame(dt);      // the game and the event system read the state
//
// Events that start and finish within one frame are not lost: a press and release in the same frame
// reads as a press this frame and a release the next, and a touch that begins and ends in one frame
// reads Began, then Ended.
class Input {
public:
    // --- read by the game ---

    static int touchCount();
    // Touch i of this frame, in the order the fingers went down. Out of range gives a Canceled touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    // Button 0 is the primary pointer (left mouse button, or the first finger while
    // simulateMouseWithTouches is on); 1 and 2 are the right and middle mouse buttons.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel movement this frame: y > 0 away from the player (scroll up), one unit per notch.
    static Vector2 mouseScrollDelta();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Characters typed this frame, UTF-8.
    static const std::string& inputString();

    // On phones the first finger also drives the primary pointer, so code written against the
    // pointer works with touch. On by default.
    static inline bool simulateMouseWithTouches = true;
    // On the desktop the held left button also shows up as touch 0 (fingerId 0) whenever no real
    // touch exists, so touch-driven code (the camera) works with a mouse. Off by default; the
    // desktop backend turns it on.
    static inline bool simulateTouchWithMouse = false;

    // --- fed by the backend ---

    // Starts a frame: a Began touch becomes Stationary (Moved again if the backend reports motion),
    // Ended and Canceled touches are dropped, button and key edges and the wheel are cleared. When the
    // first finger was lifted, the pointer moves to the finger that is first now.
    static void BeginFrame();
    // A platform touch event. Began adds the finger; Moved updates it (deltas add up over the frame);
    // Ended or Canceled lifts it. Stationary is accepted and only updates the position.
    static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    // The pointer at `position`, with `button` held or not. Call it for plain motion too.
    static void InjectPointer(Vector2 position, bool down, int button = 0);
    static void InjectPointerMove(Vector2 position);
    static void InjectScroll(Vector2 delta);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);

    // Raw state without the simulations, for the event system: only real touches, only the real
    // pointer.
    static const std::vector<Touch>& realTouches();
    struct PointerState {
        Vector2 position{0, 0};
        Vector2 delta{0, 0};
        bool held = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };
    static PointerState realPointer(int button = 0);
    // Whether the platform has reported a mouse at all: from its first movement or button press on.
    // A headless run never has one and a phone's fingers are touches, so nothing hovers there.
    static bool mousePresent();

    // Forgets everything, settings included (tests).
    static void Reset();
};

}  // namespace platform
