#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The first-time overlays, laid over the panels the builders before it made (so it is built last),
// and Carl's spoken introduction at the first start of the station.
void BuildTutorials(MainViewContext& ctx);

}  // namespace scenes
