#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The main overlay: its hub (MainUIManager) and the resource bar along the top of the screen.
void BuildMainOverlay(MainViewContext& ctx);

}  // namespace scenes
