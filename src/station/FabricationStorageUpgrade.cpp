#include "station/FabricationStorageUpgrade.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The panel works from level 0 here, whatever the record holds; the level text follows the record.
void FabricationStorageUpgrade::StartKind() { level = 0; }

}  // namespace com::Kelmora::Farholm::Scripts::UIs
