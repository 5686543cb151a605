#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts {

namespace Ships {
class Ship;
}

// One entry of the trade list: a docked visitor's kind and the time left of its stay. Tapping it opens
// the trade panel for that visitor.
class TradeTransaction : public platform::Component {
public:
    platform::Ref<platform::ui::Text> timeRemaining;
    platform::Ref<Ships::Ship> ship;
    platform::Ref<platform::ui::Image> icon;

    // The entry's picture for a visitor kind; none for a kind that does not trade.
    static platform::Sprite IconFor(const Ships::Ship* ship);

    void Click();
    void Remove();

    // Entries made and not yet removed.
    static int OpenCount();
    // Counts the entry as open; the fleet does so for every entry it makes.
    static void Register(TradeTransaction* entry);

    void Start() override;
    void Update() override;
    void Describe(Fields& out) const override;

private:
    static inline std::vector<platform::Ref<TradeTransaction>> open_;
    void ShowIcon();
};

}  // namespace com::Kelmora::Farholm::Scripts
