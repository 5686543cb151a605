#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

using namespace platform;
using namespace platform::ui;

inline void SetScreen(int w, int h) {
    Screen::width = w;
    Screen::height = h;
}

// An empty engine, a known 800×600 screen and fresh input.
class UiScene : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        savedWidth_ = Screen::width;
        savedHeight_ = Screen::height;
        SetScreen(800, 600);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
        Screen::width = savedWidth_;
        Screen::height = savedHeight_;
    }

private:
    int savedWidth_ = 0, savedHeight_ = 0;
};

// Builders for small UI trees, and frames of pointer input played through the event system.

// A root canvas whose reference resolution equals the 800×600 test screen, so canvas units are
// pixels unless a test changes the screen.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* c = GameObject::Create(name)->AddComponent<Canvas>();
    c->referenceResolution = {800, 600};
    c->sortingOrder = sortingOrder;
    return c;
}

// An object with a fixed-size rectangle centred `centre` canvas units from its parent's centre.
inline GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    RectTransform::Of(o)->Place({0.5f, 0.5f}, centre, size);
    return o;
}

inline Image* MakeImage(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    return MakeRect(parent, name, centre, size)->AddComponent<Image>();
}

// A button with an image, counting its clicks in `clicks`.
inline Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size,
                          int* clicks) {
    GameObject* o = MakeRect(parent, name, centre, size);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

inline EventSystem* MakeEventSystem() {
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

// Screen point of a canvas point given relative to the screen centre (canvas scale 1).
inline Vector2 At(Vector2 fromCentre) {
    return {Screen::width / 2.f + fromCentre.x, Screen::height / 2.f + fromCentre.y};
}

inline void Frame() { Engine::RunFrame(1 / 60.f); }
inline void PointerFrame(Vector2 p, bool down) {
    Input::BeginFrame();
    Input::InjectPointer(p, down);
    Frame();
}
inline void TouchFrame(int finger, Vector2 p, TouchPhase phase) {
    Input::BeginFrame();
    Input::InjectTouch(finger, p, phase);
    Frame();
}
inline void Tap(Vector2 p) {
    PointerFrame(p, true);
    PointerFrame(p, false);
}
// Press at `from`, move in `steps` frames to `to`, release there.
inline void Drag(Vector2 from, Vector2 to, int steps = 4) {
    PointerFrame(from, true);
    for (int i = 1; i <= steps; ++i) PointerFrame(from + (to - from) * (float(i) / steps), true);
    PointerFrame(to, false);
}

inline void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace uitest
