/*
 * Frames are played through the static Input class by hand: BeginFrame opens a frame, the Inject
 * calls report what happened in it, and the getters show what game code would see. BeginFrame also
 * ends what may last one frame only, such as press and release edges, movement and finished
 * touches, so it must come before the events of its frame. Two switches let a finger act as the
 * mouse and the mouse as a finger, and the last tests cover both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"

using namespace platform;

namespace {

// Input keeps its state between tests, so it is reset on both sides. Tests below change the two
// simulate switches and do not put them back themselves.
class InputState : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputState, TouchPhasesAcrossFrames) {
    Input::BeginFrame();
    // The finger id is chosen by the device and is separate from the index: finger 7 is found at
    // index 0.
    Input::InjectTouch(7, {10, 20}, TouchPhase::Began);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    Input::BeginFrame();  // no motion reported
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Input::InjectTouch(7, {13, 20}, TouchPhase::Moved);
    // The two moves of (3, 0) and (2, 4) add up to the delta (5, 4), while the position is simply
    // the latest one.
    Input::InjectTouch(7, {15, 24}, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 24));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 4));  // both moves of the frame

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Without a new report the delta returns to zero, so game code adding it up each frame does
    // not apply a movement twice.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::BeginFrame();
    // An ended touch stays in the list for the rest of its frame, so that game code can see the
    // end, and leaves at the next BeginFrame.
    Input::InjectTouch(7, {16, 24}, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touchCount(), 1);

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The end is held back for one frame. Code that looks once per frame would otherwise see only the
// end and miss the start of a quick tap.
TEST_F(InputState, TouchBegunAndEndedInOneFrameIsSeenTwice) {
    Input::BeginFrame();
    Input::InjectTouch(1, {5, 5}, TouchPhase::Began);
    Input::InjectTouch(1, {5, 5}, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputState, TouchesKeepTheOrderTheFingersWentDown) {
    Input::BeginFrame();
    Input::InjectTouch(4, {1, 1}, TouchPhase::Began);
    Input::InjectTouch(2, {9, 9}, TouchPhase::Began);
    Input::BeginFrame();
    Input::InjectTouch(4, {1, 1}, TouchPhase::Ended);
    // Finger 4 still takes index 0 in the frame it ends. Only now does finger 2 move from index 1
    // to 0, so code that follows one finger must compare ids and not indexes.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);  // out of range
}

// Down and up are true only in the frame of the change, while GetMouseButton keeps its value
// through frames without any report.
TEST_F(InputState, PointerEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::InjectPointer({3, 4}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(3, 4));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::BeginFrame();
    Input::InjectPointer({3, 4}, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputState, PressAndReleaseInOneFrameReleasesNextFrame) {
    Input::BeginFrame();
    Input::InjectPointer({1, 1}, true);
    // The mouse follows the same rule as a quick tap: the press is seen now, and the release waits
    // for the next frame instead of cancelling it.
    Input::InjectPointer({1, 1}, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputState, BackKeyAndWheel) {
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectScroll({0, 1});
    // Wheel steps within a frame are summed, 1 and 2 giving 3, and the next frame starts from
    // zero.
    Input::InjectScroll({0, 2});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    // The key went down in an earlier frame, so its release shows at once and does not have to
    // wait.
    Input::InjectKey(KeyCode::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputState, FirstFingerDrivesThePointer) {
    Input::BeginFrame();
    Input::InjectTouch(3, {50, 60}, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));
    // The simulated press shows in the mouse getters alone. If realPointer also reported it, one
    // finger would reach the event system twice.
    EXPECT_FALSE(Input::realPointer().held);  // the event system still sees only the finger

    Input::BeginFrame();
    Input::InjectTouch(3, {55, 60}, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(55, 60));

    Input::BeginFrame();
    Input::InjectTouch(3, {55, 60}, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // With the switch off, a finger no longer moves or presses the pointer. A new finger is used,
    // as finger 3 has already ended.
    Input::simulateMouseWithTouches = false;
    Input::BeginFrame();
    Input::InjectTouch(4, {1, 1}, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputState, MouseActsAsTouchZeroWhenAsked) {
    Input::BeginFrame();
    Input::InjectPointer({10, 10}, true);
    EXPECT_EQ(Input::touchCount(), 0);  // off by default

    // The button has been down since the frame before, so the mouse joins as a touch in mid-press:
    // the first step is Stationary and not Began.
    Input::simulateTouchWithMouse = true;
    struct Step {
        Vector2 pos;
        bool down;
        TouchPhase phase;
    };
    // The same place gives Stationary, four to the right gives Moved, and a release gives Ended
    // even without movement.
    std::vector<Step> steps = {{{10, 10}, true, TouchPhase::Stationary},
                               {{14, 10}, true, TouchPhase::Moved},
                               {{14, 10}, false, TouchPhase::Ended}};
    for (const auto& s : steps) {
        Input::BeginFrame();
        Input::InjectPointer(s.pos, s.down);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(14, 10));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::BeginFrame();
    Input::InjectPointer({1, 1}, true);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The mouse touch gives way and is not listed beside the finger, so the count stays 1 and
    // index 0 changes from id 0 to id 9.
    Input::InjectTouch(9, {2, 2}, TouchPhase::Began);  // a real finger wins
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
}

}  // namespace
