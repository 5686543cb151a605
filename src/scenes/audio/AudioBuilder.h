#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The audio service with every named sound of the main view.
void BuildAudio(MainViewContext& ctx);

}  // namespace scenes
