#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// Layout helpers the trade and personnel panels share: they stack full-width bands down a sheet so
// both panels stretch with the screen, portrait first.
namespace scenes::traffickit {

// Touch targets are at least this tall and wide, in canvas units.
inline constexpr float kTouch = 126;

// A band across the parent's full width, `top` below its top edge, `height` tall.
platform::GameObject* Band(platform::GameObject* parent, const std::string& name, float top, float height,
                           float inset = 24);
// A band from `top` below the parent's top edge down to `bottom` above its bottom edge.
platform::GameObject* Fill(platform::GameObject* parent, const std::string& name, float top, float bottom,
                           float inset = 24);
platform::ui::Text* Label(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                          platform::Vector2 position, platform::Vector2 size, const std::string& text,
                          int fontSize, platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleLeft);
// A square touch button with a one- or two-letter label.
platform::ui::Button* Square(platform::GameObject* parent, const std::string& name, const std::string& label,
                             platform::Vector2 anchor, platform::Vector2 position, std::function<void()> onClick);
// A vertically scrolling list filling `parent`; returns the content its rows go under. With
// `columns` above 0 the rows are cells of `cell` in a grid instead.
platform::GameObject* ScrollList(platform::GameObject* parent, const std::string& name, int columns = 0,
                                 platform::Vector2 cell = {0, 0});

}  // namespace scenes::traffickit
