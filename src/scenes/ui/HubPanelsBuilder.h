#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The hub's own panels, each with its button on the overlay's bar: the pause menu, the station panel,
// and the error dialog over everything else.
void BuildPauseMenu(MainViewContext& ctx);
void BuildStationPanel(MainViewContext& ctx);
void BuildErrorDialog(MainViewContext& ctx);

}  // namespace scenes
