#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The catalog holder, the storage service and the storage view.
void BuildFabrication(MainViewContext& ctx);

}  // namespace scenes
