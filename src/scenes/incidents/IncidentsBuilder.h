#pragma once

#include "scenes/MainViewContext.h"

namespace scenes {

// The alert service with its banner on the overlay, the meteor storm with its falling rocks above
// the station, and the solar flare with the light it throws on the station.
void BuildIncidents(MainViewContext& ctx);

}  // namespace scenes
