#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The sky round the station: the main camera with its touch control, the system's star and its light.
void BuildEnvironment(MainViewContext& ctx);

}  // namespace scenes
