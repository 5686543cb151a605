/*
 * Tests the list of things to draw that ForEachDrawable yields for a UI scene: its order, and the
 * rectangle, colour, scale and clip of the entries. Tests build canvases and images with the scene
 * helpers, collect the list and compare names or fields. Order comes from each canvas's sorting
 * order, then from the hierarchy. Several tests collect, change the scene and collect again, since
 * work kept from the first pass must not hide the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

using DrawOrder = UiScene;

// Copies the drawables out of the callback, so that tests can index them after the walk has ended.
std::vector<Drawable> Collect() {
    std::vector<Drawable> out;
    ForEachDrawable([&](const Drawable& d) { out.push_back(d); });
    return out;
}

std::vector<std::string> Names(const std::vector<Drawable>& ds) {
    std::vector<std::string> out;
    for (const auto& d : ds) out.push_back(d.graphic->gameObject()->name);
    return out;
}

TEST_F(DrawOrder, CanvasesBySortOrderThenHierarchyParentsFirst) {
    // Created first but with the highest sorting order, so its Dialog has to come last, on top of
    // the rest.
    Canvas* top = MakeCanvas("Top", 2);
    MakeImage(top->gameObject(), "Dialog", {0, 0}, {10, 10});
    Canvas* main = MakeCanvas("Main", 0);
    Image* panel = MakeImage(main->gameObject(), "Panel", {0, 0}, {100, 100});
    MakeRect(panel->gameObject(), "Title", {0, 0}, {50, 10})->AddComponent<Text>("Hello");
    MakeImage(main->gameObject(), "Bar", {0, 0}, {10, 10});
    MakeImage(main->gameObject(), "Hidden", {0, 0}, {10, 10})->gameObject()->SetActive(false);
    Canvas* hud = MakeCanvas("Hud", 0);  // same order as Main: hierarchy order decides
    MakeImage(hud->gameObject(), "Icon", {0, 0}, {10, 10});

    auto ds = Collect();
    EXPECT_EQ(Names(ds), (std::vector<std::string>{"Panel", "Title", "Bar", "Icon", "Dialog"}));
    EXPECT_EQ(ds[0].canvas, main);
    // A 100 × 100 panel centred on an 800 × 600 screen: 400 - 50 and 300 - 50.
    ExpectRect(ds[0].rect, 350, 250, 100, 100);
}

// The order of canvases with equal sorting orders is worked out once and then only checked, so
// moving them in the hierarchy must still reorder them, at any depth.
TEST_F(DrawOrder, CanvasesOfEqualOrderFollowTheirMovesInTheHierarchy) {
    Canvas* a = MakeCanvas("A");
    MakeImage(a->gameObject(), "InA", {0, 0}, {10, 10});
    Canvas* b = MakeCanvas("B");
    MakeImage(b->gameObject(), "InB", {0, 0}, {10, 10});
    GameObject* holder = GameObject::Create("Holder");
    auto* c = GameObject::Create("C", holder)->AddComponent<Canvas>();
    MakeImage(c->gameObject(), "InC", {0, 0}, {10, 10});
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InA", "InB", "InC"}));

    b->gameObject()->transform.SetSiblingIndex(0);
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InB", "InA", "InC"}));
    holder->transform.SetSiblingIndex(0);  // C itself stays its parent's first child
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InC", "InB", "InA"}));
    // A becomes Holder's last child, after C, and so moves ahead of B without its own sibling
    // index among the roots being set.
    a->gameObject()->transform.SetParent(&holder->transform);
    // An object that draws nothing shifts both canvases down one place, while their order relative
    // to each other stays.
    GameObject::Create("Before", holder)->transform.SetSiblingIndex(0);
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InC", "InA", "InB"}));
}

// What the canvases worked out once is kept between frames; plain fields written since (a sorting
// order, a group's alpha) and a canvas switched off below the root still change what is drawn.
TEST_F(DrawOrder, DrawListFollowsChangesAfterASettledFrame) {
    Canvas* back = MakeCanvas("Back");
    MakeImage(back->gameObject(), "InBack", {0, 0}, {10, 10});
    Canvas* front = MakeCanvas("Front");
    GameObject* panel = MakeRect(front->gameObject(), "Panel", {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeImage(panel, "InFront", {0, 0}, {10, 10});
    auto* inner = GameObject::Create("Inner", front->gameObject())->AddComponent<Canvas>();
    MakeImage(inner->gameObject(), "InInner", {0, 0}, {10, 10});
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InBack", "InFront", "InInner"}));
    // Collected a second time with nothing changed, so the changes below meet a settled order and
    // not a first build.
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InBack", "InFront", "InInner"}));

    back->sortingOrder = 1;
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InFront", "InInner", "InBack"}));
    group->alpha = 0.25f;
    EXPECT_FLOAT_EQ(Collect()[0].color.a, 0.25f);
    // Only the nested canvas is switched off: its image goes, while Front's own panel is still
    // drawn.
    inner->SetEnabled(false);
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"InFront", "InBack"}));
}

TEST_F(DrawOrder, ColourCarriesTintAndGroupAlpha) {
    // Twice 800 × 600 in both directions, which gives the scale of 2 expected below.
    SetScreen(1600, 1200);
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {300, 300});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* b = MakeButton(panel, "Buy", {0, 0}, {50, 50}, nullptr);
    b->gameObject()->GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    b->interactable = false;
    MakeImage(panel, "Gone", {0, 0}, {10, 10})->color = Color::clear();

    auto ds = Collect();
    ASSERT_EQ(ds.size(), 1u);  // the transparent one is skipped
    Color c = ds[0].color;
    Color disabled = b->colors.disabledColor;
    EXPECT_FLOAT_EQ(c.r, disabled.r);
    EXPECT_FLOAT_EQ(c.g, 0);
    // Three factors multiply: the image's own alpha, the button's disabled tint and the group's
    // 0.5.
    EXPECT_FLOAT_EQ(c.a, 0.8f * disabled.a * 0.5f);
    EXPECT_FLOAT_EQ(ds[0].scale, 2);

    b->interactable = true;
    // Enabled again, the button's tint leaves alpha alone, so 0.8 × 0.5 = 0.4 remains.
    EXPECT_FLOAT_EQ(Collect()[0].color.a, 0.8f * 0.5f);
}

TEST_F(DrawOrder, MaskedChildrenCarryTheClipAndVanishOutsideIt) {
    Canvas* canvas = MakeCanvas();
    GameObject* view = MakeRect(canvas->gameObject(), "View", {0, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    MakeImage(view, "Inside", {0, 0}, {20, 20});
    // The mask reaches 50 units from its centre and this image spans 190 to 210, so it is left out
    // of the list altogether.
    MakeImage(view, "Outside", {0, 200}, {20, 20});
    auto ds = Collect();
    ASSERT_EQ(Names(ds), std::vector<std::string>{"Inside"});
    EXPECT_TRUE(ds[0].clipped);
    ExpectRect(ds[0].clip, 350, 250, 100, 100);
}

TEST_F(DrawOrder, PreserveAspectAndHorizontalFillNarrowTheImage) {
    Canvas* canvas = MakeCanvas();
    Image* icon = MakeImage(canvas->gameObject(), "Icon", {0, 0}, {200, 100});
    icon->sprite = Sprite("Icons/GasIcon", "", {64, 64});
    icon->preserveAspect = true;
    // A square sprite in a 200 × 100 box is limited by the height, so it becomes 100 × 100 and
    // stays centred.
    ExpectRect(icon->DrawRect(), 350, 250, 100, 100);

    Image* bar = MakeImage(canvas->gameObject(), "Bar", {0, 0}, {200, 10});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    // A quarter of 200 is 50, measured from the left edge at 300. With fillOrigin 1 it is measured
    // from the right edge at 500 and starts at 450.
    ExpectRect(bar->DrawRect(), 300, 295, 50, 10);
    bar->fillOrigin = 1;
    ExpectRect(bar->DrawRect(), 450, 295, 50, 10);
    // Amounts above 1 are clamped, so the bar never grows wider than its own rectangle.
    bar->fillAmount = 3;
    EXPECT_FLOAT_EQ(bar->DrawRect().width, 200);
}

}  // namespace
}  // namespace uitest
