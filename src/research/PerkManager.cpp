/*
 * Runs the perk cycle. Start builds the fixed perks and their first fire times, and Update turns
 * due ones into buttons and ticks the buttons present. A click leads through LoadPerkPurchase to
 * the purchase view, which ends in Purchased or HidePurchaser. The panel's children are the record
 * of which perks are present: Buttons reads them afresh on each call, and the other methods match
 * them by perk type, which AddPerk keeps unique in the panel.
 */
#include "research/PerkManager.h"

#include "platform/clock/Clock.h"
#include "research/PerkButtonManager.h"
#include "research/PerkPurchaser.h"
#include "station/Timer.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Perks {

namespace {

std::shared_ptr<Perk> BuiltIn(PerkType type, int seconds, float modifier) {
    auto perk = std::make_shared<Perk>();
    perk->perkType = type;
    perk->timeInSeconds = seconds;
    perk->modifier = modifier;
    return perk;
}

void ShowMainUI(bool show) {
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(show);
}

}  // namespace

void PerkManager::Awake() {
    if (!instance) instance = this;
}

// Only the registered instance clears the pointer, so a second manager going away leaves the first
// in place.
void PerkManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The gap is three effective durations: a common speed perk of 120 seconds fires again after 360,
// counted from the offer and not from the perk's end.
void PerkManager::ScheduleNext(Perk& perk) {
    perk.nextFireTime = Timer::SecondsFromNow(perk.EffectiveDuration() * 3);
}

void PerkManager::Start() {
    perks = {
        BuiltIn(PerkType::SpeedIncrease, 120, 5),
        BuiltIn(PerkType::DrillIncrease, 180, 3),
        BuiltIn(PerkType::HoldIncrease, 120, 4),
        BuiltIn(PerkType::CraftingSpeedIncrease, 150, 15),
    };
    for (const auto& perk : perks) ScheduleNext(*perk);
}

void PerkManager::Update() {
    const platform::DateTime now = platform::Clock::Now();
    for (const auto& perk : perks) {
        if (perk->nextFireTime >= now) continue;
        // An offer turned down because its type is still in the panel is dropped, not postponed,
        // as the next time is set either way.
        AddPerk(perk);
        ScheduleNext(*perk);
    }
    // Buttons returns a list of its own, so a button that removes itself in Tick does not disturb
    // this walk.
    for (PerkButtonManager* button : Buttons()) button->Tick();
}

std::vector<PerkButtonManager*> PerkManager::Buttons() const {
    std::vector<PerkButtonManager*> buttons;
    if (!perkPanel) return buttons;
    for (const auto& child : perkPanel->children()) {
        if (child->destroyed()) continue;
        if (auto* button = child->GetComponent<PerkButtonManager>(); button && !button->toDestroy)
            buttons.push_back(button);
    }
    return buttons;
}

float PerkManager::GetPerk(PerkType type) const {
    float sum = 0;
    for (const PerkButtonManager* button : Buttons())
        if (button->perk && button->perk->perkType == type) sum += button->perk->EffectiveModifier();
    return sum;
}

void PerkManager::AddPerk(const std::shared_ptr<Perk>& perk) {
    if (!perkPanel || !buttonTemplate) return;
    for (const PerkButtonManager* button : Buttons())
        if (button->perk && button->perk->perkType == perk->perkType) return;
    PerkButtonManager* button = platform::Instantiate(buttonTemplate, perkPanel.get());
    if (!button) return;
    // The timer must be set before InitPerk, which starts it on the offer's lifetime.
    button->timer = gameObject()->AddComponent<Timer>();
    button->InitPerk(perk);
}

void PerkManager::LoadPerkPurchase(const std::shared_ptr<Perk>& perk) {
    ShowMainUI(false);
    if (purchaserCanvas) purchaserCanvas->SetActive(true);
    if (perkPurchaser) perkPurchaser->InitPurchaser(perk);
    selectedPerk = perk;
}

void PerkManager::HidePurchaser() {
    ShowMainUI(true);
    if (purchaserCanvas) purchaserCanvas->SetActive(false);
    if (!selectedPerk) return;
    // This also reaches a perk that was just bought, whose timer PerkClick had paused.
    for (PerkButtonManager* button : Buttons())
        if (button->perk && button->perk->perkType == selectedPerk->perkType) button->ResumeTimer();
}

// The order matters: PurchasePerk gives the timer the perk's full run before HidePurchaser resumes
// it.
void PerkManager::Purchased(PerkType type) {
    for (PerkButtonManager* button : Buttons()) {
        if (button->perk && button->perk->perkType == type) {
            button->PurchasePerk();
            break;
        }
    }
    HidePurchaser();
}

void PerkManager::Describe(Fields& out) const {
    std::string shown;
    for (const PerkButtonManager* button : Buttons()) {
        if (!button->perk) continue;
        if (!shown.empty()) shown += ' ';
        shown += PerkTypeName(button->perk->perkType);
        shown += button->purchased() ? ":running" : ":offered";
    }
    out.emplace_back("perks", shown);
}

}  // namespace com::Kelmora::Farholm::Scripts::Perks
