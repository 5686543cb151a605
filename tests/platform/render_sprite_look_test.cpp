/*
 * Checks how LookOf turns a sprite name alone into a drawable look: a kind, a glyph and colours.
 * No picture is loaded; the names are plain strings, and both the folder and the last part of the
 * path affect the result. The tests hold the mapping to three promises: unknown names still get a
 * visible badge, raw resources can be told apart, and faces keep a stable colour.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backend/sdl/SpriteLook.h"

using platform::sdl::LookOf;
using Kind = platform::sdl::SpriteLook::Kind;

namespace {

TEST(SpriteLook, EveryPictureNameGetsADrawnSymbolAndResourcesAreToldApart) {
    const char* names[] = {
        "Icons/MineralIcon",        "Icons/GasIcon",      "Icons/OrganicIcon", "Icons/RadioactiveIcon",
        "Icons/BlueprintIcon",      "Icons/CrystalIcon",  "Icons/MoneyIcon",   "Icons/CopperIcon",
        "Icons/LightFreighterIcon", "Drones/MiningDrone", "Drones/Something",  "Faces/Face3",
        "Icons/StorageIcon",        "Icons/FooBarIcon",   "Icons/WidgetIcon",  "Mystery"};
    for (const char* n : names) {
        auto look = LookOf(n);
        EXPECT_EQ(look.kind, Kind::Badge) << n;
        // A zero glyph or a zero alpha would leave nothing to see, so even names without a symbol
        // of their own must get both.
        EXPECT_NE(look.glyph, 0u) << n;
        EXPECT_GT(look.color.w, 0) << n;
        EXPECT_GT(look.plate.w, 0) << n
                                   << ": the plate keeps an icon from being a bare glyph on any background";
    }
    std::set<uint32_t> resources;
    for (const char* n : {"Icons/MineralIcon", "Icons/GasIcon", "Icons/OrganicIcon", "Icons/RadioactiveIcon",
                          "Icons/BlueprintIcon", "Icons/CrystalIcon", "Icons/MoneyIcon"})
        resources.insert(LookOf(n).glyph);
    EXPECT_EQ(resources.size(), 7u) << "each raw resource has its own symbol";
    // The two names differ only in their first letters, so a match on the shared ending alone
    // would give them one colour.
    EXPECT_NE(LookOf("Icons/BlueprintIcon").color, LookOf("Icons/GoldprintIcon").color);
    EXPECT_NE(LookOf("Icons/StorageIcon").glyph, LookOf("Icons/MineralIcon").glyph)
        << "'storage' is not read as ore";
}

// The folder decides between similar names: Background is a frame but Backgrounds/Nebula a
// backdrop, and UI/Panel is a frame but Icons/PanelIcon a badge.
TEST(SpriteLook, WidgetPiecesAreFramesKnobsAndMarks) {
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
                 {"Icons/PanelIcon", Kind::Badge}};
    for (const auto& c : cases) EXPECT_EQ(LookOf(c.name).kind, c.kind) << c.name;
}

TEST(SpriteLook, AFaceKeepsItsColourAndDiffersFromOthers) {
    EXPECT_EQ(LookOf("Faces/Face1").color, LookOf("Faces/Face1").color);
    std::set<float> hues;
    for (int i = 0; i < 8; ++i) hues.insert(LookOf("Faces/Face" + std::to_string(i)).color.x);
    // Eight names must give at least five different red values, so a few faces may share one.
    EXPECT_GT(hues.size(), 4u);
}

}  // namespace
