/*
 * Shows a visitor's icon and remaining stay in the trade list and passes a tap on to TradeManager.
 * The entries are also tracked in one static list shared by the class: Register adds to it, Remove
 * takes out, and OpenCount counts the references that still point to an entry.
 */
#include "traffic/TradeTransaction.h"

#include <algorithm>

#include "persistence/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "traffic/TradeManager.h"

namespace com::Kelmora::Farholm::Scripts {

platform::Sprite TradeTransaction::IconFor(const Ships::Ship* s) {
    if (!s) return {};
    switch (s->shipType) {
        case Ships::ShipType::Freighter:
            return platform::Resources::LoadSprite("Icons/FreighterSellIcon");
        case Ships::ShipType::Resource:
            return platform::Resources::LoadSprite("Icons/CraftingIcon");
        case Ships::ShipType::Cruise:
            return platform::Resources::LoadSprite("Icons/PersonIcon");
        default:
            return {};
    }
}

void TradeTransaction::Register(TradeTransaction* entry) {
    // Drops references whose entry is gone. Duplicates are not looked for, so each entry must be
    // registered just once or it counts twice.
    std::erase_if(open_, [](const auto& e) { return !e; });
    open_.emplace_back(entry);
}

int TradeTransaction::OpenCount() {
    return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](const auto& e) { return bool(e); }));
}

void TradeTransaction::ShowIcon() {
    platform::ui::Image* image = icon.get();
    if (!image) return;
    image->sprite = IconFor(ship.get());
    // Without a sprite the whole image object is hidden, so no blank picture stays in the row.
    image->gameObject()->SetActive(bool(image->sprite));
}

void TradeTransaction::Start() { ShowIcon(); }

void TradeTransaction::Update() {
    platform::ui::Text* text = timeRemaining.get();
    const Ships::Ship* s = ship.get();
    // With no ship or no timer the text keeps its last value.
    if (text && s && s->timer) text->text = Extensions::FormatTimeRemaining(*s->timer);
}

void TradeTransaction::Click() {
    if (TradeManager* trade = TradeManager::instance; trade && ship) trade->Open(ship.get());
}

void TradeTransaction::Remove() {
    // Leaves the list before being destroyed, so OpenCount is right at once.
    std::erase_if(open_, [this](const auto& e) { return !e || e.get() == this; });
    platform::Destroy(gameObject());
}

void TradeTransaction::Describe(Fields& out) const {
    if (const Ships::Ship* s = ship.get()) out.emplace_back("shipId", std::to_string(s->shipId));
}

}  // namespace com::Kelmora::Farholm::Scripts
