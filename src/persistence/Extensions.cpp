/*
 * Merges a built-in catalog item into a saved list and turns identifiers, numbers and times into
 * display text. The methods are static and keep no state between calls. Number formatting goes
 * through NumberDisplayer, while the countdown takes its units from the localisation table and the
 * current time from the clock unless the caller passes one.
 */
#include "persistence/Extensions.h"

#include <string>

#include "persistence/NumberDisplayer.h"
#include "platform/clock/Clock.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts {

void Extensions::AddItem(std::vector<Plans::ItemData>& list, const Plans::ItemData& item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Plans::ItemData& i) { return i.Id == item.Id; });
    if (it == list.end()) {
        list.push_back(item);
        return;
    }
    // ItemLevel, Count, ProgressCount and the unlock flag are not assigned below, so the player's
    // progress survives the merge.
    Plans::ItemData& saved = *it;
    saved.ItemName = item.ItemName;
    saved.Description = item.Description;
    saved.Category = item.Category;
    saved.BlueprintCount = item.BlueprintCount;
    saved.BuildTimeInSeconds = item.BuildTimeInSeconds;
    saved.DrydockLevelRequired = item.DrydockLevelRequired;
    saved.FabricationModuleLevelRequired = item.FabricationModuleLevelRequired;
    saved.GasAmount = item.GasAmount;
    saved.IsRestricted = item.IsRestricted;
    saved.MineralAmount = item.MineralAmount;
    saved.OrganicAmount = item.OrganicAmount;
    saved.PricePerUnit = item.PricePerUnit;
    saved.RadioactiveAmount = item.RadioactiveAmount;
    saved.RequiredItemId = item.RequiredItemId;
    saved.RequiredItemLevel = item.RequiredItemLevel;
    saved.SpecialtyItemCount = item.SpecialtyItemCount;
    saved.SpecialtyItemId = item.SpecialtyItemId;
    // No level beyond the last one carries a bonus, so a corrupt level cannot make this loop run long.
    int32_t top = std::min(saved.ItemLevel, Plans::ItemData::MaxLevel);
    // The assignments above must come first: they put back the plain recipe and price, so bonuses
    // from an earlier merge do not pile up. Each bonus is worked out from the current values,
    // hence the rising order. Level 3 applies 0, 1, 2 and 3; a negative level applies none.
    for (int32_t level = 0; level <= top; ++level) saved.ApplyBonus(level);
}

std::string Extensions::Expand(const std::string& text) {
    if (text.find(' ') != std::string::npos) return text;
    std::string result;
    result.reserve(text.size() + 8);
    for (char c : text) {
        // Every ASCII capital gets its own blank, so "HQRoom" becomes " H Q Room".
        if (c >= 'A' && c <= 'Z') result += ' ';
        result += c;
    }
    return result;
}

std::string Extensions::FormatNumber(double value) { return NumberDisplayer{value}.Display(); }

std::string Extensions::FormatNumber(float value) { return NumberDisplayer{value}.Display(); }

std::string Extensions::FormatTimeRemaining(platform::DateTime t) {
    return FormatTimeRemaining(t, platform::Clock::Now());
}

std::string Extensions::FormatTimeRemaining(platform::DateTime t, platform::DateTime now) {
    const platform::TimeSpan span = t - now;
    // "{0}h", "{0}m" and "{0}s" are keys of the localisation table: each language writes its own units.
    using Localizations::LocalizationSystem;
    std::string text;
    if (span.Hours() > 0) text += LocalizationSystem::Format("{0}h", std::to_string(span.Hours())) + " ";
    if (span.Minutes() > 0) {
        text += LocalizationSystem::Format("{0}m", std::to_string(span.Minutes())) + " ";
        // Seconds are dropped once hours and minutes are both shown: 2 h 5 min 9 s gives "2h 5m "
        // with its trailing blank, while 2 h 0 min 7 s skips this block and gives "2h 7s".
        if (span.Hours() > 0) return text;
    }
    text += LocalizationSystem::Format("{0}s", std::to_string(span.Seconds()));
    return text;
}

}  // namespace com::Kelmora::Farholm::Scripts
