#pragma once

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "scenes/MainViewContext.h"

namespace scenes {

// The main overlay: its hub (MainUIManager), the resource bar along the top of the screen and the
// bar of panel buttons along the bottom.
void BuildMainOverlay(MainViewContext& ctx);

// A button on the overlay's bar that opens a panel; the bar shares its width among its buttons.
platform::ui::Button* AddNavButton(MainViewContext& ctx, const std::string& name, const std::string& label,
                                   std::function<void()> onClick);

}  // namespace scenes
