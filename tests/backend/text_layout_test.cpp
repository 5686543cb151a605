#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/UiRenderer.h"

using namespace platform;
using namespace platform::gpu;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string note;
        loaded = atlas.Load(note);
    }
    void SetUp() override {
        if (!loaded) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    static float Right(const TextLayout& l) {
        float r = 0;
        for (const auto& g : l.glyphs)
            r = std::max(r, g.x + atlas.Get(FontFace::Regular, g.codepoint).advance * l.fontPixels /
                                      FontAtlas::kBaseSize);
        return r;
    }
    // `text` set to best fit between 8 and 60.
    static TextStyle BestFit(const std::string& text) {
        TextStyle t;
        t.text = text;
        t.bestFit = true;
        t.minSize = 8;
        t.maxSize = 60;
        return t;
    }
    static inline FontAtlas atlas;
    static inline bool loaded = false;
};

TEST_F(TextLayoutTest, WrapsAtWordsInsideTheBoxAndTruncatesBelowIt) {
    TextStyle t;
    t.text = "Upgrade the habitation ring to house more guests";
    t.fontSize = 20;
    TextLayout wide = LayoutText(atlas, t, 2000, 100, 1);
    EXPECT_EQ(wide.lines, 1);
    TextLayout narrow = LayoutText(atlas, t, 200, 1000, 1);
    EXPECT_GT(narrow.lines, 2);
    EXPECT_LE(Right(narrow), 200.5f);
    // A line never ends in half a word: every line start follows a space in the text.
    float firstX = narrow.glyphs.front().x;
    for (size_t i = 1; i < narrow.glyphs.size(); ++i)
        if (narrow.glyphs[i].baseline != narrow.glyphs[i - 1].baseline) {
            EXPECT_EQ(narrow.glyphs[i].x, firstX);
            EXPECT_NE(narrow.glyphs[i].codepoint, ' ');
        }
    TextLayout cut = LayoutText(atlas, t, 200, narrow.size.y / narrow.lines * 2 + 1, 1);
    EXPECT_EQ(cut.lines, 2);
    t.truncate = false;
    EXPECT_EQ(LayoutText(atlas, t, 200, 10, 1).lines, narrow.lines);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsAndScaleMultipliesPixels) {
    TextStyle t = BestFit("12,345,678");
    t.wrap = false;
    TextLayout fit = LayoutText(atlas, t, 120, 40, 1);
    EXPECT_LE(fit.size.x, 120.5f);
    EXPECT_GT(fit.fontPixels, 8);
    EXPECT_LT(fit.fontPixels, 60);
    TextStyle bigger = t;
    bigger.bestFit = false;
    bigger.fontSize = fit.fontPixels + 1;
    TextLayout over = LayoutText(atlas, bigger, 120, 40, 1);
    EXPECT_TRUE(over.size.x > 120.5f || over.size.y > 40.5f) << "one size more would not fit";

    TextStyle plain;
    plain.text = "Gas";
    plain.fontSize = 14;
    EXPECT_FLOAT_EQ(LayoutText(atlas, plain, 500, 500, 2.5f).fontPixels, 35)
        << "canvas units times the scale";
}

// A box two lines high fits "Entlassen" broken after "Entlasse" at a larger size than whole: best fit
// takes the whole word; only where no size keeps it whole does it break it.
TEST_F(TextLayoutTest, BestFitKeepsWordsWholeWhileAnySizeDoes) {
    const TextStyle t = BestFit("Entlassen");
    TextLayout fit = LayoutText(atlas, t, 120, 70, 1);
    EXPECT_FALSE(fit.splitsWord);
    EXPECT_EQ(fit.lines, 1);
    TextStyle fixed = t;
    fixed.bestFit = false;
    bool largerFitsBroken = false;
    for (int size = static_cast<int>(fit.fontPixels) + 1; size <= t.maxSize; ++size) {
        fixed.fontSize = static_cast<float>(size);
        fixed.truncate = false;
        TextLayout l = LayoutText(atlas, fixed, 120, 70, 1);
        EXPECT_TRUE(l.splitsWord || l.size.y > 70.5f) << size << " keeps the word whole and fits";
        largerFitsBroken = largerFitsBroken || l.size.y <= 70.5f;
    }
    EXPECT_TRUE(largerFitsBroken) << "the box lets a larger size fit by breaking the word";

    TextLayout narrow = LayoutText(atlas, t, 30, 400, 1);
    EXPECT_TRUE(narrow.splitsWord);
    EXPECT_GT(narrow.fontPixels, t.minSize) << "the largest size that fits, broken";
    EXPECT_LE(narrow.size.y, 400.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndColourTagsTintWithoutShowing) {
    TextStyle t;
    t.text = "Need <color=#ff0000>500</color> gas";
    t.fontSize = 20;
    t.alignment = {0.5f, 0.5f};
    TextLayout l = LayoutText(atlas, t, 400, 100, 1);
    ASSERT_EQ(l.glyphs.size(), std::string("Need 500 gas").size());
    for (const auto& g : l.glyphs) EXPECT_NE(g.codepoint, '<');
    EXPECT_NEAR(l.glyphs.front().x, (400 - l.size.x) / 2, 0.5f);
    EXPECT_EQ(l.glyphs[5].color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(l.glyphs[0].color, Vector4(1, 1, 1, 1));
    EXPECT_EQ(l.glyphs[9].color, Vector4(1, 1, 1, 1)) << "the colour ends with its tag";
    float mid = l.glyphs.front().baseline;
    EXPECT_GT(mid, 30);
    EXPECT_LT(mid, 50) << "the single line sits about the middle of the box";

    t.text = "a < b";  // not a tag: shown as written
    EXPECT_EQ(LayoutText(atlas, t, 400, 100, 1).glyphs.size(), 5u);
}

}  // namespace
