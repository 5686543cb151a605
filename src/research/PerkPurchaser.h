#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "research/Perk.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace com::Kelmora::Farholm::Scripts::Perks {

// The purchase view of an offered perk: what it does, for how long, and its price in crystals.
class PerkPurchaser : public platform::Component {
public:
    std::shared_ptr<Perk> perk;
    platform::Ref<platform::ui::Text> titleText, descriptionText, typeText, modifierText, durationText;
    platform::Ref<platform::ui::Image> bannerImage;
    platform::Ref<platform::ui::Button> crystalButton;
    platform::Ref<platform::ui::Text> crystalButtonText;
    int crystalCost = 10;

    void InitPurchaser(const std::shared_ptr<Perk>& shown);
    // Too few crystals leave the view open and change nothing.
    void PurchaseWithCrystals();
};

}  // namespace com::Kelmora::Farholm::Scripts::Perks
