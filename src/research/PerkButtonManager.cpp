/*
 * Carries one perk button from offer to removal on a single timer. InitPerk starts the timer on
 * the offer's lifetime and PerkClick pauses it while the purchase view is open. A purchase
 * restarts it with the perk's own duration through PurchasePerk, and ResumeTimer lets it run on
 * once the view closes. Tick, called from PerkManager::Update, ends both phases the same way,
 * through Remove. The Perk object is shared with the manager's schedule, so a change made here is
 * seen there.
 */
#include "research/PerkButtonManager.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "research/PerkManager.h"
#include "station/Timer.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

namespace ui = platform::ui;

namespace {
constexpr ui::Color kDim{0.3f, 0.3f, 0.3f, 1};
}

ui::Color PerkButtonManager::GetBackgroundColor(PerkQuality quality) {
    switch (quality) {
        case PerkQuality::Uncommon:
            return {0.12f, 1, 0, 0.8f};
        case PerkQuality::Rare:
            return {0, 0.54f, 0.87f, 0.8f};
        case PerkQuality::Epic:
            return {0.72f, 0.53f, 0.93f, 0.89f};
        case PerkQuality::Legendary:
            return {0.95f, 0.72f, 0.36f, 0.8f};
        default:
            return ui::Color::white();
    }
}

void PerkButtonManager::SetDefaultImageColor() {
    if (perkImage) perkImage->color = kDim;
}

// Only drill and speed perks have a running colour of their own; the other types stay dim when
// bought.
void PerkButtonManager::SetActivePerkImageColor(PerkType type) {
    if (!perkImage) return;
    switch (type) {
        case PerkType::DrillIncrease:
            perkImage->color = {0.624f, 0.404f, 0.169f, 0.8f};
            break;
        case PerkType::SpeedIncrease:
            perkImage->color = {0.905f, 0.925f, 0.466f, 0.8f};
            break;
        default:
            SetDefaultImageColor();
            break;
    }
}

void PerkButtonManager::InitPerk(std::shared_ptr<Perk> offered) {
    perk = std::move(offered);
    // Every offer comes as a common perk; the other qualities are there for perks given in other ways.
    perk->perkQuality = PerkQuality::Common;
    if (timer) timer->InitTimer(lifetimeInSeconds);
    if (background) background->color = GetBackgroundColor(perk->perkQuality);
    if (perkImage)
        perkImage->sprite = platform::Resources::LoadSprite(fmt::format("Icons/{0}Icon", PerkTypeName(perk->perkType)));
    SetDefaultImageColor();
    if (timerText) timerText->text = "";
}

void PerkButtonManager::PerkClick() {
    if (purchased_ || !perk) return;
    if (PerkManager* manager = PerkManager::instance) manager->LoadPerkPurchase(perk);
    if (timer) timer->Pause();
}

void PerkButtonManager::PurchasePerk() {
    if (!perk) return;
    purchased_ = true;
    // Replaces what was left of the offer: a common speed perk now has its 120 seconds, however
    // little remained of the 40.
    if (timer) timer->InitTimer(perk->EffectiveDuration());
    if (perkButton) perkButton->interactable = false;
    SetActivePerkImageColor(perk->perkType);
}

void PerkButtonManager::ResumeTimer() {
    if (timer) timer->Resume();
}

void PerkButtonManager::Remove() {
    // Set before Destroy, so that PerkManager::Buttons leaves this button out from here on.
    toDestroy = true;
    platform::Destroy(gameObject());
}

void PerkButtonManager::Tick() {
    if (gameObject()->destroyed()) return;
    // A missing timer counts as run out; otherwise the button would have nothing to end it.
    if (toDestroy || !timer || timer->IsComplete()) {
        Remove();
        return;
    }
    if (purchased_ && timerText) {
        const std::string left = Extensions::FormatTimeRemaining(timer->CompletionTime);
        if (timerText->text != left) timerText->text = left;
    }
}

void PerkButtonManager::OnDestroy() {
    // The timer is a component of the manager's object, so it would outlive the button if it were
    // not destroyed here.
    if (timer) platform::Destroy(timer.get());
}

void PerkButtonManager::Describe(Fields& out) const {
    if (!perk) return;
    out.emplace_back("perk", PerkTypeName(perk->perkType));
    out.emplace_back("state", purchased_ ? "running" : "offered");
}

}  // namespace com::Kelmora::Farholm::Scripts::Perks
