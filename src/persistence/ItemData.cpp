/*
 * Computes how an item's recipe, price and build time change with its level, and when a unit will
 * be finished. LevelUp drives the level path: it raises the level, sets the next unit count,
 * applies the bonus just reached and previews the following one. GetLevelBonus derives a bonus
 * from the current fields and ApplyBonus writes it back, both through FieldOf, so bonuses compound
 * and each level's bonus depends on those applied before it.
 */
#include "persistence/ItemData.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/clock/Clock.h"
#include "platform/util/Numbers.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

// Units a level needs, by category: base + mult x (level / 2). Unknown categories use the last entry.
constexpr std::array<int32_t, 9> kLevelBase = {8, 6, 5, 7, 7, 8, 6, 7, 5};
constexpr std::array<double, 9> kLevelMult = {5.0, 4.0, 5.0, 6.0, 10.0, 10.0, 8.0, 5.0, 5.0};

// The member a bonus of that attribute changes, for a const or a mutable item.
template <class Item>
auto& FieldOf(Item& item, LevelBonusAttribute attribute) {
    switch (attribute) {
        case LevelBonusAttribute::Mineral:
            return item.MineralAmount;
        case LevelBonusAttribute::Gas:
            return item.GasAmount;
        case LevelBonusAttribute::Organic:
            return item.OrganicAmount;
        case LevelBonusAttribute::Radioactive:
            return item.RadioactiveAmount;
        case LevelBonusAttribute::Coin:
            return item.PricePerUnit;
        case LevelBonusAttribute::Time:
            return item.BuildTimeInSeconds;
    }
    // Reached only by a value outside the enum, which is treated as Mineral.
    return item.MineralAmount;
}

// Clamps to the 32-bit range, so oversized results stop at the limit instead of wrapping around.
int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

ItemData ItemData::QueueCopy(const ItemData& source) {
    ItemData copy;
    copy.Category = source.Category;
    copy.Id = source.Id;
    copy.ItemName = source.ItemName;
    copy.ItemLevel = source.ItemLevel;
    copy.GasAmount = source.GasAmount;
    copy.MineralAmount = source.MineralAmount;
    copy.FabricationModuleLevelRequired = source.FabricationModuleLevelRequired;
    copy.DrydockLevelRequired = source.DrydockLevelRequired;
    copy.HydroponicsLevelRequired = source.HydroponicsLevelRequired;
    copy.IsRestricted = source.IsRestricted;
    copy.Description = source.Description;
    copy.ProgressCount = source.ProgressCount;
    copy.RequiredItemId = source.RequiredItemId;
    copy.RequiredItemLevel = source.RequiredItemLevel;
    copy.PricePerUnit = source.PricePerUnit;
    copy.Count = source.Count;
    copy.BuildTimeInSeconds = source.BuildTimeInSeconds;
    copy.IsCraftable = source.IsCraftable;
    // A RequiredItemId of -1 marks an item without a predecessor.
    copy.IsUnlocked = source.RequiredItemId == -1 ? true : source.IsUnlocked;
    // Stays after the assignments above, because the preview is worked out from the copy's own
    // price, build time and amounts.
    copy.bonus = copy.GetLevelBonus(copy.ItemLevel + 1);
    return copy;
}

int32_t ItemData::CalculateNextLevelCount() const {
    // Categories 0 to 7 have their own row; negative or larger ones share the last.
    size_t row = (Category >= 0 && Category < 8) ? static_cast<size_t>(Category) : kLevelBase.size() - 1;
    // Halving in floating point keeps the half of odd levels: category 1 at level 3 needs 6 + 4 x
    // 1.5 = 12 units, where integer halving would give 10.
    double extra = kLevelMult[row] * (static_cast<double>(ItemLevel) * 0.5);
    return Saturate(static_cast<int64_t>(kLevelBase[row]) + platform::Truncate(extra));
}

