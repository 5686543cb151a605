/*
 * Looks up the translation by the spaced-out name, without its leading blank.
 */
#include "fabrication/ItemNames.h"

#include <algorithm>

#include "persistence/Extensions.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

std::string ItemDisplayName(const ItemData& item) {
    const std::string spaced = Extensions::Expand(item.ItemName);
    // For an empty or all-blank name the search gives npos, on which substr would throw; min turns
    // it into the length.
    return Localizations::LocalizationSystem::GetLocalisedValue(spaced.substr(std::min(spaced.find_first_not_of(' '), spaced.size())));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
