/*
 * Checks where UI rectangles end up on screen, first for single widgets set by anchors, pivot,
 * scale and canvas scaling, then for children placed by row, column and grid groups. A test builds
 * a small tree under a Canvas, changes fields or the screen size, and compares rectangles in
 * pixels, y growing upwards, with figures worked out by hand. Plain widgets can be asked for their
 * rectangle straight away, whereas tests that read group-placed children first run
 * Canvas::ForceUpdateCanvases, the pass in which groups place them. RectLayout and LayoutGroups
 * name the same UiScene fixture, so both start on an empty engine at 800×600, where canvas units
 * equal pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

using RectLayout = UiScene;

// One row of the anchor table. The label names both the created object and the failure trace.
struct AnchorCase {
    std::string label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels
};

// The parent panel is 400×200 centred on the 800×600 screen: x 200..600, y 200..400.
TEST_F(RectLayout, ChildRectsFollowAnchorsAndPivot) {
    // Size is the anchor span plus sizeDelta, and the pivot point sits at anchoredPosition from
    // the anchors. "fixed centre": the anchor is (400, 300), the pivot lands on (410, 320), and
    // half of 100×50 back from there gives (360, 295). "stretch with insets": 400 − 20 by 200 − 30
    // gives 380×170, centred on (400, 295), so the corner is (210, 210).
    std::vector<AnchorCase> cases = {
        {"fixed centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {360, 295, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {545, 345, 50, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 200, 10, 10}},
        {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, -5}, {-20, -30}, {210, 210, 380, 170}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {-20, 30}, {210, 205, 380, 30}},
        {"right half", {.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {400, 200, 200, 200}},
    };
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case adds another child and leaves the earlier ones in place, which is harmless
        // because the panel has no layout group to make siblings affect each other.
        auto* rt = RectTransform::Of(GameObject::Create(c.label, panel));
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        Rect r = rt->GetWorldRect();
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // rect() is in the widget's own units; it can be held against a pixel width here because
        // the canvas scale is 1 and nothing above the widget is scaled.
        EXPECT_NEAR(rt->rect().width, c.expected.width, 1e-3f);
    }
}

TEST_F(RectLayout, OffsetsAndStretchAgree) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    auto* rt = RectTransform::Of(GameObject::Create("Fill", panel));
    // The insets are left, bottom, right, top. From the panel's 200..600 by 200..400 that leaves x
    // 210..570 and y 220..360, so 360×140.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->GetWorldRect(), 210, 220, 360, 140);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    // offsetMax is measured from the upper right anchor, so an inset from the right or top edge
    // shows up as a negative offset.
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));

    // Only the vertical axis changes: the top edge goes to 400 − 5 = 395 and the bottom to 345,
    // while x and width keep the values from Stretch.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    ExpectRect(rt->GetWorldRect(), 210, 345, 360, 50);
    // The horizontal anchors still span the parent's 400 units, so the requested 100 has to come
    // out as the final width and not be added to that span.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->GetWorldRect().width, 100, 1e-3f);
}

TEST_F(RectLayout, ScaleAppliesAboutThePivotAndToChildren) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {100, 100});
    panel->transform.localScale = {2, 2, 1};
    GameObject* child = MakeRect(panel, "Child", {10, 0}, {10, 10});
    // The 100×100 panel doubles about its centre pivot at (400, 300), reaching 100 pixels to each
    // side instead of growing from a corner.
    ExpectRect(RectTransform::Of(panel)->GetWorldRect(), 300, 200, 200, 200);
    // The parent's scale counts for the child's offset as well as its size: 10 units become 20
    // pixels, so the centre is (420, 300) and the 20×20 rectangle starts at (410, 290).
    ExpectRect(RectTransform::Of(child)->GetWorldRect(), 410, 290, 20, 20);
}

// Code that places a panel at a screen point through its Transform, and code that reads
// transform.position of a widget, both work in screen pixels.
TEST_F(RectLayout, TransformPositionIsTheScreenPivot) {
    SetScreen(1600, 1200);  // canvas scale 2
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {200, 100});
    GameObject* marker = MakeRect(panel, "Marker", {0, 0}, {20, 20});
    auto* rt = RectTransform::Of(marker);

    // Laid out before the point is set, so the canvas already has its scale of 2 and its centre at
    // (800, 600) when screen pixels are turned into a local position.
    Canvas::ForceUpdateCanvases();
    marker->transform.SetPosition({1000, 700, 0});
    Rect r = rt->GetWorldRect();
    EXPECT_NEAR(r.center().x, 1000, 1e-3f);
    EXPECT_NEAR(r.center().y, 700, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 100, 1e-3f);  // (1000 - 800) / 2 canvas units
    EXPECT_NEAR(rt->anchoredPosition.y, 50, 1e-3f);

    rt->anchoredPosition = {-50, 0};
    // The result is dropped on purpose: the call is there to resolve the newly written
    // anchoredPosition before transform.position is read. The expected x is 800 − 50 × 2 = 700.
    rt->GetWorldRect();
    EXPECT_NEAR(marker->transform.position().x, 700, 1e-3f);
    EXPECT_NEAR(marker->transform.position().y, 600, 1e-3f);
}

// A canvas on an object of the world (a module's marker) is kept over the screen, whatever moves
// or scales above it after it was first placed.
TEST_F(RectLayout, CanvasBelowAMovingObjectStaysOverTheScreen) {
    SetScreen(1600, 1200);  // canvas scale 2
    GameObject* station = GameObject::Create("Station");
    GameObject* module = GameObject::Create("Module", station);
    module->transform.localPosition = {10, 20, 30};
    // Built by hand because MakeCanvas creates a root object, and this canvas has to hang below
    // something that moves.
    auto* canvas = GameObject::Create("Marker", module)->AddComponent<Canvas>();
    canvas->referenceResolution = {800, 600};
    Transform& t = canvas->gameObject()->transform;
    struct Move {
        std::string label;
        std::function<void()> apply;
    };
    // The moves add up: they run in order on the same objects, so the later ones start from a
    // module and station already displaced and scaled. The lambdas hold references to locals and
    // are only run inside this test.
    std::vector<Move> moves = {
        {"as built", [] {}},
        {"the module moves", [&] { module->transform.localPosition = {-5, 7, 2}; }},
        {"the station moves", [&] { station->transform.localPosition = {100, 0, -40}; }},
        {"the module grows", [&] { module->transform.localScale = {4, 2, 1}; }},
        {"the screen turns", [] { SetScreen(1200, 1600); }},
        {"the canvas itself is moved", [&] {
             t.localPosition = {1, 2, 3};
             t.localScale = {1, 1, 1};
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.label);
        m.apply();
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(t.position().x, Screen::width / 2.f, 1e-3f);
        EXPECT_NEAR(t.position().y, Screen::height / 2.f, 1e-3f);
        // lossyScale includes the parents, so the canvas has to cancel theirs. Once the module is
        // scaled to (4, 2) at canvas scale 2, its local scale must be 2 / 4 = 0.5 across and 2 / 2
        // = 1 up. Comparing with scaleFactor() keeps the check valid after the screen turns, when
        // the factor itself changes.
        EXPECT_NEAR(t.lossyScale().x, canvas->scaleFactor(), 1e-4f);
        EXPECT_NEAR(t.lossyScale().y, canvas->scaleFactor(), 1e-4f);
    }
}

// Moving a widget by a screen point holds through the next frame: the frame brings anchoredPosition
// in line, and a layout that does not own the widget leaves it there.
TEST_F(RectLayout, WidgetPlacedByItsTransformStaysPutThroughAFrame) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {200, 100});
    GameObject* marker = MakeRect(panel, "Marker", {0, 0}, {20, 20});
    auto* rt = RectTransform::Of(marker);
    // A first frame settles the tree before the widget is moved. The pointer rests at (700, 300),
    // outside the panel's 300..500, with no button down, so input plays no part.
    PointerFrame(At({300, 0}), false);

    marker->transform.SetPosition({450, 320, 0});
    PointerFrame(At({300, 0}), false);
    // Read with no rectangle query or forced update in between, so the frame alone must have
    // converted the point: (450, 320) less the panel's centre (400, 300) is (50, 20).
    EXPECT_NEAR(rt->anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 20, 1e-3f);
    // A second frame shows that the converted value is stable and is not applied again or reset.
    PointerFrame(At({300, 0}), false);
    EXPECT_NEAR(rt->GetWorldRect().center().x, 450, 1e-3f);
    EXPECT_NEAR(rt->GetWorldRect().center().y, 320, 1e-3f);
}

// Sizes are worked out from the top down; far deeper than any real panel goes, they still are.
TEST_F(RectLayout, DeepNestingShrinksByEveryInset) {
    Canvas* canvas = MakeCanvas();
    GameObject* o = canvas->gameObject();
    for (int depth = 1; depth <= 70; ++depth) {
        o = GameObject::Create("Level" + std::to_string(depth), o);
        // Each level loses 1 + 1 in width and 2 + 2 in height, so 70 levels take off 140 and 280,
        // and the lower left corner moves in to (70, 140).
        RectTransform::Of(o)->Stretch(1, 2, 1, 2);
    }
    Rect r = RectTransform::Of(o)->rect();
    EXPECT_FLOAT_EQ(r.width, 800 - 140);
    EXPECT_FLOAT_EQ(r.height, 600 - 280);
    ExpectRect(RectTransform::Of(o)->GetWorldRect(), 70, 140, 800 - 140, 600 - 280);
}

// One screen and scaling setup with the canvas scale it should give. matchMode comes last and has
// a default, so rows that match by width or height can leave it out.
struct ScaleCase {
    int width, height;
    Canvas::ScaleMode mode;
    float match;
    float expected;
    Canvas::ScreenMatchMode matchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
};

TEST_F(RectLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
    // The two candidate scales are width / 800 and height / 600: for 1920×1080 they are 2.4 and
    // 1.8. The blend at 0.5 is geometric, √(2 × ½) = 1, where a plain average would give 1.25. The
    // Expand and Shrink rows carry a match value that would select the other candidate, so they
    // also show that match is ignored in those modes.
    std::vector<ScaleCase> cases = {
        {800, 600, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1},
        {1600, 1200, Canvas::ScaleMode::ScaleWithScreenSize, 0, 2},
        {1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, 0, 2.4f},   // landscape, by width
        {1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, 1, 1.8f},   // landscape, by height
        {1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1.35f},  // portrait, by width
        {1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 1, 3.2f},   // portrait, by height
        {1600, 300, Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1},    // ×2 and ×½ blend to 1
        {1920, 1080, Canvas::ScaleMode::ConstantPixelSize, 0, 1.5f},
        // Expand keeps the whole reference on screen, the other side grows; Shrink fills the screen.
        {1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1.8f, Canvas::ScreenMatchMode::Expand},
        {1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 1, 1.35f, Canvas::ScreenMatchMode::Expand},
        {1920, 1080, Canvas::ScaleMode::ScaleWithScreenSize, 1, 2.4f, Canvas::ScreenMatchMode::Shrink},
    };
    Canvas* canvas = MakeCanvas();
    // Set once for the whole table: the ConstantPixelSize row must return it, and the
    // ScaleWithScreenSize rows must not be affected by it.
    canvas->constantScaleFactor = 1.5f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        SetScreen(c.width, c.height);
        // One canvas serves the whole table, so mode, match and match mode are all written for
        // each row; leaving one out would let the previous row's value leak in.
        canvas->uiScaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->screenMatchMode = c.matchMode;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas size is the screen measured in canvas units: 1920 / 2.4 = 800. Multiplied
        // back by the scale, it must cover the screen exactly, which the rectangle below checks.
        EXPECT_NEAR(canvas->size().x, c.width / c.expected, 1e-2f);
        ExpectRect(canvas->rectTransform()->GetWorldRect(), 0, 0, float(c.width), float(c.height));
    }
}

TEST_F(RectLayout, CornerWidgetKeepsItsCornerOnEveryScreen) {
    Canvas* canvas = MakeCanvas();
    auto* rt = RectTransform::Of(GameObject::Create("Pause", canvas->gameObject()));
    // The corner serves as anchor and as pivot, so the offset is the gap between the widget's own
    // corner and the screen's. At scale 2.4 the 10 units become 24 pixels and the width 240. Both
    // expected scales are the width ratios, as the canvas keeps its default match.
    rt->Place({1, 1}, {-10, -10}, {100, 50});

    SetScreen(1920, 1080);  // scale 2.4
    ExpectRect(rt->GetWorldRect(), 1920 - 24 - 240, 1080 - 24 - 120, 240, 120);
    SetScreen(1080, 1920);  // portrait, scale 1.35
    ExpectRect(rt->GetWorldRect(), 1080 - 13.5f - 135, 1920 - 13.5f - 67.5f, 135, 67.5f);
}

// --- layout groups ---

GameObject* AddChild(GameObject* parent, const std::string& name, float prefW, float prefH) {
    GameObject* o = GameObject::Create(name, parent);
    // Called for its effect, with the result dropped: the child needs a RectTransform for a group
    // to place it.
    RectTransform::Of(o);
    auto* e = o->AddComponent<LayoutElement>();
    // Callers pass −1 for an axis on which the child states no preferred size, and leave that axis
    // to the group.
    e->preferredWidth = prefW;
    e->preferredHeight = prefH;
    return o;
}

// Top-left corner of a child measured from the parent's top-left, in canvas units (scale 1).
Vector2 FromTopLeft(GameObject* parent, GameObject* child) {
    // Screen y grows upwards, so the top edge is yMax, and the parent's minus the child's gives a
    // distance that is positive downwards.
    Rect p = RectTransform::Of(parent)->GetWorldRect(), c = RectTransform::Of(child)->GetWorldRect();
    return {c.xMin() - p.xMin(), p.yMax() - c.yMax()};
}

using LayoutGroups = UiScene;

TEST_F(LayoutGroups, RowPlacesActiveChildrenInSiblingOrder) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // The padding order is left, right, top, bottom, so the first child starts 10 from the left
    // and 5 from the top.
    h->padding = {10, 0, 5, 0};
    h->spacing = 5;
    // With forced expansion on, the children would share the row's spare space and no longer have
    // their preferred sizes.
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    GameObject* a = AddChild(row, "A", 50, 40);
    GameObject* hidden = AddChild(row, "Hidden", 70, 40);
    hidden->SetActive(false);
    GameObject* b = AddChild(row, "B", 80, 30);

    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(FromTopLeft(row, a), Vector2(10, 5));
    // B starts at 10 + 50 + 5 = 65: the inactive child between them takes up neither width nor a
    // second gap.
    EXPECT_EQ(FromTopLeft(row, b), Vector2(65, 5));
    EXPECT_EQ(RectTransform::Of(b)->GetWorldRect().size(), Vector2(80, 30));

    hidden->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(FromTopLeft(row, hidden), Vector2(65, 5));
    // Once shown, the 70 wide child takes the place at 65 and pushes B on to 65 + 70 + 5 = 140.
    EXPECT_EQ(FromTopLeft(row, b), Vector2(140, 5));
}

TEST_F(LayoutGroups, ReversedRowPlacesTheLastChildFirst) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    // Reverses the placing order only; the children keep their sibling order. C is at 0, B at 80 +
    // 10 = 90 and A at 90 + 60 + 10 = 160.
    h->reverseArrangement = true;
    GameObject* a = AddChild(row, "A", 40, 20);
    GameObject* b = AddChild(row, "B", 60, 30);
    GameObject* c = AddChild(row, "C", 80, 40);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(FromTopLeft(row, c), Vector2(0, 0));
    EXPECT_EQ(FromTopLeft(row, b), Vector2(90, 0));
    EXPECT_EQ(FromTopLeft(row, a), Vector2(160, 0));
    // The sizes differ per child so that a reversed row giving a child its mirror partner's size
    // would be noticed.
    EXPECT_EQ(RectTransform::Of(c)->GetWorldRect().size(), Vector2(80, 40));
    EXPECT_EQ(RectTransform::Of(a)->GetWorldRect().size(), Vector2(40, 20));
}

TEST_F(LayoutGroups, RowSharesSpareWidthAndAlignsAcross) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {300, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // Only the height is taken out of forced expansion; the width keeps the default. The spare 300
    // − 3 × 50 = 150 is split three ways, which makes each child 100 wide. Across the row the
    // children stay 40 high, and centring leaves (100 − 40) / 2 = 30 above them.
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(AddChild(row, "C" + std::to_string(i), 50, 40));
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FromTopLeft(row, kids[i]), Vector2(100 * i, 30));
        EXPECT_EQ(RectTransform::Of(kids[i])->GetWorldRect().size(), Vector2(100, 40));
    }
}

TEST_F(LayoutGroups, ColumnWithFitterGrowsWithItsRows) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = MakeRect(canvas->gameObject(), "List", {0, 0}, {200, 10});
    auto* rt = RectTransform::Of(list);
    rt->pivot = {0.5f, 1};  // grows downwards from its top edge
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {0, 0, 4, 4};
    v->spacing = 2;
    v->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Read after the pivot change, which itself shifts the rectangle: the top of the 10 high list
    // goes from 305 to 300. It has to be read before the update, as the point is that growing to
    // 102 leaves this edge alone.
    float top = rt->GetWorldRect().yMax();
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(AddChild(list, "Row" + std::to_string(i), -1, 30));

    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(rt->GetWorldRect().height, 4 + 3 * 30 + 2 * 2 + 4);
    EXPECT_FLOAT_EQ(rt->GetWorldRect().yMax(), top);
    for (int i = 0; i < 3; ++i) {
        // Each row is one height plus one gap below the last: 4, 36 and 68.
        EXPECT_EQ(FromTopLeft(list, rows[i]), Vector2(0, 4 + 32 * i));
        EXPECT_FLOAT_EQ(RectTransform::Of(rows[i])->GetWorldRect().width, 200);  // force-expanded across
    }
}

// A row of the given height whose own group stretches its one cell over it: the row's layout runs
// only if the update reaches the row.
GameObject* AddRowWithCell(GameObject* parent, const std::string& name, float height) {
    // The row carries two heights, its own LayoutElement's and the 10 of its cell; the column is
    // expected to count the row's own. The group keeps its default forced expansion, which is what
    // stretches the 40×10 cell over the row.
    GameObject* row = AddChild(parent, name, -1, height);
    row->AddComponent<HorizontalLayoutGroup>();
    AddChild(row, "Cell", 40, 10);
    return row;
}

void ExpectCellFillsItsRow(GameObject* row) {
    // Finds the child by the name AddRowWithCell gives it, so it works only on rows made there.
    Rect r = RectTransform::Of(row)->GetWorldRect();
    ExpectRect(RectTransform::Of(row->transform.Find("Cell")->gameObject())->GetWorldRect(), r.x, r.y, r.width,
               r.height);
}

// A fitted column of a wrapped label, a fixed row and a hidden one, brought up to date once; then
// one change, and the next update must show it. Each change is one the update could wrongly take
// for "nothing happened": a plain field written, an object shown, made or moved, the screen resized.
TEST_F(LayoutGroups, SettledColumnFollowsEachChangeOnTheNextUpdate) {
    // Handles to the objects of one case. They point into the engine's scene, so a Column must not
    // be kept past the next Engine::Reset.
    struct Column {
        GameObject* column;
        VerticalLayoutGroup* group;
        Text* label;
        GameObject* fixed;
        GameObject* hidden;
        // In pixels, so it follows the canvas scale as well as the layout.
        float height() const { return RectTransform::Of(column)->GetWorldRect().height; }
    };
    // The change is made on a settled column; the check runs after one update and gets the height
    // from before the change.
    struct Case {
        std::string label;
        std::function<void(Column&)> change;
        std::function<void(Column&, float before)> check;
    };
    // The visible label (10) and fixed row (30) stand at 0 and 10, and the hidden row would stand
    // at 40. Two visible rows have one gap, so a spacing of 7 adds 7 in all. The row moved by hand
    // must return to (0, 10), since the group owns its position, unlike the free widget in the
    // frame test above.
    std::vector<Case> cases = {
        {"the label's text grows onto more lines",
         [](Column& c) { c.label->text = std::string(100, 'x') + " " + std::string(100, 'y'); },
         [](Column& c, float before) {
             // A height in canvas units, not a count of lines, measured at the column's width of
             // 200. At font size 10 a 100 letter word is 500 wide, so it must come out taller than
             // the single line of 10.
             float lines = c.label->Measure(200).y;
             EXPECT_GT(lines, 10);
             EXPECT_FLOAT_EQ(c.height(), lines + 30);
             EXPECT_GT(c.height(), before);
         }},
        {"a hidden row is shown",
         [](Column& c) { c.hidden->SetActive(true); },
         [](Column& c, float before) {
             // The new row goes below the label and the fixed row, at 10 + 30 = 40.
             EXPECT_FLOAT_EQ(c.height(), before + 20);
             EXPECT_EQ(FromTopLeft(c.column, c.hidden), Vector2(0, 40));
             ExpectCellFillsItsRow(c.hidden);
         }},
        {"a row is added",
         [](Column& c) { AddRowWithCell(c.column, "New", 25); },
         [](Column& c, float before) {
             // The added row comes last among the siblings, and the hidden row stays out of the
             // sum: 40 + 25 = 65.
             EXPECT_FLOAT_EQ(c.height(), before + 25);
             ExpectCellFillsItsRow(c.column->transform.Find("New")->gameObject());
         }},
        {"a row's preferred height is written",
         [](Column& c) { c.fixed->GetComponent<LayoutElement>()->preferredHeight = 50; },
         [](Column& c, float before) { EXPECT_FLOAT_EQ(c.height(), before + 20); }},
        {"the group's spacing is written",
         [](Column& c) { c.group->spacing = 7; },
         [](Column& c, float before) { EXPECT_FLOAT_EQ(c.height(), before + 7); }},
        {"a row is moved before its sibling",
         [](Column& c) { c.fixed->transform.SetSiblingIndex(0); },
         [](Column& c, float) {
             // Both positions change: the 30 high row takes the top and the label moves below it.
             EXPECT_EQ(FromTopLeft(c.column, c.fixed), Vector2(0, 0));
             EXPECT_EQ(FromTopLeft(c.column, c.label->gameObject()), Vector2(0, 30));
         }},
        {"a placed row is moved by hand",
         [](Column& c) { RectTransform::Of(c.fixed)->anchoredPosition = {123, 456}; },
         [](Column& c, float) { EXPECT_EQ(FromTopLeft(c.column, c.fixed), Vector2(0, 10)); }},
        {"the screen doubles",
         [](Column&) { SetScreen(1600, 1200); },
         [](Column& c, float before) { EXPECT_FLOAT_EQ(c.height(), 2 * before); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // SetUp runs once for the test, not once per case, so each case empties the engine and
        // restores the screen itself. A case added after the one that doubles the screen would
        // otherwise start at 1600×1200.
        Engine::Reset();
        SetScreen(800, 600);
        Canvas* canvas = MakeCanvas();
        Column c;
        c.column = MakeRect(canvas->gameObject(), "Column", {0, 0}, {200, 10});
        RectTransform::Of(c.column)->pivot = {0.5f, 1};
        c.group = c.column->AddComponent<VerticalLayoutGroup>();
        c.group->childForceExpandHeight = false;
        c.column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        GameObject* label = GameObject::Create("Label", c.column);
        RectTransform::Of(label);
        c.label = label->AddComponent<Text>("short");
        c.label->fontSize = 10;
        c.fixed = AddChild(c.column, "Fixed", -1, 30);
        c.hidden = AddRowWithCell(c.column, "Hidden", 20);
        c.hidden->SetActive(false);
        Canvas::ForceUpdateCanvases();
        // The second update runs on a tree the first has already placed, so work left over from
        // building cannot pass for having noticed the change below.
        Canvas::ForceUpdateCanvases();
        float before = c.height();
        // One text line of 10 plus the fixed row of 30. This is an ASSERT because the checks build
        // on this height; from a wrong start their results would mean nothing.
        ASSERT_FLOAT_EQ(before, 40);

        k.change(c);
        // Exactly one update lies between change and check; a second could hide a change that is
        // picked up a pass late.
        Canvas::ForceUpdateCanvases();
        k.check(c, before);
    }
}

TEST_F(LayoutGroups, GridFillsRowsOfFixedColumns) {
    Canvas* canvas = MakeCanvas();
    GameObject* grid = MakeRect(canvas->gameObject(), "Grid", {0, 0}, {400, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->padding = {3, 0, 2, 0};
    // The 400 wide grid has room for six columns, so two columns can only come from the
    // constraint.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(GameObject::Create("Cell" + std::to_string(i), grid));
        RectTransform::Of(cells.back());
    }
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A column step is 50 + 10 and a row step 40 + 5. Cell 4 is in column 0 of row 2, at (3, 2
        // + 90) = (3, 92).
        EXPECT_EQ(FromTopLeft(grid, cells[i]), Vector2(3 + 60 * (i % 2), 2 + 45 * (i / 2)));
        EXPECT_EQ(RectTransform::Of(cells[i])->GetWorldRect().size(), Vector2(50, 40));
    }
    // Five cells in two columns need three rows, the last half full, which gives 2 + 120 + 10 =
    // 132.
    EXPECT_FLOAT_EQ(RectTransform::Of(grid)->GetWorldRect().height, 2 + 3 * 40 + 2 * 5);
}

TEST_F(LayoutGroups, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    struct Case {
        float width;
        int columns;
    };
    Canvas* canvas = MakeCanvas();
    GameObject* grid = MakeRect(canvas->gameObject(), "Grid", {0, 0}, {200, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 50};
    g->spacing = {10, 10};
    for (int i = 0; i < 7; ++i) RectTransform::Of(GameObject::Create("Cell", grid));
    // n columns need 50n + 10(n − 1) units, as the last one has no gap after it. Three need
    // exactly 170, so 169 gives two. At 20 not even one fits, yet the count stays at 1.
    for (Case c : {Case{200, 3}, Case{169, 2}, Case{170, 3}, Case{230, 4}, Case{20, 1}}) {
        SCOPED_TRACE(c.width);
        RectTransform::Of(grid)->sizeDelta.x = c.width;
        int columns = 0, rows = 0;
        // Asked for directly, without a canvas update, so the shape must come from the width just
        // written and not from an earlier layout.
        g->GridShape(7, columns, rows);
        EXPECT_EQ(columns, c.columns);
        // Seven divided by the columns, rounded up: 3 columns give 3 rows, 2 give 4.
        EXPECT_EQ(rows, (7 + c.columns - 1) / c.columns);
    }
}

TEST_F(LayoutGroups, IgnoredChildKeepsItsPlace) {
    Canvas* canvas = MakeCanvas();
    GameObject* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {300, 100});
    row->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    GameObject* a = AddChild(row, "A", 50, 40);
    GameObject* badge = MakeRect(row, "Badge", {140, 40}, {10, 10});
    // The badge stands between A and B in sibling order, so B at 50 shows that it is skipped in
    // the row as well as left unmoved. Its own place is the row's centre plus (140, 40), so (540,
    // 340), less half its size.
    badge->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* b = AddChild(row, "B", 50, 40);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(FromTopLeft(row, a).x, 0);
    EXPECT_EQ(FromTopLeft(row, b).x, 50);
    ExpectRect(RectTransform::Of(badge)->GetWorldRect(), 535, 335, 10, 10);
}

}  // namespace
}  // namespace uitest
