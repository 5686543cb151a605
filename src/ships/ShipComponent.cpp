/*
 * Keeps an upgrade tile in step with its component record and its selection. InitComponent copies
 * the record and places the tile. One SetSelected hands the tile to the ShipUpgrade page above it,
 * and the bool overload tints it. Update rewrites the level label when the level or its translated
 * wording changes.
 */
#include "ships/ShipComponent.h"

#include <fmt/format.h>

#include "persistence/records/ShipData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ships/ShipUpgrade.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

void ShipComponent::InitComponent(const ShipComponentData& record) {
    title = record.title.value_or("");
    componentType = record.componentType;
    level = record.level;
    description = record.description.value_or("");
    isLocked = record.isLocked;
    shipType = record.shipType;
    boxLocation = record.boxLocation.value_or(std::vector<float>{});
    if (platform::ui::Text* text = titleText.get()) text->text = Localizations::LocalizationSystem::GetLocalisedValue(title);
    // Missing coordinates count as 0, so a boxLocation of {120} puts the tile at (120, 0).
    const float x = boxLocation.size() > 0 ? boxLocation[0] : 0;
    const float y = boxLocation.size() > 1 ? boxLocation[1] : 0;
    platform::ui::RectTransform::Of(gameObject())->anchoredPosition = {x, y};
}

void ShipComponent::SetSelected() {
    // The search starts at the parent and takes the nearest page; without one the call does
    // nothing.
    for (platform::GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        if (auto* page = o->GetComponent<ShipUpgrade>()) {
            page->SetSelectedComponent(this);
            return;
        }
    }
}

void ShipComponent::SetSelected(bool selected) {
    isSelected = selected;
    const platform::ui::Color tint = selected ? platform::ui::Color::white() : platform::ui::Color::grey();
    // The tile keeps its own colour and is dimmed by the tint, so its white texts always read on it.
    if (platform::ui::Image* image = background.get()) {
        // Captured before the first tint and then reused. Tinting the current colour instead would
        // darken it again on a repeat: 0.5 applied twice leaves 0.25.
        if (!backgroundColor_) backgroundColor_ = image->color;
        image->color = *backgroundColor_ * tint;
    }
    if (platform::ui::Text* text = titleText.get()) text->color = tint;
    if (platform::ui::Text* text = levelText.get()) text->color = tint;
}

void ShipComponent::Update() {
    if (platform::ui::Text* text = levelText.get()) {
        std::string shown = Localizations::LocalizationSystem::Format("Level {0}", std::to_string(level));
        if (text->text != shown) text->text = std::move(shown);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
