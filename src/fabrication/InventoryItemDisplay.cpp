/*
 * Steps the chosen quantity by one per click and derives the cost from it, so both change together
 * in ShowSelection. The available count is instead rewritten every frame, which picks up changes
 * made to it from outside.
 */
#include "fabrication/InventoryItemDisplay.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

void InventoryItemDisplay::LessClick() {
    selected = std::max(selected - 1, 0);
    ShowSelection();
}

void InventoryItemDisplay::MoreClick() {
    // The outer max matters for a negative count: with count -2 the min gives -2, and the
    // selection still ends at 0.
    selected = std::max(std::min(selected + 1, count), 0);
    ShowSelection();
}

void InventoryItemDisplay::ShowSelection() {
    cost = pricePerUnit * static_cast<float>(selected);
    if (auto* text = selectedText.get()) text->text = std::to_string(selected);
    // Formatted for the player's number culture, unlike the cost in Describe.
    if (auto* text = costText.get()) text->text = platform::FormatGeneral(cost, Localizations::LocalizationSystem::NumberCulture());
}

void InventoryItemDisplay::Destroy() { platform::Destroy(gameObject()); }

void InventoryItemDisplay::Update() {
    if (auto* text = countText.get()) text->text = std::to_string(count);
}

void InventoryItemDisplay::Describe(Fields& out) const {
    out.emplace_back("index", std::to_string(index));
    out.emplace_back("count", std::to_string(count));
    out.emplace_back("selected", std::to_string(selected));
    out.emplace_back("cost", platform::FormatGeneral(cost));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
