#pragma once

#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts::Plans {
class FabricationManager;
}

namespace scenes {

// The build panel over the overlay (header with blueprints and goldprints, category filters, the item
// cards) and the crafting queue along the overlay's left edge.
void BuildFabricationPanel(MainViewContext& ctx, com::Kelmora::Farholm::Scripts::Plans::FabricationManager* fabrication);

}  // namespace scenes
