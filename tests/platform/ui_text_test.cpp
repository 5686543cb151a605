#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "ui_test_scene.h"

namespace uitest {
namespace {

using BestFit = UiScene;

// Without a renderer a text is measured at half its font size per character and one font size per
// line, so the sizes below are worked out by hand: "Entlassen" is 4.5 units wide per font unit.
TEST_F(BestFit, PrefersTheLargestSizeThatKeepsEveryWordWhole) {
    struct Case {
        std::string label;
        std::string text;
        Vector2 box;
        int drawn;
        bool splits;
    };
    std::vector<Case> cases = {
        // 30 would fit the height as "Entlasse" over "n"; 22 keeps the word on one line.
        {"a word that would break at the largest fitting size", "Entlassen", {100, 60}, 22, false},
        // Two words wrap between them at 22 ("Schließen" is 99 wide) and neither breaks.
        {"words wrap at the space", "Schließen Sie", {100, 60}, 22, false},
        // No size keeps the word whole in 20 units: the largest that fits, broken (7 lines of 28).
        {"a box too narrow for the word at any size", "Entlassen", {20, 200}, 28, true},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* t = MakeRect(canvas->gameObject(), c.label, {0, 0}, c.box)->AddComponent<Text>(c.text);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 40;
        EXPECT_EQ(t->DrawnFontSize(), c.drawn);
        EXPECT_EQ(t->SplitsWord(), c.splits);
        EXPECT_TRUE(t->Fits());
        Text::Fields fields;
        t->Describe(fields);
        EXPECT_EQ(fields.back(), (std::pair<std::string, std::string>("splitsWord", c.splits ? "true" : "false")));
    }
}

// The search measures a label only when something it depends on changed: its text, its box, the
// scale it is drawn at or the font's metrics.
TEST_F(BestFit, SearchesAgainOnlyWhenTheLabelOrWhatItIsMeasuredWithChanges) {
    int measured = 0;
    auto counting = [&measured](const Text& t, float size, float) {
        ++measured;
        return Text::Metrics{{t.text.size() * size * 0.5f, size}, false};
    };
    Text::SetMeasure(counting);
    struct Restore {
        ~Restore() { Text::SetMeasure(nullptr); }
    } restore;
    Canvas* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas->gameObject(), "Label", {0, 0}, {100, 40});
    auto* t = o->AddComponent<Text>("Gas");
    t->resizeTextForBestFit = true;
    auto searched = [&] {
        int before = measured;
        t->DrawnFontSize();
        return measured > before;
    };
    EXPECT_TRUE(searched());
    EXPECT_EQ(t->DrawnFontSize(), 40);
    EXPECT_FALSE(searched()) << "nothing changed";
    Text::Fields fields;
    t->Describe(fields);
    EXPECT_FALSE(searched()) << "the dump reads the same fit";

    t->text = "Minerals";  // 40 × 0.5 × 8 is too wide for 100: 25 fits
    EXPECT_TRUE(searched());
    EXPECT_EQ(t->DrawnFontSize(), 25);
    RectTransform::Of(o)->sizeDelta = {160, 40};
    EXPECT_TRUE(searched());
    EXPECT_EQ(t->DrawnFontSize(), 40);
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2;
    EXPECT_TRUE(searched()) << "another scale";
    EXPECT_FALSE(searched());
    Text::SetMeasure(counting);
    EXPECT_TRUE(searched()) << "other metrics";
}

}  // namespace
}  // namespace uitest
