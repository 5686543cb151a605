#pragma once

#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts::UIs {
class MapUIManager;
}

namespace scenes {

// The map panel under `canvas`, inactive, filling the screen so the map's centre is the screen's:
// the icons' collections, the title with the close button and the zoom along the top, the six kind
// toggles along the bottom. Its sources (the station's drones, the visitors' icons) are wired by
// BuildMap.
com::Kelmora::Farholm::Scripts::UIs::MapUIManager* MakeMapPanel(platform::GameObject* canvas);

// The map panel in the main view, opened by its button on the overlay's bar; the fleet makes the
// visitors' icons on it. Needs the fleet and the overlay to be built first.
void BuildMap(MainViewContext& ctx);

}  // namespace scenes
