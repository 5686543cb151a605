/*
 * Turns items, categories and level bonuses into icon paths and loads the sprites from them. Each
 * path function stands apart from its loader, so a path can be had without loading anything.
 */
#include "fabrication/ItemSprites.h"

#include <fmt/format.h>

#include <array>

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

// The position is the category number, so the order must not change; a new category goes at the
// end with the array size raised.
constexpr std::array<const char*, 8> kCategoryIcons{
    "Icons/AgricultureCategoryIcon", "Icons/CommercialCategoryIcon", "Icons/DomesticCategoryIcon",
    "Icons/IndustryCategoryIcon",    "Icons/MilitaryCategoryIcon",   "Icons/ResearchCategoryIcon",
    "Icons/SpaceCategoryIcon",       "Icons/VehiclesCategoryIcon"};

// The names become part of a resource path: Time leads to "Icons/TimeIcon". Renaming one here
// means renaming its icon.
const char* AttributeName(LevelBonusAttribute attribute) {
    switch (attribute) {
        case LevelBonusAttribute::Mineral:
            return "Mineral";
        case LevelBonusAttribute::Gas:
            return "Gas";
        case LevelBonusAttribute::Organic:
            return "Organic";
        case LevelBonusAttribute::Radioactive:
            return "Radioactive";
        case LevelBonusAttribute::Coin:
            return "Coin";
        case LevelBonusAttribute::Time:
            return "Time";
    }
    // Reached only by a value outside the listed ones, which then yields the path "Icons/Icon".
    return "";
}

}  // namespace

std::string ItemSpritePath(const ItemData& item) { return fmt::format("Icons/{0}Icon", item.ItemName); }

platform::Sprite GetSprite(const ItemData& item) {
    return platform::Resources::LoadSprite(ItemSpritePath(item));
}

std::optional<std::string> CategorySpritePath(int category) {
    // The range is checked before indexing, so -1 or 8 gives no path and GetCategorySprite loads
    // nothing.
    if (category < 0 || category >= static_cast<int>(kCategoryIcons.size())) return std::nullopt;
    return kCategoryIcons[category];
}

std::optional<platform::Sprite> GetCategorySprite(int category) {
    auto path = CategorySpritePath(category);
    if (!path) return std::nullopt;
    return platform::Resources::LoadSprite(*path);
}

std::string BonusSpritePath(const LevelBonus& bonus) {
    return fmt::format("Icons/{0}Icon", AttributeName(bonus.attribute));
}

platform::Sprite GetBonusSprite(const LevelBonus& bonus) {
    return platform::Resources::LoadSprite(BonusSpritePath(bonus));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
