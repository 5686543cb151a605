#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct ScreenSize {
    int width = 0, height = 0;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The screens every panel must fit: phones held upright, then landscape and desktop windows.
const std::vector<ScreenSize>& LayoutSizes();

// Screen pixels to one density-independent point: an upright phone counts its width as 411 points
// (a 420 dpi phone), a landscape screen one pixel each.
double PixelsPerPoint(int width, int height);

// What is wrong with the layout in a state dump (the game's `dump` command: every active object with
// its screen rectangle, its button, slider, toggle or dropdown, and its text with "fontPixels",
// "textFits" and "splitsWord") on a screen of that size, one line each, empty when nothing is:
//   - an interactive widget (button, slider, toggle, dropdown) partly off the screen, smaller than
//     48 points either way, or overlapping another interactive widget (a widget and one inside it
//     do not count);
//   - a text that does not fit its rectangle, breaks a word across lines ("splitsWord"), is smaller
//     than 12 points, or runs off the screen;
//   - a text under another branch's interactive widget (not the widget it labels nor one inside that),
//     or partly under an opaque image (alpha 230 of 255 or more) drawn after it; a text wholly under
//     such an image is behind a panel drawn over it, which is not a fault.
// What a RectMask2D above a widget clips away (a scrolled list's hidden rows) is not checked, and a
// layer whose fields say "modal" (it takes every tap while it is up) may lie over the widgets drawn
// before it: earlier on its root canvas, or on a root canvas of a lower "sortingOrder".
std::vector<std::string> LayoutViolations(const nlohmann::json& dump, int width, int height);

}  // namespace testsupport
