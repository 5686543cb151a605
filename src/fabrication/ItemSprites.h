#pragma once

#include <optional>
#include <string>

#include "persistence/ItemData.h"
#include "platform/io/Resources.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

// "Icons/{0}Icon" with the item's name.
std::string ItemSpritePath(const ItemData& item);
platform::Sprite GetSprite(const ItemData& item);

// The category's icon ("Icons/AgricultureCategoryIcon" for 0 ... "Icons/VehiclesCategoryIcon" for 7);
// none for a category outside 0 to 7.
std::optional<std::string> CategorySpritePath(int category);
std::optional<platform::Sprite> GetCategorySprite(int category);

// "Icons/{0}Icon" with the name of the field the bonus changes.
std::string BonusSpritePath(const LevelBonus& bonus);
platform::Sprite GetBonusSprite(const LevelBonus& bonus);

}  // namespace com::Kelmora::Farholm::Scripts::Plans
