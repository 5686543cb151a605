#pragma once

#include <string>

#include "persistence/ItemData.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

// The name a player reads for a catalog item: its joined-up name spaced out ("Steel Beam"), in the
// player's language. The catalog and the save files keep the English name; only what is shown changes.
// The blank that spacing out puts in front is dropped: a wrapped name would start with an empty line.
std::string ItemDisplayName(const ItemData& item);

}  // namespace com::Kelmora::Farholm::Scripts::Plans
