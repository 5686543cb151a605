#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "persistence/JsonRecord.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

enum class LevelBonusTypes : int32_t { Reduce = 0, Increase = 1 };

// Which item field a level bonus changes: the four recipe amounts, the price (Coin) or the build time.
enum class LevelBonusAttribute : int32_t {
    Mineral = 0,
    Gas = 1,
    Organic = 2,
    Radioactive = 3,
    Coin = 4,
    Time = 5
};

struct LevelBonus {
    int32_t amount = 0;
    LevelBonusTypes type = LevelBonusTypes::Reduce;
    LevelBonusAttribute attribute = LevelBonusAttribute::Mineral;
};

struct ItemLevelPerk {
    int32_t Level = 0;
    int32_t TypeId = 0;
    int32_t DetailId = 0;
    float Delta = 0;
};

constexpr auto JsonKeys(const ItemLevelPerk*) {
    return std::tuple{JsonKey{"Level", &ItemLevelPerk::Level}, JsonKey{"TypeId", &ItemLevelPerk::TypeId},
                      JsonKey{"DetailId", &ItemLevelPerk::DetailId}, JsonKey{"Delta", &ItemLevelPerk::Delta}};
}

// One catalog item: a recipe, a price and a level that rises as units of it reach storage.
class ItemData {
public:
    static constexpr int32_t MaxLevel = 20;

    std::string ItemName;
    std::string Description;
    int32_t Category = 0;
    int32_t Id = 0;
    int32_t ItemLevel = 0;
    int32_t MineralAmount = 0;
    int32_t GasAmount = 0;
    int32_t OrganicAmount = 0;
    int32_t RadioactiveAmount = 0;
    int32_t BlueprintCount = 0;
    int32_t SpecialtyItemId = 0;
    int32_t SpecialtyItemCount = 0;
    int32_t FabricationModuleLevelRequired = 0;
    int32_t DrydockLevelRequired = 0;
    int32_t HydroponicsLevelRequired = 0;
    int32_t ProgressCount = 0;
    int32_t RequiredItemId = 0;
    int32_t RequiredItemLevel = 0;
    int32_t NextLevelCount = 0;
    int32_t BuildTimeInSeconds = 0;
    int32_t BuldTimeInSeconds = 0;
    int32_t PricePerUnit = 0;
    int32_t Count = 0;
    bool IsRestricted = false;
    bool IsFabricating = false;
    bool IsUnlocked = false;
    bool IsDisplayed = false;
    bool IsCraftable = false;
    std::vector<ItemLevelPerk> Perks;
    // Neither of these is part of the JSON form.
    platform::DateTime CompletedTime;
    std::optional<LevelBonus> bonus;

    // The copy a crafting queue entry works on: the recipe, levels and price, and an unlock flag that is
    // always set for an item without a predecessor.
    static ItemData QueueCopy(const ItemData& source);

    int32_t CalculateNextLevelCount() const;
    // The bonus that reaching `level` brings, worked out from the item's current values.
    std::optional<LevelBonus> GetLevelBonus(int32_t level) const;
    void ApplyBonus(int32_t itemLevel);
    void LevelUp();
    // Completion of one unit started now; `craftingSpeedPerk` is the summed crafting-speed perk, a
    // percentage.
    void SetCompletedTime(float craftingSpeedPerk);
};

constexpr auto JsonKeys(const ItemData*) {
    return std::tuple{JsonKey{"ItemName", &ItemData::ItemName},
                      JsonKey{"Description", &ItemData::Description},
                      JsonKey{"Category", &ItemData::Category},
                      JsonKey{"Id", &ItemData::Id},
                      JsonKey{"ItemLevel", &ItemData::ItemLevel},
                      JsonKey{"MineralAmount", &ItemData::MineralAmount},
                      JsonKey{"GasAmount", &ItemData::GasAmount},
                      JsonKey{"OrganicAmount", &ItemData::OrganicAmount},
                      JsonKey{"RadioactiveAmount", &ItemData::RadioactiveAmount},
                      JsonKey{"BlueprintCount", &ItemData::BlueprintCount},
                      JsonKey{"SpecialtyItemId", &ItemData::SpecialtyItemId},
                      JsonKey{"SpecialtyItemCount", &ItemData::SpecialtyItemCount},
                      JsonKey{"FabricationModuleLevelRequired", &ItemData::FabricationModuleLevelRequired},
                      JsonKey{"DrydockLevelRequired", &ItemData::DrydockLevelRequired},
                      JsonKey{"HydroponicsLevelRequired", &ItemData::HydroponicsLevelRequired},
                      JsonKey{"ProgressCount", &ItemData::ProgressCount},
                      JsonKey{"RequiredItemId", &ItemData::RequiredItemId},
                      JsonKey{"RequiredItemLevel", &ItemData::RequiredItemLevel},
                      JsonKey{"NextLevelCount", &ItemData::NextLevelCount},
                      JsonKey{"BuildTimeInSeconds", &ItemData::BuildTimeInSeconds},
                      JsonKey{"BuldTimeInSeconds", &ItemData::BuldTimeInSeconds},
                      JsonKey{"PricePerUnit", &ItemData::PricePerUnit},
                      JsonKey{"Count", &ItemData::Count},
                      JsonKey{"IsRestricted", &ItemData::IsRestricted},
                      JsonKey{"IsFabricating", &ItemData::IsFabricating},
                      JsonKey{"IsUnlocked", &ItemData::IsUnlocked},
                      JsonKey{"IsDisplayed", &ItemData::IsDisplayed},
                      JsonKey{"IsCraftable", &ItemData::IsCraftable},
                      JsonKey{"Perks", &ItemData::Perks}};
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
