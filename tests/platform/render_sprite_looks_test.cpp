/*
 * Checks the static SpriteLooks registry, which answers a sprite name with a look from three
 * sources. A look set for the exact name wins, then the first registered keyword found in the
 * name, then the built-in rules for widget pieces, folders and badges. Since the registry outlives
 * a test, the fixture clears it after each one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/render/Glyphs.h"
#include "platform/render/SpriteLooks.h"

using platform::SpriteLook;
using platform::SpriteLooks;
using Kind = platform::SpriteLook::Kind;
namespace glyph = platform::glyph;

namespace {

class SpriteLooksTest : public ::testing::Test {
protected:
    // Keywords and named looks would otherwise stay registered and change the badges that later
    // tests see.
    void TearDown() override { SpriteLooks::Clear(); }
};

TEST_F(SpriteLooksTest, WidgetPiecesAreFramesKnobsAndMarks) {
    struct Case {
        const char* name;
        Kind kind;
    } cases[] = {{"UISprite", Kind::Frame},
                 {"UI/Panel", Kind::Frame},
                 {"UI/ButtonRound", Kind::Frame},
                 {"Background", Kind::Frame},
                 {"Knob", Kind::Circle},
                 {"Checkmark", Kind::Glyph},
                 {"DropdownArrow", Kind::Glyph},
                 {"Backgrounds/Nebula", Kind::Backdrop},
                 {"Banners/Welcome", Kind::Backdrop},
                 {"Icons/PanelIcon", Kind::Badge},
                 {"Mystery", Kind::Badge}};
    for (const auto& c : cases) EXPECT_EQ(SpriteLooks::LookOf(c.name).kind, c.kind) << c.name;
}

TEST_F(SpriteLooksTest, AFaceKeepsItsColourAndDiffersFromOthers) {
    EXPECT_EQ(SpriteLooks::LookOf("Faces/Face1").color, SpriteLooks::LookOf("Faces/Face1").color);
    std::set<float> hues;
    for (int i = 0; i < 8; ++i) hues.insert(SpriteLooks::LookOf("Faces/Face" + std::to_string(i)).color.x);
    EXPECT_GT(hues.size(), 4u);
}

TEST_F(SpriteLooksTest, RegisteredWordsDrawBadgesTheFirstMatchWinsAndANamedLookComesFirst) {
    // Order matters here: GoldBarIcon contains both goldbar and gold, so the longer word has to be
    // listed first to be reachable. The words are in lower case yet match names in mixed case.
    const SpriteLooks::Keyword words[] = {{"goldbar", glyph::Trophy, {1, 0.8f, 0.2f, 1}},
                                          {"gold", glyph::Database, {1, 1, 0, 1}},
                                          {"crates/", glyph::Archive, {0.5f, 0.5f, 0.5f, 1}}};
    SpriteLooks::AddKeywords(words);
    EXPECT_EQ(SpriteLooks::LookOf("Icons/GoldBarIcon").glyph, glyph::Trophy);
    EXPECT_EQ(SpriteLooks::LookOf("Icons/GoldIcon").glyph, glyph::Database);
    // The extra parentheses stop the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(SpriteLooks::LookOf("Icons/GoldIcon").color, (platform::Vector4{1, 1, 0, 1}));
    EXPECT_EQ(SpriteLooks::LookOf("Crates/Big").glyph, glyph::Archive) << "a folder word matches the folder";
    // The keyword ends in a slash, and Icons/Crates has none after its last part.
    EXPECT_NE(SpriteLooks::LookOf("Icons/Crates").glyph, glyph::Archive) << "but not a leaf of that name";
    EXPECT_EQ(SpriteLooks::LookOf("Backgrounds/Gold").glyph, glyph::Database) << "a backdrop takes the word's symbol";

    SpriteLook own;
    own.kind = Kind::Glyph;
    own.glyph = glyph::Heart;
    // The gold keyword still matches this name, so the checks below show that the exact name is
    // looked up before any keyword.
    SpriteLooks::Set("Icons/GoldIcon", own);
    EXPECT_EQ(SpriteLooks::LookOf("Icons/GoldIcon").kind, Kind::Glyph);
    EXPECT_EQ(SpriteLooks::LookOf("Icons/GoldIcon").glyph, glyph::Heart);

    SpriteLooks::Clear();
    EXPECT_NE(SpriteLooks::LookOf("Icons/GoldBarIcon").glyph, glyph::Trophy);
    EXPECT_EQ(SpriteLooks::LookOf("Knob").kind, Kind::Circle) << "the engine's own pieces survive a clear";
}

}  // namespace
