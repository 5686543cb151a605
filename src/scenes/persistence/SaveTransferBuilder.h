#pragma once

#include "platform/core/GameObject.h"

namespace scenes {

// The pause menu's Export and Import buttons, side by side in `column`, `top` below its top, and the
// dialog that asks where (over the whole `menu`).
void BuildSaveTransfer(platform::GameObject* menu, platform::GameObject* column, float top);

}  // namespace scenes
