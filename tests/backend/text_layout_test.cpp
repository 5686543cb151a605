#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/UiRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace platform::gpu;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The atlas is loaded once and shared by the tests of this suite; without the font each of
    // them is skipped, not failed.
    static void SetUpTestSuite() {
        std::string note;
        loaded = atlas.Load(note);
    }
    void SetUp() override {
        if (!loaded) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Finds the right edge of the rightmost glyph. Advances are stored for kBaseSize, so they are
    // scaled to the size in use: at twice the base size an advance of 10 counts as 20.
    static float Right(const TextLayout& l) {
        float r = 0;
        for (const auto& g : l.glyphs)
            r = std::max(r, g.x + atlas.Get(FontFace::Regular, g.codepoint).advance * l.fontPixels /
                                      FontAtlas::kBaseSize);
        return r;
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
    // A change of baseline marks the first glyph of a new line. The space at the break must be
    // gone, or the line would begin with it.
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

TEST_F(TextLayoutTest, ScaleMultipliesTheFontSizeIntoPixels) {
    TextStyle plain;
    plain.text = "Gas";
    plain.fontSize = 14;
    EXPECT_FLOAT_EQ(LayoutText(atlas, plain, 500, 500, 2.5f).fontPixels, 35);
}

// Labels on a canvas measured by the atlas's font, to compare what the dump reports with what the
// renderer lays out.
class DrawnTextTest : public TextLayoutTest {
protected:
    void SetUp() override {
        TextLayoutTest::SetUp();
        if (IsSkipped()) return;
        Engine::Reset();
        MeasureTextWith(atlas);
    }
    void TearDown() override {
        ui::Text::SetMeasure(nullptr);
        Engine::Reset();
    }
    // A best-fit label between 8 and 60 units in a `box` of canvas units on a canvas of `scale` pixels
    // per unit.
    static ui::Text* Label(const std::string& text, Vector2 box, float scale) {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
        canvas->uiScaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
        canvas->constantScaleFactor = scale;
        GameObject* o = GameObject::Create("Label", canvas->gameObject());
        ui::RectTransform::Of(o)->Place({0.5f, 0.5f}, {0, 0}, box);
        auto* t = o->AddComponent<ui::Text>(text);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 8;
        t->resizeTextMaxSize = 60;
        return t;
    }
    // The label as the renderer draws it.
    static TextLayout Drawn(const ui::Text& text) {
        std::optional<TextLayout> laid;
        ui::ForEachDrawable([&](const ui::Drawable& d) {
            if (d.graphic == &text) laid = LayoutDrawnText(atlas, text, {d.rect.width, d.rect.height}, d.scale);
        });
        EXPECT_TRUE(laid) << "the label is drawn";
        return laid.value_or(TextLayout{});
    }
    static std::string Field(const ui::Text& text, const std::string& name) {
        ui::Text::Fields fields;
        text.Describe(fields);
        for (const auto& [key, value] : fields)
            if (key == name) return value;
        return "";
    }
};

// The dump's size, fit and broken word are the picture's, at the phone scales where canvas units and
// pixels differ.
TEST_F(DrawnTextTest, TheDumpReportsWhatTheRendererLaysOut) {
    struct Case {
        std::string label, text;
        Vector2 box;
        // When set, the box's height is that of the text at this size, less a fraction of a pixel that
        // half a pixel allows for and half a canvas unit would not, or the other way round.
        int edgeOf = 0;
    };
    const std::vector<Case> cases = {
        {"short", "Gas", {200, 80}},
        {"long", "Upgrade the habitation ring to house more guests", {420, 150}},
        {"single long word", "Energieverteilungsanlage", {260, 120}},
        {"single long word, too narrow to keep whole", "Energieverteilungsanlage", {60, 400}},
        {"several lines", "Minerals 1,200\nGas 450\nCrystals 12", {240, 130}},
        {"several lines at the edge of a size", "Minerals 1,200\nGas 450\nCrystals 12", {600, 0}, 30},
        {"cyrillic", "Исследование завершено: новые модули доступны", {380, 140}},
        {"cyrillic at the edge of a size", "Исследование завершено: новые модули доступны", {380, 0}, 24},
    };
    for (float scale : {0.6666667f, 1.3333334f})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label + " at " + std::to_string(scale));
            Vector2 box = c.box;
            if (c.edgeOf) {
                TextStyle at;
                at.text = c.text;
                at.fontSize = static_cast<float>(c.edgeOf);
                at.truncate = false;
                const float pixels = LayoutText(atlas, at, box.x * scale, 0, scale).size.y;
                box.y = (pixels - (0.5f + 0.5f * scale) / 2) / scale;
            }
            ui::Text* t = Label(c.text, box, scale);
            TextLayout drawn = Drawn(*t);
            EXPECT_EQ(Field(*t, "fontPixels"), fmt::format("{:.1f}", drawn.fontPixels));
            EXPECT_EQ(Field(*t, "splitsWord"), drawn.splitsWord ? "true" : "false");
            TextStyle whole = TextStyle::Of(*t);
            whole.fontSize = static_cast<float>(t->DrawnFontSize());
            whole.truncate = false;
            const bool allLinesShown =
                LayoutText(atlas, whole, box.x * scale, box.y * scale, scale).lines == drawn.lines;
            EXPECT_EQ(Field(*t, "textFits"), allLinesShown && drawn.size.x <= box.x * scale + 0.5f ? "true" : "false");
            Engine::Reset();
        }
}

