#pragma once

#include <vector>

#include "persistence/records/ResearchEnums.h"
#include "persistence/records/ResearchItem.h"

namespace com::Kelmora::Farholm::Scripts::Research {

// The twelve technologies as the game ships them, in ResearchTypes order: texts, tab, card position
// and duration. The save holds the player's progress on each; these are laid over it at every start.
std::vector<ResearchItem> BuiltInResearchItems();

}  // namespace com::Kelmora::Farholm::Scripts::Research
