/*
 * Fills the purchase view from an offered perk and takes the payment for it. InitPurchaser has to
 * run first: it stores the perk and works out crystalCost, and PurchaseWithCrystals relies on
 * both. Once paid, the purchase is handed to PerkManager, which is told only the perk's type.
 */
#include "research/PerkPurchaser.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "research/PerkManager.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

namespace {

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    if (text) text->text = Localizations::LocalizationSystem::GetLocalisedPadded(value);
}

}  // namespace

void PerkPurchaser::InitPurchaser(const std::shared_ptr<Perk>& shown) {
    perk = shown;
    gameObject()->SetActive(true);
    // With a null perk the view still opens, its texts and price stay as they were, and
    // PurchaseWithCrystals returns early.
    if (!perk) return;
    const std::string type = Localizations::LocalizationSystem::GetLocalisedPadded(Extensions::Expand(PerkTypeName(perk->perkType)));
    SetText(titleText, fmt::format("{0} ({1})", type, Localizations::LocalizationSystem::GetLocalisedValue(PerkQualityName(perk->perkQuality))));
    SetText(descriptionText, Localizations::LocalizationSystem::GetLocalisedValue(perk->description));
    SetText(typeText, type);
    SetText(modifierText, platform::FormatGeneral(perk->EffectiveModifier(), Localizations::LocalizationSystem::NumberCulture()));
    SetText(durationText, Localizations::LocalizationSystem::Format("{0} seconds", platform::FormatGeneral(perk->EffectiveDuration(), Localizations::LocalizationSystem::NumberCulture())));
    if (bannerImage)
        bannerImage->sprite =
            platform::Resources::LoadSprite(fmt::format("Icons/{0}Banner", PerkTypeName(perk->perkType)));
    // Ten crystals per step of QualityFactor(), so price, strength and duration grow together:
    // quality value 2 costs 2 * 10 + 10 = 30 and gives three times the modifier and time.
    crystalCost = static_cast<int>(perk->perkQuality) * 10 + 10;
    SetText(crystalButtonText, Localizations::LocalizationSystem::Format("{0} Crystals", std::to_string(crystalCost)));
}

void PerkPurchaser::PurchaseWithCrystals() {
    SpaceStation* station = SpaceStation::instance;
    // A balance equal to the cost is enough; the subtraction below then leaves 0.
    if (!perk || !station || station->Crystal() < crystalCost) return;
    station->SetCrystal(station->Crystal() - crystalCost);
    station->dataChanged = true;
    if (PerkManager* manager = PerkManager::instance) manager->Purchased(perk->perkType);
}

}  // namespace com::Kelmora::Farholm::Scripts::Perks
