/*
 * Compile-time constants that give icon code points readable names; there is no code to run and no
 * state. Each value is a single character to be drawn with the icon font, and in an ordinary text
 * font it would show as a missing or unrelated symbol. All of them lie in Unicode's private use
 * area, so the numbers mean nothing without that font.
 */
#pragma once

#include <cstdint>

// Named code points of the icon font the client draws symbols with (FontAwesome 4), so a table of
// looks reads as words rather than numbers.
namespace platform::glyph {

// In UTF-8 text each of these takes three bytes: 0xf1b2 becomes EF 86 B2. Being inline, the
// constants can be included from many sources without duplicate definitions.
inline constexpr uint32_t Cube = 0xf1b2;
inline constexpr uint32_t Cubes = 0xf1b3;
inline constexpr uint32_t Cloud = 0xf0c2;
inline constexpr uint32_t Leaf = 0xf06c;
inline constexpr uint32_t Bolt = 0xf0e7;
inline constexpr uint32_t Flask = 0xf0c3;
// Distinct from the platform::File class only through the glyph namespace, so keep the glyph::
// prefix where both are visible.
inline constexpr uint32_t File = 0xf15c;
inline constexpr uint32_t Diamond = 0xf219;
inline constexpr uint32_t Money = 0xf0d6;
inline constexpr uint32_t Database = 0xf1c0;
inline constexpr uint32_t Rocket = 0xf135;
inline constexpr uint32_t Wrench = 0xf0ad;
inline constexpr uint32_t Fighter = 0xf0fb;
inline constexpr uint32_t Crosshairs = 0xf05b;
inline constexpr uint32_t Truck = 0xf0d1;
inline constexpr uint32_t Shuttle = 0xf197;
inline constexpr uint32_t Ship = 0xf21a;
inline constexpr uint32_t User = 0xf007;
inline constexpr uint32_t Star = 0xf005;
inline constexpr uint32_t Check = 0xf00c;
inline constexpr uint32_t CaretDown = 0xf0d7;
inline constexpr uint32_t Close = 0xf00d;
inline constexpr uint32_t Shield = 0xf132;
inline constexpr uint32_t Tachometer = 0xf0e4;
inline constexpr uint32_t Archive = 0xf187;
inline constexpr uint32_t Music = 0xf001;
inline constexpr uint32_t Gavel = 0xf0e3;
inline constexpr uint32_t Cogs = 0xf085;
inline constexpr uint32_t Cog = 0xf013;
inline constexpr uint32_t Sitemap = 0xf0e8;
inline constexpr uint32_t BarChart = 0xf080;
inline constexpr uint32_t Signal = 0xf012;
inline constexpr uint32_t Cart = 0xf07a;
inline constexpr uint32_t Bed = 0xf236;
inline constexpr uint32_t Cutlery = 0xf0f5;
inline constexpr uint32_t Search = 0xf002;
inline constexpr uint32_t Recycle = 0xf1b8;
inline constexpr uint32_t Paw = 0xf1b0;
inline constexpr uint32_t Home = 0xf015;
inline constexpr uint32_t Anchor = 0xf13d;
inline constexpr uint32_t Industry = 0xf275;
inline constexpr uint32_t Building = 0xf1ad;
inline constexpr uint32_t Gamepad = 0xf11b;
inline constexpr uint32_t Compass = 0xf14e;
inline constexpr uint32_t Envelope = 0xf0e0;
inline constexpr uint32_t Clock = 0xf017;
inline constexpr uint32_t Gift = 0xf06b;
inline constexpr uint32_t Lock = 0xf023;
inline constexpr uint32_t Trophy = 0xf091;
inline constexpr uint32_t Heart = 0xf004;
// The exclamation mark inside a warning triangle, not the bare mark.
inline constexpr uint32_t Exclamation = 0xf071;
// The letter i inside a filled circle.
inline constexpr uint32_t Info = 0xf05a;
inline constexpr uint32_t Play = 0xf04b;
inline constexpr uint32_t Pause = 0xf04c;
inline constexpr uint32_t Volume = 0xf028;
inline constexpr uint32_t Globe = 0xf0ac;
inline constexpr uint32_t Map = 0xf279;
inline constexpr uint32_t Flag = 0xf024;
// The filled disc; CircleO is its outlined counterpart, so the two can show on and off states of
// one marker.
inline constexpr uint32_t Circle = 0xf111;
inline constexpr uint32_t CircleO = 0xf10c;
inline constexpr uint32_t Sun = 0xf185;
inline constexpr uint32_t Fire = 0xf06d;
inline constexpr uint32_t ArrowUp = 0xf062;
inline constexpr uint32_t Plus = 0xf067;
inline constexpr uint32_t Book = 0xf02d;
inline constexpr uint32_t Users = 0xf0c0;
inline constexpr uint32_t ShoppingBag = 0xf290;
inline constexpr uint32_t Film = 0xf008;
inline constexpr uint32_t Bomb = 0xf1e2;
inline constexpr uint32_t Smile = 0xf118;
inline constexpr uint32_t Frown = 0xf119;
inline constexpr uint32_t Meh = 0xf11a;

}  // namespace platform::glyph
