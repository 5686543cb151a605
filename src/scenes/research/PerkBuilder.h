#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The perk service, the column of offered and running perks down the overlay's right edge, and the
// purchase view an offer opens.
void BuildPerks(MainViewContext& ctx);

}  // namespace scenes
