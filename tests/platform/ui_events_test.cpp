/*
 * Builds small UI scenes in code, feeds them synthetic pointer, touch and wheel input, and checks
 * which object is hit, which handler fires and how widget state and rectangles change. The suites
 * HitTest, Clicks and Widgets are aliases of one fixture, UiScene, so they share its helpers.
 * Engine, Input and EventSystem are reached through static calls, so a test that rebuilds its
 * scene per table row resets the engine first. Hand-made input keeps one order: begin an input
 * frame, inject events, run the frame. At takes positions from the screen's centre, and expected
 * numbers assume 800×600 unless a test sets another size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

// --- hit-testing ---

using HitTest = UiScene;

TEST_F(HitTest, TopmostIsTheLastDrawn) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    // Built before the low canvas's images, but its sorting order puts it on top.
    Image* overlay = MakeImage(high->gameObject(), "Overlay", {100, 0}, {50, 50});
    Image* back = MakeImage(low->gameObject(), "Back", {0, 0}, {400, 400});
    Image* front = MakeImage(low->gameObject(), "Front", {0, 0}, {100, 100});
    Image* child = MakeImage(back->gameObject(), "BackChild", {0, 0}, {20, 20});

    // The overlay spans x 75..125, so it is not among the hits at the centre, where the other
    // three images overlap.
    auto hits = EventSystem::RaycastAll(At({0, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, front);  // a later sibling covers the earlier one's children
    EXPECT_EQ(hits[1].graphic, child);
    EXPECT_EQ(hits[2].graphic, back);
    EXPECT_EQ(EventSystem::RaycastTop(At({100, 0})), overlay->gameObject());
    // Back reaches 200 units from the centre each way, so this point lies outside all four images,
    // and empty screen gives null.
    EXPECT_EQ(EventSystem::RaycastTop(At({300, 250})), nullptr);
}

// Each case hides the front image in a different way and expects the tap to land on an image in a
// lower canvas. The second canvas matters: switching off the upper one must not take the expected
// target away with it.
TEST_F(HitTest, SkipsWhatCannotBeTapped) {
    struct Case {
        std::string label;
        // A plain function pointer will do, because the lambdas capture nothing and reach the
        // parent and the canvas through the image they are given.
        void (*hide)(Image* front);
    };
    std::vector<Case> cases = {
        {"inactive object", [](Image* f) { f->gameObject()->SetActive(false); }},
        {"inactive parent", [](Image* f) { f->gameObject()->parent()->SetActive(false); }},
        {"disabled graphic", [](Image* f) { f->SetEnabled(false); }},
        {"not a raycast target", [](Image* f) { f->raycastTarget = false; }},
        {"group blocks no raycasts",
         [](Image* f) { f->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"disabled canvas", [](Image* f) { f->canvas()->SetEnabled(false); }},
        {"destroyed", [](Image* f) { Destroy(f->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Canvas* under = MakeCanvas("Under", 0);
        Image* back = MakeImage(under->gameObject(), "Back", {0, 0}, {300, 300});
        Canvas* over = MakeCanvas("Over", 1);
        // An extra level between canvas and image lets one case switch off the parent while the
        // canvas itself stays on.
        GameObject* holder = MakeRect(over->gameObject(), "Holder", {0, 0}, {200, 200});
        Image* front = MakeImage(holder, "Front", {0, 0}, {100, 100});
        // Without this check, a front image that was not hit in the first place would let the case
        // pass for the wrong reason.
        ASSERT_EQ(EventSystem::RaycastTop(At({0, 0})), front->gameObject());
        c.hide(front);
        // No frame runs between the change and this raycast, so each change has to count at once,
        // even Destroy.
        EXPECT_EQ(EventSystem::RaycastTop(At({0, 0})), back->gameObject());
    }
}

// A graphic that takes its own taps, and many other kinds of component beside it: the roles of each
// kind are looked up by type, so every one of them must come out right however many there are.
struct TappableImage : Image, IPointerClickHandler {
    int taps = 0;
    void OnPointerClick(const PointerEventData&) override { ++taps; }
};
// Each N makes a distinct component type with no behaviour of its own.
template <int N>
struct Filler : Component {};
// Distinct types again, but derived from Image, so each must be recognised as a graphic although
// its exact type is not Image.
template <int N>
struct FillerImage : Image {};

// The comma folds expand to one MakeRect and one AddComponent per number, so each filler sits on
// an object of its own. Plain fillers gather at the centre, image fillers at x = 300.
template <int... N>
void AddFillers(GameObject* parent, std::integer_sequence<int, N...>) {
    (MakeRect(parent, "Filler", {0, 0}, {10, 10})->AddComponent<Filler<N>>(), ...);
    (MakeRect(parent, "FillerImage", {300, 0}, {10, 10})->AddComponent<FillerImage<N>>(), ...);
}

TEST_F(HitTest, EveryKindOfComponentKeepsItsRole) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    // The fillers go in first, so 160 other component types are already present when the tappable
    // image and the button are added.
    AddFillers(canvas->gameObject(), std::make_integer_sequence<int, 80>());
    auto* tappable =
        MakeRect(canvas->gameObject(), "Tappable", {0, 0}, {50, 50})->AddComponent<TappableImage>();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Buy", {-200, 0}, {50, 50}, &clicks);

    Tap(At({0, 0}));
    EXPECT_EQ(tappable->taps, 1);
    Tap(At({-200, 0}));
    EXPECT_EQ(clicks, 1);
    // All 80 image kinds overlap at this point, so a kind that was not recognised as a graphic
    // would lower the count.
    EXPECT_EQ(EventSystem::RaycastAll(At({300, 0})).size(), 80u);
    EXPECT_EQ(EventSystem::RaycastTop(At({100, 0})), nullptr);  // the plain fillers draw nothing
}

// The viewport reaches 50 units from the centre and the row 150, so y = 40 lies in both, while y =
// 80 lies in the row only.
TEST_F(HitTest, MaskClipsTapsToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    GameObject* viewport = MakeRect(canvas->gameObject(), "Viewport", {0, 0}, {100, 100});
    viewport->AddComponent<RectMask2D>();
    Image* row = MakeImage(viewport, "Row", {0, 0}, {100, 300});
    EXPECT_EQ(EventSystem::RaycastTop(At({0, 40})), row->gameObject());
    EXPECT_EQ(EventSystem::RaycastTop(At({0, 80})), nullptr);  // drawn outside the viewport: clipped away
}

// --- clicks ---

using Clicks = UiScene;

// Front reaches 25 units from the centre and Behind 100, so (0, 0) lies on both buttons and (80,
// 80) only on the one behind.
TEST_F(Clicks, TapGoesToTheButtonOnTopOnly) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int behind = 0, front = 0;
    MakeButton(canvas->gameObject(), "Behind", {0, 0}, {200, 200}, &behind);
    Button* f = MakeButton(canvas->gameObject(), "Front", {0, 0}, {50, 50}, &front);
    // A label on the button takes the hit; the button above it still gets the click.
    auto* label = MakeRect(f->gameObject(), "Label", {0, 0}, {40, 20})->AddComponent<Text>("Go");
    // If the label were not a raycast target, the tap would hit the button's own image and the
    // climb from child to button would go untested.
    ASSERT_TRUE(label->raycastTarget);

    Tap(At({0, 0}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(behind, 0);
    Tap(At({80, 80}));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(behind, 1);
}

TEST_F(Clicks, PanelBackgroundShieldsButtonsBehindIt) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Under", {0, 0}, {100, 100}, &clicks);
    Image* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {400, 400});
    panel->color = Color::clear();  // invisible, still in the way
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 0);
    // The same tap now reaches the button, which shows that it was the panel that stopped it
    // before.
    panel->raycastTarget = false;
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, DisabledButtonsDoNotFireNorLetTheTapThrough) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int behind = 0, front = 0;
    MakeButton(canvas->gameObject(), "Behind", {0, 0}, {200, 200}, &behind);
    Button* b = MakeButton(canvas->gameObject(), "Front", {0, 0}, {50, 50}, &front);

    b->interactable = false;
    Tap(At({0, 0}));
    // The button's own flag is restored before the group locks it, so each of the two taps tests
    // one lock by itself.
    b->interactable = true;
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(At({0, 0}));
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);

    // The earlier taps expected nothing to happen, so a working tap at the end shows that only the
    // locks held the button back.
    group->interactable = true;
    Tap(At({0, 0}));
    EXPECT_EQ(front, 1);
}

// A click that opens a dialog over the button hands the hover to the dialog in that same frame.
TEST_F(Clicks, HoverFollowsWhatAClickOpens) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    Button* open = MakeButton(canvas->gameObject(), "Open", {0, 0}, {100, 50}, nullptr);
    Button* confirm = MakeButton(canvas->gameObject(), "Confirm", {0, 0}, {100, 50}, nullptr);
    // Both buttons share one rectangle, so the pointer can stay still while the object under it
    // changes.
    confirm->gameObject()->SetActive(false);
    open->onClick.AddListener([&] {
        open->gameObject()->SetActive(false);
        confirm->gameObject()->SetActive(true);
    });

    PointerFrame(At({0, 0}), false);
    EXPECT_TRUE(open->isPointerInside);
    PointerFrame(At({0, 0}), true);
    // The release fires the click, whose listener swaps the buttons. No further frame runs before
    // the checks, so hover and tint must be settled again after the handlers have run.
    PointerFrame(At({0, 0}), false);
    EXPECT_TRUE(confirm->isPointerInside);
    Image* face = confirm->gameObject()->GetComponent<Image>();
    EXPECT_EQ(face->tint, confirm->colors.highlightedColor);
}

// One row of the table in ButtonsTintAsTheGroupsAboveThemAllow. An empty list means no group at
// that level, and several entries put several groups on the same object.
struct GroupCase {
    std::string label;
    // Groups on the panel, the box and the button itself, each {interactable, ignoreParentGroups}.
    std::vector<std::pair<bool, bool>> panel, box, own;
    bool interactable;
};

// Only a mouse the platform reported hovers: a headless run's pointer sits at the corner without
// being anywhere, and the button there must not light up as if it were under it.
TEST_F(Clicks, OnlyAReportedMouseHovers) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    // Centred 350 left of and 250 below the middle of the screen, the button covers 0..100 on both
    // axes and so contains the resting pointer position (0, 0).
    Button* corner = MakeButton(canvas->gameObject(), "Corner", {-350, -250}, {100, 100}, nullptr);
    ASSERT_EQ(Input::realPointer().position, Vector2(0, 0));
    Frame();
    EXPECT_FALSE(corner->isPointerInside);

    Input::BeginFrame();
    // Both (0, 0) and (10, 10) lie inside the button, so what changes the answer is that a move
    // was reported, not where the pointer is.
    Input::InjectPointerMove({10, 10});
    Frame();
    EXPECT_TRUE(corner->isPointerInside);
    EXPECT_EQ(corner->gameObject()->GetComponent<Image>()->tint, corner->colors.highlightedColor);
}

// A mouse that only hovers goes by the picture last drawn, without laying the widgets out again: a
// button moved after the picture stays lit where the player sees it until the next picture.
TEST_F(Clicks, HoverGoesByThePictureOnTheScreen) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas->gameObject(), "Button", {0, 0}, {100, 50}, nullptr);
    // Walking the drawables with an empty callback counts as drawing a picture, so no renderer is
    // needed.
    auto draw = [] { ForEachDrawable([](const Drawable&) {}); };
    auto hover = [] {
        Input::BeginFrame();
        Input::InjectPointerMove(At({0, 0}));
        Frame();
    };
    draw();
    // At x = 300 the button spans 250..350, so the pointer at the centre is over it only in the
    // picture drawn before the move.
    RectTransform::Of(button->gameObject())->anchoredPosition = {300, 0};
    hover();
    EXPECT_TRUE(button->isPointerInside) << "lit where it was drawn";
    draw();
    hover();
    EXPECT_FALSE(button->isPointerInside) << "the next picture shows it gone";

    // Without a picture in the last frame, or after a change in the hierarchy, it lays them out.
    RectTransform::Of(button->gameObject())->anchoredPosition = {0, 0};
    // No draw comes between the previous hover and this one, so there is no fresh picture to go by
    // and the new position counts.
    hover();
    EXPECT_TRUE(button->isPointerInside) << "no picture last frame";
    draw();
    RectTransform::Of(button->gameObject())->anchoredPosition = {300, 0};
    // The new object has nothing to do with the button, yet creating it is enough to make the
    // picture stale.
    GameObject::Create("Spare", canvas->gameObject());
    hover();
    EXPECT_FALSE(button->isPointerInside) << "the hierarchy changed after the picture";
}

// A frame that nobody draws or taps lays nothing out; the tap after it, and a hit-test between
// frames, find the widgets where the change put them.
TEST_F(Clicks, AFrameWithoutInputLaysNothingOutYetTheNextTapSeesTheChange) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {400, 50});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion the children keep their preferred sizes, so B's place follows from
    // A's width.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    int a = 0, b = 0;
    // Returns the layout element, so that the test can later change a button's preferred width and
    // thereby shift its neighbour.
    auto laidOut = [&](const std::string& name, int* clicks) {
        Button* button = MakeButton(row, name, {0, 0}, {50, 50}, clicks);
        auto* e = button->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidth = e->preferredHeight = 50;
        return e;
    };
    LayoutElement* first = laidOut("A", &a);
    LayoutElement* second = laidOut("B", &b);
    Canvas::ForceUpdateCanvases();
    // Read after a forced layout, since the group's children get their places only when a layout
    // runs. With A 50 wide, B's centre is 75 units from the row's left edge here.
    const Vector2 before = RectTransform::Of(second->gameObject())->anchoredPosition;

    // A grows, which pushes B 150 units along the row.
    first->preferredWidth = 200;
    Frame();
    Frame();
    EXPECT_EQ(RectTransform::Of(second->gameObject())->anchoredPosition, before) << "laid out with nobody looking";

    const Vector2 b0 = At({-200 + 225, 0});  // B's centre now: the row's left edge, A's 200, half of B
    EXPECT_EQ(EventSystem::RaycastTop(b0), second->gameObject());
    first->preferredWidth = 100;  // B back to 125 from the edge
    Frame();
    const Vector2 b1 = At({-200 + 125, 0});
    // In the layout of the raycast above, A covered 0..200 from the row's edge, so a stale layout
    // would give this tap at 125 to A. That is why A's count is checked as well.
    TouchFrame(0, b1, TouchPhase::Began);
    TouchFrame(0, b1, TouchPhase::Ended);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
}

// A button whose image is destroyed and replaced by a label tints the label.
TEST_F(Clicks, AButtonTintsTheGraphicThatReplacedADestroyedOne) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas->gameObject(), "Button", {0, 0}, {100, 50}, nullptr);
    // A distinctive colour, so that the final check does not depend on whatever tint a fresh label
    // starts with.
    button->colors.normalColor = {1, 0, 0, 1};
    Canvas::ForceUpdateCanvases();
    // The image stays attached until the frame ends, so for a while the button has both graphics
    // and must not hold on to the one that is going.
    Destroy(button->gameObject()->GetComponent<Image>());
    Text* label = button->gameObject()->AddComponent<Text>();
    Frame();  // the image goes at its end
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(label->tint, button->colors.normalColor);
}

// A group with ignoreParentGroups ends the walk upwards: when the box has one that is open, the
// panel's lock no longer counts, but a lock on the box itself still does. Among several groups on
// one object, a single locked one is enough to disable the button.
TEST_F(Clicks, ButtonsTintAsTheGroupsAboveThemAllow) {
    std::vector<GroupCase> cases = {
        {"no groups", {}, {}, {}, true},
        {"locked panel", {{false, false}}, {}, {}, false},
        {"locked panel, box ignores it", {{false, false}}, {{true, true}}, {}, true},
        {"box ignores the panel but is locked", {{false, false}}, {{false, true}}, {}, false},
        {"locked panel, button ignores it", {{false, false}}, {}, {{true, true}}, true},
        {"button's own group locked", {}, {}, {{false, true}}, false},
        {"one of two groups on the box locked", {}, {{true, true}, {false, false}}, {}, false},
        {"open groups all the way", {{true, false}}, {{true, false}}, {{true, false}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 400});
        GameObject* box = MakeRect(panel, "Box", {0, 0}, {200, 200});
        int clicks = 0;
        Button* b = MakeButton(box, "Buy", {0, 0}, {50, 50}, &clicks);
        auto add = [](GameObject* o, const std::vector<std::pair<bool, bool>>& groups) {
            for (auto [interactable, ignore] : groups) {
                auto* g = o->AddComponent<CanvasGroup>();
                g->interactable = interactable;
                g->ignoreParentGroups = ignore;
            }
        };
        add(panel, c.panel);
        add(box, c.box);
        add(b->gameObject(), c.own);

        // Parks the pointer beyond the panel, which reaches only 200 units from the centre. Over
        // the button, the highlighted tint would show instead of the normal one.
        PointerFrame(At({300, 0}), false);
        EXPECT_EQ(b->IsInteractable(), c.interactable);
        EXPECT_EQ(b->gameObject()->GetComponent<Image>()->tint,
                  c.interactable ? b->colors.normalColor : b->colors.disabledColor);
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, c.interactable ? 1 : 0);
    }
}

TEST_F(Clicks, PressAndReleaseMustBothBeOnTheButton) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    MakeButton(canvas->gameObject(), "A", {-100, 0}, {50, 50}, &a);
    MakeButton(canvas->gameObject(), "B", {100, 0}, {50, 50}, &b);
    // The first drag ends on the other button and the second on empty space. Neither the button
    // pressed nor the one under the release may fire.
    Drag(At({-100, 0}), At({100, 0}));
    Drag(At({100, 0}), At({0, 0}));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    Drag(At({-110, 0}), At({-90, 5}));  // small wander within the same button is still a click
    EXPECT_EQ(a, 1);
}

TEST_F(Clicks, FingersTapButtonsIndependently) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    MakeButton(canvas->gameObject(), "A", {-100, 0}, {50, 50}, &a);
    MakeButton(canvas->gameObject(), "B", {100, 0}, {50, 50}, &b);

    // Both touches go into one input frame, so the presses arrive together and each finger must
    // keep its own pressed button.
    Input::BeginFrame();
    Input::InjectTouch(1, At({-100, 0}), TouchPhase::Began);
    Input::InjectTouch(2, At({100, 0}), TouchPhase::Began);
    Frame();
    // Finger 2 is still down while finger 1 lifts, so only A may fire here.
    TouchFrame(1, At({-100, 0}), TouchPhase::Ended);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    TouchFrame(2, At({100, 0}), TouchPhase::Ended);
    EXPECT_EQ(b, 1);

    TouchFrame(3, At({100, 0}), TouchPhase::Began);
    TouchFrame(3, At({100, 0}), TouchPhase::Canceled);  // taken away by the system: no click
    EXPECT_EQ(b, 1);
}

TEST_F(Clicks, ASecondEventSystemDoesNotDoubleTheClicks) {
    MakeEventSystem();
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "A", {0, 0}, {50, 50}, &clicks);
    // Both event systems could see this tap, and if each dispatched it the count would be 2.
    Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, QuickTapWithinOneFrameStillClicks) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "A", {0, 0}, {50, 50}, &clicks);
    Input::BeginFrame();
    // Press and release are both queued before a single Frame, so comparing only the final button
    // state with the previous one would miss the tap.
    Input::InjectPointer(At({0, 0}), true);
    Input::InjectPointer(At({0, 0}), false);
    Frame();
    // The extra frame leaves room for the release to be handled one frame after the press. Either
    // way the click must be neither lost nor doubled.
    PointerFrame(At({0, 0}), false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, TapsHonourTheCanvasScale) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    auto* b = MakeButton(canvas->gameObject(), "Corner", {0, 0}, {100, 50}, &clicks);
    // Anchored to the top right corner, the button spans x 690..790 and y 540..590 at scale 1. At
    // scale 2 its margin becomes 20 pixels and its size 200×100.
    RectTransform::Of(b->gameObject())->Place({1, 1}, {-10, -10}, {100, 50});
    SetScreen(1600, 1200);         // scale 2: the button spans x 1380..1580, y 1080..1180
    Tap({1590 - 100, 1170 - 50});  // where it would be unscaled: now inside it
    Tap({785, 565});               // an 800×600 position: nothing there
    EXPECT_EQ(clicks, 1);
    // Five pixels inside the lower left corner. A button that was moved but not enlarged would
    // start at x = 1480 and miss this tap.
    Tap({1385, 1085});
    EXPECT_EQ(clicks, 2);
}

// A state to put the button in before a scripted click, with the expected outcome. The reason is
// compared only in rows that must fail.
struct ClickCase {
    std::string label;
    void (*prepare)(GameObject* button);
    bool ok;
    std::string reason;  // part of the message
};

TEST_F(Clicks, ProgrammaticClickActsLikeThePlayer) {
    // The row that destroys the button also runs a frame, so that the component is really gone
    // when the click looks for it.
    std::vector<ClickCase> cases = {
        {"ready", [](GameObject*) {}, true, ""},
        {"no button",
         [](GameObject* o) {
             Destroy(o->GetComponent<Button>());
             Engine::RunFrame(0);
         },
         false, "has no button"},
        {"inactive", [](GameObject* o) { o->parent()->SetActive(false); }, false,
         "inactive in the hierarchy"},
        {"not interactable", [](GameObject* o) { o->GetComponent<Button>()->interactable = false; }, false,
         "not interactable"},
        {"group", [](GameObject* o) { o->parent()->AddComponent<CanvasGroup>()->interactable = false; },
         false, "not interactable"},
        {"hidden canvas", [](GameObject* o) { RectTransform::Of(o)->rootCanvas()->SetEnabled(false); }, false,
         "canvas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Canvas* canvas = MakeCanvas();
        GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {300, 300});
        int clicks = 0;
        GameObject* button = MakeButton(panel, "Buy", {0, 0}, {50, 50}, &clicks)->gameObject();
        c.prepare(button);
        std::string why;
        // The lookup comes after the preparation, so Find must return the object even under an
        // inactive parent, and the refusal then comes from Click. This test makes no event system,
        // so Click must work without one.
        EXPECT_EQ(EventSystem::Click(GameObject::Find("Canvas/Panel/Buy"), &why), c.ok);
        EXPECT_EQ(clicks, c.ok ? 1 : 0);
        if (!c.ok) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
            EXPECT_NE(why.find("Canvas/Panel/Buy"), std::string::npos) << why;
        }
    }
    std::string why;
    // Find returns null for a path that matches nothing, so a null target has to be refused with
    // an explanation too.
    EXPECT_FALSE(EventSystem::Click(nullptr, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(Clicks, PointerOverUiIsReportedForTheCamera) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    GameObject* track = MakeRect(canvas->gameObject(), "Slider", {0, 0}, {200, 20});
    track->AddComponent<Image>();
    track->AddComponent<Slider>();

    PointerFrame(At({0, 0}), false);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The track is only 20 units high, so a point 200 above its centre is clear of the UI.
    PointerFrame(At({0, 200}), false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // A drag that started on the slider stays the UI's even once it leaves the track.
    PointerFrame(At({0, 0}), true);
    PointerFrame(At({0, 200}), true);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    PointerFrame(At({0, 200}), false);
    // The frame before this one carries the release. The answer is checked after a further frame
    // in which the pointer was up throughout.
    PointerFrame(At({0, 200}), false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    TouchFrame(4, At({0, 0}), TouchPhase::Began);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(4));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // the first finger is the pointer on a phone
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
}

// The answer is worked out once a frame; a panel shown or hidden under the pointer later in the
// same frame (a button's handler, a controller's Update) changes it at once all the same.
TEST_F(Clicks, PointerOverUiFollowsAPanelShownOrHiddenInTheSameFrame) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {100, 100})->gameObject();
    panel->SetActive(false);
    PointerFrame(At({0, 0}), false);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_FALSE(EventSystem::IsAnyPointerOverGameObject());
    // No frame runs from here to the end of the test, so the changed answers come from the
    // hierarchy and not from new input.
    panel->SetActive(true);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsAnyPointerOverGameObject());
    panel->SetActive(false);
    EXPECT_FALSE(EventSystem::IsAnyPointerOverGameObject());
}

TEST_F(Clicks, AnyPointerOverUiCountsEveryFinger) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "Panel", {0, 0}, {100, 100});
    // Finger 4 stays down off the panel to the end, so a check that looked at the first finger
    // alone would keep answering false.
    TouchFrame(4, At({0, 200}), TouchPhase::Began);
    TouchFrame(5, At({0, 250}), TouchPhase::Began);
    EXPECT_FALSE(EventSystem::IsAnyPointerOverGameObject());
    TouchFrame(5, At({0, 0}), TouchPhase::Moved);  // the second finger, off the panel when it went down
    EXPECT_TRUE(EventSystem::IsAnyPointerOverGameObject());
    // Finger 5 leaves the panel before finger 6 arrives, so the last answer rests on finger 6,
    // whose press began there.
    TouchFrame(5, At({0, 250}), TouchPhase::Moved);
    TouchFrame(6, At({20, 0}), TouchPhase::Began);
    TouchFrame(6, At({300, 0}), TouchPhase::Moved);  // pressed on the panel, dragged away
    EXPECT_TRUE(EventSystem::IsAnyPointerOverGameObject());
}

// --- widgets ---

using Widgets = UiScene;

// A 200-unit track centred on the screen (x 300..500), values 0..10.
Slider* MakeSlider(GameObject* canvas, std::vector<float>* changes) {
    GameObject* o = MakeRect(canvas, "Volume", {0, 0}, {200, 20});
    o->AddComponent<Image>();
    auto* s = o->AddComponent<Slider>();
    s->maxValue = 10;
    // The listener keeps a raw pointer, so the caller's vector must live for as long as the slider
    // can change. It is added after maxValue is set, so the setup leaves nothing in the list.
    s->onValueChanged.AddListener([changes](float v) { changes->push_back(v); });
    return s;
}

// Turns a fraction of the track into a screen x: 0.25 gives 350. Fractions below 0 or above 1 give
// points beyond the ends, which the clamping checks use.
float TrackX(float fraction) { return 300 + 200 * fraction; }

TEST_F(Widgets, SliderFollowsTheDragAndClampsToItsRange) {
    MakeEventSystem();
    std::vector<float> changes;
    Slider* s = MakeSlider(MakeCanvas()->gameObject(), &changes);
    // The press at 0.25 gives 2.5, and the first move, 0.375 of the track further, gives 6.25. The
    // next reaches the end and gives 10; later moves are clamped to 10 again and so report
    // nothing.
    Drag({TrackX(0.25f), 300}, {TrackX(1.75f), 300});
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 6.25f, 10}));  // press, then each move until the end
    Drag({TrackX(0.5f), 300}, {TrackX(-2), 300});
    EXPECT_FLOAT_EQ(s->value(), 0);
    // Index 3 is the first entry after the three from the drag above: the press at mid-track, 0.5
    // × 10.
    EXPECT_FLOAT_EQ(changes.at(3), 5);

    s->interactable = false;
    changes.clear();
    Drag({TrackX(0.5f), 300}, {TrackX(0.9f), 300});
    EXPECT_TRUE(changes.empty());
}

TEST_F(Widgets, SliderSnapsToWholeNumbersHalvesToEven) {
    struct Case {
        float fraction, expected;
    };
    MakeEventSystem();
    std::vector<float> changes;
    Slider* s = MakeSlider(MakeCanvas()->gameObject(), &changes);
    s->wholeNumbers = true;
    // On the range 0..10, 0.25 means 2.5 and snaps down to 2, while 0.35 means 3.5 and snaps up to
    // 4: a half goes to the even neighbour. The other fractions round to the nearest, such as 3.7
    // to 4.
    for (Case c : {Case{0.37f, 4}, Case{0.25f, 2}, Case{0.35f, 4}, Case{0.04f, 0}, Case{0.96f, 10}}) {
        SCOPED_TRACE(c.fraction);
        Tap({TrackX(c.fraction), 300});
        EXPECT_FLOAT_EQ(s->value(), c.expected);
    }
    // Values set from code follow the same rules: 7.5 goes to the even 8, and 42 is clamped to 10.
    s->SetValue(7.5f);
    EXPECT_FLOAT_EQ(s->value(), 8);
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(Widgets, SliderMovesItsFillAndKeepsTheGrabbedHandle) {
    MakeEventSystem();
    std::vector<float> changes;
    Slider* s = MakeSlider(MakeCanvas()->gameObject(), &changes);
    GameObject* area = GameObject::Create("Fill Area", s->gameObject());
    RectTransform::Of(area)->Stretch();
    GameObject* fill = GameObject::Create("Fill", area);
    RectTransform::Of(fill)->Stretch();
    GameObject* slide = GameObject::Create("Handle Slide Area", s->gameObject());
    // With the slide area stretched over the whole track, the handle's centre can be compared
    // directly with TrackX.
    RectTransform::Of(slide)->Stretch();
    GameObject* handle = MakeRect(slide, "Handle", {0, 0}, {20, 0});
    handle->AddComponent<Image>();
    s->fillRect = RectTransform::Of(fill);
    s->handleRect = RectTransform::Of(handle);

    s->SetValue(4);
    // Value 4 of 10 is 0.4 of the 200-unit track, hence 80.
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->GetWorldRect().width, 80);
    float handleCentre = RectTransform::Of(handle)->GetWorldRect().center().x;
    EXPECT_FLOAT_EQ(handleCentre, TrackX(0.4f));

    changes.clear();
    Tap({handleCentre + 6, 300});  // grabbing the handle off-centre does not make it jump
    EXPECT_TRUE(changes.empty());
    // The grab offset of 6 is kept: the pointer goes from 386 to 426, so the handle's centre goes
    // from 380 to 420, which is 0.6 of the track, or value 6.
    Drag({handleCentre + 6, 300}, {handleCentre + 46, 300});
    EXPECT_FLOAT_EQ(s->value(), 6);
}

TEST_F(Widgets, DropdownOpensAListAndChoosingFiresOnce) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    int behind = 0;
    MakeButton(canvas->gameObject(), "Behind", {0, -200}, {100, 100}, &behind);
    GameObject* box = MakeRect(canvas->gameObject(), "Survey", {0, 100}, {160, 30});
    box->AddComponent<Image>();
    auto* caption = MakeRect(box, "Label", {0, 0}, {140, 30})->AddComponent<Text>();
    auto* dropdown = box->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"Mineral", "Gas", "Ice"});
    std::vector<int> changes;
    dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Frame();
    EXPECT_EQ(caption->text, "Mineral");

    Tap(At({0, 100}));
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* ice = GameObject::Find("Canvas/Survey List/Item 2: Ice");
    ASSERT_NE(ice, nullptr);
    // Rows of the box's height hang below it: the box's bottom is at 385, Ice spans 325..355.
    ExpectRect(RectTransform::Of(ice)->GetWorldRect(), 320, 295, 160, 30);
    // Counting down from 385, the rows span 355..385, 325..355 and 295..325, so the third one's
    // centre is (400, 310).
    Tap(RectTransform::Of(ice)->GetWorldRect().center());
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(caption->text, "Ice");
    EXPECT_FALSE(dropdown->IsExpanded());
    // The dropdown stops being expanded at once, but the list object is looked for only after
    // another frame has run.
    Frame();
    EXPECT_EQ(GameObject::Find("Canvas/Survey List"), nullptr);

    // A tap outside the open list closes it and reaches nothing else.
    Tap(At({0, 100}));
    // The button behind lies well below the open list, so this tap would reach it if the list did
    // not catch taps outside its rows.
    Tap(At({0, -200}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(changes.size(), 1u);

    // Automation picks an option by path, as a tap would.
    Tap(At({0, 100}));
    ASSERT_TRUE(EventSystem::Click(GameObject::Find("Canvas/Survey List/Item 0: Mineral")));
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));

    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Gas");
    // The last recorded entry was 0, so a 2 at the back shows that the clamped value was also
    // reported.
    dropdown->SetValue(9);  // clamped to the last option
    EXPECT_EQ(changes.back(), 2);
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    auto* group = MakeRect(canvas->gameObject(), "Tabs", {0, 0}, {300, 50})->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        GameObject* o =
            MakeRect(group->gameObject(), "Tab" + std::to_string(i), {-100.f + 100 * i, 0}, {90, 50});
        o->AddComponent<Image>();
        // The constructor argument turns on the first tab only, so the group begins with one tab
        // on.
        auto* t = o->AddComponent<Toggle>(i == 0);
        t->graphic = MakeImage(o, "Check", {0, 0}, {10, 10});
        // The check mark lies on top of the tab, and this leaves the tap to the tab's own image.
        t->graphic->raycastTarget = false;
        t->SetGroup(group);
        // The index is copied for each tab while the log is shared, so the entries show the order
        // of notifications across tabs.
        t->onValueChanged.AddListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    Frame();
    Tap(At({0, 0}));
    // The tab that goes off reports before the one that goes on, and the comparison fixes that
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->graphic->enabled());
    EXPECT_TRUE(tabs[1]->graphic->enabled());

    Tap(At({0, 0}));  // the only one on stays on
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(log.size(), 2u);

    group->allowSwitchOff = true;
    Tap(At({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Borrowed pointers to the parts a scroll test inspects. They own nothing and are valid only as
// long as the scene's objects are.
struct ScrollRig {
    ScrollRect* scroll;
    RectTransform* content;
};

// A 200×100 viewport centred on the screen (y 250..350) over a 400-unit-tall list whose first row,
// a button, spans 20..60 below the top.
ScrollRig MakeList(GameObject* canvas, int* rowClicks) {
    GameObject* view = MakeRect(canvas, "List", {0, 0}, {200, 100});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = RectTransform::Of(content);
    // Anchors and pivot at the top make the content hang from the viewport's top edge at full
    // width. Its anchoredPosition.y is then the distance scrolled, from 0 at the top to 400 - 100
    // = 300 at the bottom.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 400};
    Button* row = MakeButton(content, "Row", {0, 0}, {0, 0}, rowClicks);
    RectTransform::Of(row->gameObject())->Place({0.5f, 1}, {0, -20}, {200, 40});
    scroll->content = crt;
    scroll->horizontal = false;
    // Without inertia a drag leaves the content exactly where the pointer put it, which the exact
    // comparisons need. The glide test turns it back on.
    scroll->inertia = false;
    return {scroll, crt};
}

TEST_F(Widgets, ScrollListDragsItsContentAndKeepsTapsForRows) {
    MakeEventSystem();
    int clicks = 0;
    auto [scroll, content] = MakeList(MakeCanvas()->gameObject(), &clicks);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top is shown

    Drag(At({0, 10}), At({0, 70}));  // starts on the row
    // The content moves up with the pointer by 60 of its 300 scrollable units, so the normalized
    // position becomes 1 - 60 / 300 = 0.8.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-5f);
    EXPECT_EQ(clicks, 0);

    Drag(At({0, -40}), At({0, 900}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);  // the bottom edge stops at the viewport's
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    Drag(At({0, 40}), At({0, -900}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

    // With the content back at 0 the row spans y -10..30 from the centre, so a press here without
    // movement lands on it and clicks.
    Tap(At({0, 10}));
    EXPECT_EQ(clicks, 1);

    Input::BeginFrame();
    Input::InjectPointerMove(At({0, 0}));
    Input::InjectScroll({0, -1});  // wheel towards the player: further down the list
    Frame();
    // This equality relies on the list standing at 0 before the wheel step, which the drag back to
    // the top ensured.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, scroll->scrollSensitivity);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 150);
}

TEST_F(Widgets, ScrollListGlidesAfterAFlickAndStopsAtTheEnd) {
    MakeEventSystem();
    auto [scroll, content] = MakeList(MakeCanvas()->gameObject(), nullptr);
    scroll->inertia = true;
    Drag(At({0, -40}), At({0, 20}), 2);  // 30 units a frame
    // Taken right after the drag, with no input to follow, so movement beyond this value comes
    // from the glide.
    float released = content->anchoredPosition.y;
    Frame();
    EXPECT_GT(content->anchoredPosition.y, released);
    // Runs long enough for the glide to end. Velocity is then compared with exactly zero, so it
    // has to be stopped outright and not merely fade towards zero.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_LE(content->anchoredPosition.y, 300 + 1e-3f);
    EXPECT_EQ(scroll->velocity, Vector2(0, 0));
}

}  // namespace
}  // namespace uitest