std::optional<LevelBonus> ItemData::GetLevelBonus(int32_t level) const {
    auto reduce = [](LevelBonusAttribute a) { return std::pair{LevelBonusTypes::Reduce, a}; };
    std::optional<std::pair<LevelBonusTypes, LevelBonusAttribute>> kind;
    switch (level) {
        case 2:
            kind = reduce(LevelBonusAttribute::Mineral);
            break;
        case 4:
        case 10:
        case 14:
        case 20:
            kind = std::pair{LevelBonusTypes::Increase, LevelBonusAttribute::Coin};
            break;
        case 6:
        case 18:
            kind = reduce(LevelBonusAttribute::Time);
            break;
        case 8:
            // An item without gas gets no bonus at level 8, while levels 12 and 16 fall back to
            // another material.
            if (GasAmount > 0) kind = reduce(LevelBonusAttribute::Gas);
            break;
        case 12:
            kind = reduce(OrganicAmount > 0 ? LevelBonusAttribute::Organic : LevelBonusAttribute::Mineral);
            break;
        case 16:
            if (RadioactiveAmount > 0)
                kind = reduce(LevelBonusAttribute::Radioactive);
            else if (OrganicAmount > 0)
                kind = reduce(LevelBonusAttribute::Organic);
            else if (GasAmount > 0)
                kind = reduce(LevelBonusAttribute::Gas);
            else
                kind = reduce(LevelBonusAttribute::Mineral);
            break;
        default:
            break;
    }
    if (!kind) return std::nullopt;
    // A fifth of the field, worked out in single precision as the catalog always has been.
    float fifth = 0.2f * static_cast<float>(FieldOf(*this, kind->second));
    // The amount is a magnitude and the type carries the direction. Each step uses the value left
    // by the last, so a price of 100 becomes 120, 144, 173 and 208 at levels 4, 10, 14 and 20.
    return LevelBonus{Saturate(platform::RoundHalfEven(fifth)), kind->first, kind->second};
}

// Changes the item on every call and keeps no record of levels already applied: level 2 applied
// twice takes 100 minerals to 80 and then 64.
void ItemData::ApplyBonus(int32_t itemLevel) {
    auto levelBonus = GetLevelBonus(itemLevel);
    if (!levelBonus) return;
    int32_t& field = FieldOf(*this, levelBonus->attribute);
    // Negation and addition run in 64 bits, so neither can overflow before Saturate clamps the
    // sum.
    int64_t delta =
        levelBonus->type == LevelBonusTypes::Increase ? levelBonus->amount : -int64_t{levelBonus->amount};
    field = Saturate(int64_t{field} + delta);
}

void ItemData::LevelUp() {
    ProgressCount = 0;
    // Comparing before adding means an oversized level becomes MaxLevel without being incremented.
    ItemLevel = ItemLevel >= MaxLevel - 1 ? MaxLevel : ItemLevel + 1;
    NextLevelCount = CalculateNextLevelCount();
    ApplyBonus(ItemLevel);
    // Previewed after ApplyBonus so that it reflects the changed fields; at level 20 it becomes
    // empty, as level 21 has no bonus.
    bonus = GetLevelBonus(ItemLevel + 1);
}

void ItemData::SetCompletedTime(float craftingSpeedPerk) {
    int32_t seconds = BuildTimeInSeconds;
    // A zero build time is filled from the second time field and stored, so later calls and
    // bonuses work from that value.
    if (seconds == 0) {
        seconds = BuldTimeInSeconds;
        BuildTimeInSeconds = seconds;
    }
    double total = seconds;
    // A perk of 25 turns 600 seconds into 450; zero or a negative perk leaves the full time.
    if (craftingSpeedPerk > 0)
        total = static_cast<double>(platform::RoundHalfEven((1.0 - craftingSpeedPerk / 100.0) * seconds));
    CompletedTime = platform::Clock::Now().AddSeconds(total);
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
