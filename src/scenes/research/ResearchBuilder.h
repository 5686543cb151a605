#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The construction panel: the research service, its three selectors (modules, drones, technologies),
// the research cards in their tabs, and the module upgrade view moved in below the selectors. Runs after
// the module upgrade panel is built.
void BuildResearch(MainViewContext& ctx);

}  // namespace scenes
