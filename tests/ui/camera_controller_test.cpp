/*
 * Checks how pointer, touch and wheel input becomes movement of a camera around a station. Frame()
 * injects the input of one frame, TouchController turns it into flags such as tap, isDragging and
 * zoomIn, and CameraController, which holds a pointer to that reader, then moves its own
 * transform. Some tests look at the flags, others at where the camera ends up. Input, frame time
 * and the station's instance are global state, so SetUp() sets them afresh and TearDown() clears
 * the input and the instance. Drags and pinches are changes between frames, so the order of the
 * frames within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "station/SpaceStation.h"
#include "support/EngineFixture.h"
#include "ui/CameraController.h"
#include "ui/TouchController.h"

using namespace platform;
using namespace com::Kelmora::Farholm::Scripts;
namespace ui = platform::ui;

namespace {

// A touch reader, a camera with its controller and a station standing at the origin. Frames are
// played by hand: input in, the reader, then the camera, as the scene's update order has them.
class CameraControl : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        Time::deltaTime = 1 / 60.0f;
        touch = GameObject::Create("TouchController")->AddComponent<TouchController>();
        // The station's start-up is not wanted here, only where it stands and how low it reaches.
        GameObject* st = GameObject::Create("SpaceStation");
        // Made inactive before the component is added, so adding it does not set the station
        // going. The instance is then assigned by hand on the next line.
        st->SetActive(false);
        SpaceStation::instance = st->AddComponent<SpaceStation>();
        SpaceStation::instance->bottomY = -20;
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->transform.SetPosition({0, 10, -40});
        camObj->transform.LookAt(Vector3(0, 0, 0));
        cam = camObj->AddComponent<CameraController>();
        cam->touchcontroller = touch;
    }
    void TearDown() override {
        // The instance is static and would otherwise carry this test's station into the next test.
        SpaceStation::instance = nullptr;
        Input::Reset();
        EngineFixture::TearDown();
    }

    // Called without an argument it plays a frame with no new input, which lets a movement spread
    // over several frames run on. BeginFrame() has to come before the injection, so that what is
    // injected belongs to the new frame. The event system is null until AddWidget() has run, hence
    // the check.
    void Frame(const std::function<void()>& inject = {}) {
        Input::BeginFrame();
        if (inject) inject();
        touch->Update();
        cam->Update();
        // The interface handles its pointers after the world, as the scene is ordered.
        if (events) events->Process();
    }
    // A widget over the bottom-left corner of the screen, up to (300, 300), with the event system.
    void AddWidget() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        ui::RectTransform::Of(canvasObject);
        // With a constant pixel size one canvas unit is one screen pixel, so the widget's 300 by
        // 300 area can be compared directly with the injected positions.
        canvasObject->AddComponent<ui::Canvas>()->uiScaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
        events = canvasObject->AddComponent<ui::EventSystem>();
        GameObject* widget = GameObject::Create("Widget", canvasObject);
        ui::RectTransform::Of(widget)->Place({0, 0}, {0, 0}, {300, 300});
        widget->AddComponent<ui::Image>();
    }
    // Bearing of the camera from the origin about the vertical axis, in radians; the height plays
    // no part. The start at (0, 10, -40) gives pi. The value wraps at plus or minus pi, so two
    // headings can be subtracted only when the turn between them does not cross that seam.
    float Heading() const { return std::atan2(eye().x, eye().z); }
    void Pointer(Vector2 p, bool down) {
        Frame([&] { Input::InjectPointer(p, down); });
    }
    // Two fingers `gap` pixels apart around the screen centre, the first one on the left.
    void Fingers(float gap, TouchPhase phase) {
        // A gap of 200 puts the fingers at x = 540 and x = 740. Both stay at y = 360, so only the
        // horizontal distance changes between calls.
        Frame([&] {
            Input::InjectTouch(0, {640 - gap / 2, 360}, phase);
            Input::InjectTouch(1, {640 + gap / 2, 360}, phase);
        });
    }
    Vector3 eye() const { return cam->transform()->position(); }

    TouchController* touch = nullptr;
    CameraController* cam = nullptr;
    ui::EventSystem* events = nullptr;
};

TEST_F(CameraControl, HeldPointerTapsAndOnlyMovementDrags) {
    Pointer({100, 100}, true);
    EXPECT_TRUE(touch->tap);
    EXPECT_FALSE(touch->isDragging) << "the press itself is no movement";
    Pointer({100, 100}, true);
    EXPECT_TRUE(touch->tap);
    EXPECT_FALSE(touch->isDragging);
    Pointer({112, 95}, true);
    EXPECT_TRUE(touch->isDragging);
    // With one pointer swipeDelta1 is the movement since the last frame, (112 - 100, 95 - 100),
    // and swipeDelta2 is the position itself. With two fingers the same fields hold the two
    // positions instead.
    EXPECT_EQ(touch->swipeDelta1, Vector2(12, -5));
    EXPECT_EQ(touch->swipeDelta2, Vector2(112, 95));
    Pointer({113, 95}, true);
    EXPECT_TRUE(touch->isDragging) << "every frame with movement";
    Pointer({113, 95}, true);
    EXPECT_FALSE(touch->isDragging);
    Pointer({150, 95}, false);
    EXPECT_FALSE(touch->tap);
    EXPECT_FALSE(touch->isDragging) << "moving while lifting is no drag";
    Pointer({180, 95}, false);
    EXPECT_FALSE(touch->isDragging) << "hovering is no drag";
}

TEST_F(CameraControl, PinchDirectionFollowsTheHorizontalGapOnly) {
    Fingers(200, TouchPhase::Began);
    EXPECT_TRUE(touch->tap);
    // The first frame of a pinch has no earlier gap to compare with, so it gives no direction.
    EXPECT_FALSE(touch->zoomIn || touch->zoomOut);
    Fingers(260, TouchPhase::Moved);
    EXPECT_TRUE(touch->zoomIn);
    EXPECT_FALSE(touch->zoomOut);
    Fingers(230, TouchPhase::Moved);
    EXPECT_TRUE(touch->zoomOut);
    Frame([&] {  // both fingers slide upwards: no zoom
        // Half of the last gap of 230 is 115, so the horizontal distance stays the same while both
        // fingers rise by 140 pixels.
        Input::InjectTouch(0, {640 - 115, 500}, TouchPhase::Moved);
        Input::InjectTouch(1, {640 + 115, 500}, TouchPhase::Moved);
    });
    EXPECT_FALSE(touch->zoomIn || touch->zoomOut);
    EXPECT_EQ(touch->touchCount, 2);
}

TEST_F(CameraControl, FingersAreOrderedByXWhicheverCameFirst) {
    Frame([&] {
        Input::InjectTouch(0, {700, 300}, TouchPhase::Began);
        Input::InjectTouch(1, {500, 300}, TouchPhase::Began);
    });
    // The left finger comes first although it has touch id 1. Without this ordering, fingers that
    // land in the other order would give a negative gap.
    EXPECT_EQ(touch->swipeDelta1, Vector2(500, 300));
    EXPECT_EQ(touch->swipeDelta2, Vector2(700, 300));
    Frame([&] {  // the right finger (the first one down) moves out: the gap grows
        Input::InjectTouch(0, {760, 300}, TouchPhase::Moved);
        Input::InjectTouch(1, {500, 300}, TouchPhase::Stationary);
    });
    EXPECT_TRUE(touch->zoomIn);
}

TEST_F(CameraControl, ADragThatGainsASecondFingerIsNoPinch) {
    Frame([&] { Input::InjectTouch(0, {300, 300}, TouchPhase::Began); });
    Frame([&] { Input::InjectTouch(0, {320, 300}, TouchPhase::Moved); });
    ASSERT_TRUE(touch->isDragging);
    Frame([&] {
        Input::InjectTouch(0, {340, 300}, TouchPhase::Moved);
        Input::InjectTouch(1, {900, 300}, TouchPhase::Began);
    });
    // The gap widens from 560 to 660 pixels. That would be a zoom in if both fingers had started
    // together, but the gesture began as a drag and remains one.
    Frame([&] {
        Input::InjectTouch(0, {340, 300}, TouchPhase::Moved);
        Input::InjectTouch(1, {1000, 300}, TouchPhase::Moved);
    });
    EXPECT_FALSE(touch->zoomIn || touch->zoomOut);
    EXPECT_TRUE(touch->isDragging);
}

TEST_F(CameraControl, ASecondFingerDuringADragHoldsTheCameraStillAndTheDragGoesOnWithoutAJump) {
    struct Case {
        const char* lifted;
        int liftedId, remainingId;
    } cases[] = {{"second finger lifts", 1, 0}, {"first finger lifts", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifted);
        Input::Reset();
        Frame([&] { Input::InjectTouch(0, {300, 300}, TouchPhase::Began); });
        Frame([&] { Input::InjectTouch(0, {340, 300}, TouchPhase::Moved); });
        ASSERT_TRUE(touch->isDragging);
        Frame([&] { Input::InjectTouch(1, {900, 300}, TouchPhase::Began); });
        Vector3 held = eye();
        // After 30 steps the first finger is at 340 + 300 = 640 and the second at 900 - 150 = 750.
        // The positions used below for lifting and for going on are these two.
        for (int i = 1; i <= 30; ++i)
            Frame([&] {
                Input::InjectTouch(0, {340 + 10.0f * i, 300}, TouchPhase::Moved);
                Input::InjectTouch(1, {900 - 5.0f * i, 300}, TouchPhase::Moved);
            });
        EXPECT_EQ(eye(), held) << "no spinning at the last drag speed";
        Frame([&] { Input::InjectTouch(c.liftedId, c.liftedId == 0 ? Vector2(640, 300) : Vector2(750, 300),
                                       TouchPhase::Ended); });
        float before = Heading();
        Vector2 at = c.remainingId == 0 ? Vector2(640, 300) : Vector2(750, 300);
        // Half a degree a pixel makes 4 pixels 2 degrees. Measured from x = 340, where the first
        // finger last dragged alone, the same move would count 304 pixels and swing the view by
        // 152 degrees.
        Frame([&] { Input::InjectTouch(c.remainingId, at + Vector2(4, 0), TouchPhase::Moved); });
        EXPECT_NEAR(glm::degrees(std::fabs(Heading() - before)), 2, 1e-2)
            << "4 pixels turn 2 degrees, whatever the fingers did before";
        Frame([&] { Input::InjectTouch(c.remainingId, at + Vector2(4, 0), TouchPhase::Ended); });
    }
}

TEST_F(CameraControl, OnlyAGestureThatBeganOnAWidgetIsTheInterfaces) {
    AddWidget();
    float before = Heading();
    Frame([&] { Input::InjectTouch(0, {600, 200}, TouchPhase::Began); });
    // Ten steps of 40 pixels carry the finger from x = 600, outside the widget, to x = 200, inside
    // it. The 400 pixels make 200 degrees. Going left takes the heading from 180 down to -20
    // degrees without wrapping, so the plain difference is the whole turn; going right it would
    // wrap and read 160.
    for (int i = 1; i <= 10; ++i) Frame([&] { Input::InjectTouch(0, {600 - 40.0f * i, 200}, TouchPhase::Moved); });
    EXPECT_NEAR(glm::degrees(std::fabs(Heading() - before)), 200, 0.1)
        << "a finger that slides over the widget keeps turning the view";
    Frame([&] { Input::InjectTouch(0, {200, 200}, TouchPhase::Ended); });

    Vector3 still = eye();
    Frame([&] { Input::InjectTouch(0, {150, 150}, TouchPhase::Began); });
    // The finger leaves the widget's 300 pixel edge at the fourth step and ends at x = 650, yet
    // the gesture stays with the widget it began on.
    for (int i = 1; i <= 10; ++i) Frame([&] { Input::InjectTouch(0, {150 + 50.0f * i, 150}, TouchPhase::Moved); });
    EXPECT_EQ(eye(), still) << "one that began on it is the widget's, off it too";
}

TEST_F(CameraControl, TheWheelZoomsAsAPinchOfSixFramesANotchButNotOverAWidget) {
    AddWidget();
    cam->transform()->SetPosition({0, 0, -60});
    Frame([&] {
        Input::InjectPointerMove({640, 360});
        Input::InjectScroll({0, 2});
    });
    // Two notches are worth twelve pinch frames of one unit each, so twenty frames are enough for
    // the zoom to finish, and the frames left over show that it stops.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(Distance(eye(), {0, 0, 0}), 60 - 12, 1e-3) << "two notches up: twelve units nearer";
    Frame([&] { Input::InjectScroll({0, -1}); });
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(Distance(eye(), {0, 0, 0}), 48 + 6, 1e-3);
    Frame([&] {
        Input::InjectPointerMove({100, 100});
        Input::InjectScroll({0, 3});
    });
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(Distance(eye(), {0, 0, 0}), 54, 1e-3) << "over the widget the wheel is the widget's";
}

TEST_F(CameraControl, PinchingInFromHighAboveStopsTwentyFiveUnitsAwayAcrossTheGround) {
    cam->transform()->SetPosition({0, 60, -40});
    float gap = 200;
    Fingers(gap, TouchPhase::Began);
    for (int i = 0; i < 80; ++i) Fingers(gap += 10, TouchPhase::Moved);
    Vector3 at = eye();
    // The near limit is measured across the ground. At this height the straight distance to the
    // station is still 65, so a limit on that distance would have let the camera go on inwards.
    EXPECT_NEAR(at.z, -25, 1e-3) << "not carried on until it hangs over the station";
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(at.y, 60);
    // The gap shrinks from 1000 to 150, so the fingers never cross. The far limit counts the
    // straight distance: at height 60 it is reached about 103.9 units out, some 79 frames of one
    // unit from z = -25.
    for (int i = 0; i < 85; ++i) Fingers(gap -= 10, TouchPhase::Moved);
    EXPECT_NEAR(Distance(eye(), {0, 0, 0}), 120, 1e-3) << "and out no farther than 120";
}

TEST_F(CameraControl, TenPixelsToTheRightOrbitFiveDegreesRoundTheStation) {
    Vector3 before = eye();
    Pointer({400, 300}, true);
    Pointer({410, 300}, true);
    Vector3 after = eye();
    // The height is dropped so that the angle compares only the bearings around the station.
    Vector3 a{before.x, 0, before.z}, b{after.x, 0, after.z};
    EXPECT_NEAR(Angle(a, b), 5, 1e-3);
    // Positive angles turn +z towards +x: a camera south of the station swings west.
    EXPECT_NEAR(after.x, -40 * std::sin(glm::radians(5.0f)), 1e-3);
    EXPECT_NEAR(Distance(after, {0, after.y, 0}), Distance(before, {0, before.y, 0}), 1e-3);
    EXPECT_NEAR(Angle(cam->transform()->forward(), Vector3(0, 0, 0) - after), 0, 0.01) << "still facing it";
    EXPECT_FLOAT_EQ(after.y, before.y) << "a sideways drag does not change the height";
}

TEST_F(CameraControl, PinchStopsAtTheNearestAndFarthestDistances) {
    struct Case {
        float start;
        float gapStep;  // > 0 spreads the fingers: nearer
        // The first two cases run into a limit from inside the range; the last two start exactly
        // on one and must stay there.
        float end;
    } cases[] = {{40, 10, 25}, {100, -10, 120}, {25, 10, 25}, {120, -10, 120}};
    for (const auto& c : cases) {
        cam->transform()->SetPosition({0, 0, -c.start});
        // Sixty steps of 10 pixels take the gap from 200 to 800 or from 1000 to 400, so it stays
        // positive either way.
        float gap = c.gapStep > 0 ? 200 : 1000;
        Fingers(gap, TouchPhase::Began);
        for (int i = 0; i < 60; ++i) Fingers(gap += c.gapStep, TouchPhase::Moved);
        // The fingers are lifted and an empty frame follows, so the next case starts its own pinch
        // rather than continuing from this gap.
        Fingers(gap, TouchPhase::Ended);
        Frame();
        EXPECT_NEAR(Distance(eye(), {0, 0, 0}), c.end, 1e-3) << "from " << c.start;
        EXPECT_FLOAT_EQ(eye().y, 0) << "pinching moves horizontally";
    }
}

TEST_F(CameraControl, DraggingUpOrDownStaysBelowTheCeilingAndAboveTheStationsBottom) {
    struct Case {
        float dy;
        float startY;
    } cases[] = {{+3, 70}, {-3, -10}};
    for (const auto& c : cases) {
        cam->transform()->SetPosition({0, c.startY, -40});
        float y = 300;
        Pointer({400, y}, true);
        float lowest = eye().y, highest = eye().y;
        for (int i = 0; i < 200; ++i) {
            Pointer({400, y += c.dy}, true);
            // The extremes are taken after each step, because a camera that passed a limit and
            // came back would go unnoticed if only the last position were checked.
            lowest = std::min(lowest, eye().y);
            highest = std::max(highest, eye().y);
        }
        // Lifts the pointer, here at y = 900 or y = -300, so the next case's press at y = 300 is a
        // new one and not a jump of the old drag.
        Pointer({400, y}, false);
        EXPECT_LT(highest, CameraController::kCeiling);
        EXPECT_GT(lowest, SpaceStation::instance->bottomY);
        if (c.dy > 0)
            EXPECT_GT(highest, c.startY) << "it does rise until the next step would reach the ceiling";
        else
            EXPECT_LT(lowest, c.startY);
    }
}

TEST_F(CameraControl, MoveScalesWithFrameTimeAndPanSpeed) {
    cam->transform()->SetPosition({0, 10, -40});
    Time::deltaTime = 0.5f;
    cam->Move({0, 1, 0});
    // One unit of movement times a pan speed of 7 times half a second is 3.5, which takes the
    // height from 10 to 13.5.
    EXPECT_FLOAT_EQ(eye().y, 10 + 7 * 0.5f);
    cam->Move({0, 75, 0});  // 13.5 + 75 would pass the ceiling
    // A step that would pass the ceiling is refused as a whole; the camera is not moved up to the
    // limit.
    EXPECT_FLOAT_EQ(eye().y, 13.5f);
}

TEST_F(CameraControl, AFullScreenPanelKeepsTheCameraStill) {
    bool panelOpen = true;
    // The lambda holds panelOpen by reference, so changing the variable further down opens the way
    // for the camera without setting the callback again.
    cam->canClickThroughUI = [&] { return !panelOpen; };
    Vector3 before = eye();
    Pointer({400, 300}, true);
    Pointer({450, 340}, true);
    EXPECT_TRUE(touch->isDragging);
    Pointer({450, 340}, false);
    Fingers(200, TouchPhase::Began);
    Fingers(300, TouchPhase::Moved);
    EXPECT_EQ(eye(), before);
    EXPECT_TRUE(touch->zoomIn) << "the reader still reads; only the camera ignores it";
    panelOpen = false;
    // The fingers were never lifted, so the pinch goes on from 300 to 400 and moves the camera in
    // the first frame after the panel has closed.
    Fingers(400, TouchPhase::Moved);
    EXPECT_NE(eye(), before);
}

}  // namespace
