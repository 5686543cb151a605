#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// Where the damage markers go so that none covers another: each stays as near the spot its module
// wants as the others leave room for, inside the room between the overlay's bars. `wanted` holds each
// marker's rectangle at its module's spot, in screen pixels, in the order they stack from the top;
// the answer holds their rectangles in the same order. Markers whose spans across the screen meet
// form one column; a column taller than the room goes on in a second one beside it, towards the
// middle of the screen. A marker wider than the room is expected to have been shrunk by the caller.
std::vector<platform::ui::Rect> StackMarkers(const std::vector<platform::ui::Rect>& wanted,
                                             const platform::ui::Rect& room, float gap);

}  // namespace com::Kelmora::Farholm::Scripts::UIs