// A two-line box fits "Entlassen" broken after "Entlasse" at a larger size than whole: best fit takes
// the whole word; only where no size keeps it whole does it break it.
TEST_F(DrawnTextTest, BestFitKeepsWordsWholeWhileAnySizeDoes) {
    ui::Text* t = Label("Entlassen", {120, 70}, 1);
    TextLayout fit = Drawn(*t);
    EXPECT_FALSE(fit.splitsWord);
    EXPECT_EQ(fit.lines, 1);
    TextStyle fixed = TextStyle::Of(*t);
    fixed.truncate = false;
    bool largerFitsBroken = false;
    for (int size = t->DrawnFontSize() + 1; size <= t->resizeTextMaxSize; ++size) {
        fixed.fontSize = static_cast<float>(size);
        TextLayout l = LayoutText(atlas, fixed, 120, 70, 1);
        EXPECT_TRUE(l.splitsWord || l.size.y > 70.5f || l.size.x > 120.5f) << size << " keeps the word whole and fits";
        largerFitsBroken = largerFitsBroken || (l.size.y <= 70.5f && l.size.x <= 120.5f);
    }
    EXPECT_TRUE(largerFitsBroken) << "the box lets a larger size fit by breaking the word";

    t->gameObject()->GetComponent<ui::RectTransform>()->sizeDelta = {30, 400};
    TextLayout narrow = Drawn(*t);
    EXPECT_TRUE(narrow.splitsWord);
    EXPECT_GT(t->DrawnFontSize(), t->resizeTextMinSize) << "the largest size that fits, broken";
    EXPECT_LE(narrow.size.y, 400.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndColourTagsTintWithoutShowing) {
    TextStyle t;
    t.text = "Need <color=#ff0000>500</color> gas";
    t.fontSize = 20;
    t.alignment = {0.5f, 0.5f};
    TextLayout l = LayoutText(atlas, t, 400, 100, 1);
    // Spaces count as glyphs and tags do not, which leaves 12. Index 5 is therefore the first
    // digit and index 9 the "g" after the closing tag.
    ASSERT_EQ(l.glyphs.size(), std::string("Need 500 gas").size());
    for (const auto& g : l.glyphs) EXPECT_NE(g.codepoint, '<');
    // Centred, the text leaves half of the unused width on its left.
    EXPECT_NEAR(l.glyphs.front().x, (400 - l.size.x) / 2, 0.5f);
    EXPECT_EQ(l.glyphs[5].color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(l.glyphs[0].color, Vector4(1, 1, 1, 1));
    EXPECT_EQ(l.glyphs[9].color, Vector4(1, 1, 1, 1)) << "the colour ends with its tag";
    // The baseline runs along the foot of the letters, so in a box 100 high it lies a little under
    // 50.
    float mid = l.glyphs.front().baseline;
    EXPECT_GT(mid, 30);
    EXPECT_LT(mid, 50) << "the single line sits about the middle of the box";

    t.text = "a < b";  // not a tag: shown as written
    EXPECT_EQ(LayoutText(atlas, t, 400, 100, 1).glyphs.size(), 5u);
}

}  // namespace
