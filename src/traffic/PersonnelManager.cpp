/*
 * Turns the player's split of the habitation module into beds, money, consumption and guest mood,
 * and keeps the panel's texts, buttons and guest cards in step. With a habitation module present,
 * Update reads the bonuses first; DisplayGuests then counts down a timer and, when it runs out,
 * has SetMods work out the results from shares, bonuses and module level. The four service steps
 * add into totals that SetMods clears beforehand, and the mood step comes last because it applies
 * their sum. The add and subtract methods move shares in steps of 5, which keeps their total at
 * 100.
 */
#include "traffic/PersonnelManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "traffic/GuestPanel.h"
#include "traffic/PersonFactory.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Personnel {

namespace {

void Show(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    if (auto* t = text.get()) t->text = Localizations::LocalizationSystem::GetLocalisedPadded(value);
}

void Enable(const platform::Ref<platform::ui::Button>& button, bool on) {
    if (auto* b = button.get()) b->interactable = on;
}

// The first habitation module in the station's list, or null without a station, a list or such a
// module. The pointer leads into the station's record, so callers use it at once and do not keep
// it.
const StationModuleData* Habitation() {
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->stationModules) return nullptr;
    for (const StationModuleData& m : *station->stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::Habitation)) return &m;
    return nullptr;
}

bool HasOrganics() { return SpaceStation::instance && SpaceStation::instance->Organic() > 0; }

// The station's level for this attribute as a whole number of percentage points; 0 without a
// station. Fraction later adds it to the share.
int Bonus(StationAttribyteTypes type) {
    const SpaceStation* station = SpaceStation::instance;
    return station ? platform::RoundToInt(station->GetStationAttributeLevel(type)) : 0;
}

// Takes 5 points from the first of `from` that has any, else from `last`.
void Take(std::initializer_list<int*> from, int* last) {
    // The order of `from` decides which service gives way first. When shares total 100 and the
    // growing one was below 100 before its step, one of the other three still has points, so
    // `last` is reached only when it has some itself.
    for (int* share : from)
        if (*share > 0) {
            *share -= 5;
            return;
        }
    *last -= 5;
}

}  // namespace

void PersonnelManager::Awake() {
    if (!instance) instance = this;
}

void PersonnelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PersonnelManager::Start() {
    // Guests from an edited or damaged save are made fit to show and settle before anything reads them.
    SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->guests) return;
    bool changed = false;
    // `|=` evaluates its right side even when `changed` is already true, so a repaired guest does
    // not stop the later ones from being repaired.
    for (Guest& guest : *station->guests) changed |= PersonFactory::Repair(guest);
    if (changed && SpaceStation::instance) SpaceStation::instance->dataChanged = true;
}

void PersonnelManager::Update() {
    // The overlay offers the panel only while someone is staying.
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance; hub && hub->personnelButton) {
        platform::GameObject* button = hub->personnelButton->gameObject();
        // SetActive is called only when the button's state has to change, not every frame.
        if (button->activeSelf() != (StationGuests() > 0)) button->SetActive(StationGuests() > 0);
    }
    // Comes before DisplayGuests, so that a refresh in this frame works with the bonuses just
    // read.
    if (Habitation()) DisplayHabitationPercentages();
    DisplayGuests();
    const bool shown = personnelPanel && personnelPanel->activeInHierarchy();
    // An opened panel shows the guests at once rather than at the next refresh.
    if (shown && !cardsShown_) ShowGuestCards();
    // Forgetting the cards while the panel is hidden makes the next opening build them afresh. If
    // DisplayGuests has already built them in this frame, cardsShown_ is set and they are not
    // built twice.
    if (!shown) cardsShown_ = false;
}

void PersonnelManager::Describe(Fields& out) const {
    out.emplace_back("shares", fmt::format("{}/{}/{}/{}", hotelPct, restaurantPct, commercePct,
                                           entertainmentPct));
    out.emplace_back("beds", std::to_string(bedsAvailability));
    out.emplace_back("moneyPaid", std::to_string(moneyPaid));
    out.emplace_back("guests", std::to_string(StationGuests()));
}

int PersonnelManager::StationGuests() const {
    const SpaceStationData* station = SpaceStation::StationData();
    return station && station->guests ? static_cast<int>(station->guests->size()) : 0;
}

// --- Shares ------------------------------------------------------------------------------------------

void PersonnelManager::ShowFigure(size_t slot, const platform::Ref<platform::ui::Text>& text, int figure,
                                  const char* pattern) {
    // The pattern is an argument known only at run time, so fmt::runtime is needed to pass it to
    // fmt::format. It must hold exactly one placeholder that takes an int.
    if (shown_[slot].Changes(figure)) Show(text, fmt::format(fmt::runtime(pattern), figure));
}

void PersonnelManager::DisplayPercentages() {
    ShowFigure(0, hotelText, hotelPct, "{}%");
    ShowFigure(1, restaurantText, restaurantPct, "{}%");
    ShowFigure(2, commerceText, commercePct, "{}%");
    ShowFigure(3, entertainmentText, entertainmentPct, "{}%");
}

void PersonnelManager::DisplayHabitationPercentages() {
    DisplayPercentages();
    hotelBonus = Bonus(StationAttribyteTypes::Hotels);
    restaurantBonus = Bonus(StationAttribyteTypes::Restaurants);
    commerceBonus = Bonus(StationAttribyteTypes::Commerce);
    entertainmentBonus = Bonus(StationAttribyteTypes::Entertainment);
    ShowFigure(4, hotelBonusText, hotelBonus, "+{}");
    ShowFigure(5, restaurantBonusText, restaurantBonus, "+{}");
    ShowFigure(6, commerceBonusText, commerceBonus, "+{}");
    ShowFigure(7, entertainmentBonusText, entertainmentBonus, "+{}");
    // These limits keep the shares within 0 to 100: the add and subtract methods change their own
    // share without testing it, and rely on a disabled button not being clicked.
    Enable(subtractHotel, hotelPct > 0);
    Enable(subtractRestaurant, restaurantPct > 0);
    Enable(subtractCommerce, commercePct > 0);
    Enable(subtractEntertainment, entertainmentPct > 0);
    Enable(addHotel, hotelPct < 100);
    Enable(addRestaurant, restaurantPct < 100);
    Enable(addCommerce, commercePct < 100);
    Enable(addEntertainment, entertainmentPct < 100);
}

// From 25 each, one call gives hotels 30 and entertainment 20. Once entertainment is at 0 commerce
// pays, and restaurants pay only when both are at 0.
void PersonnelManager::AddHotelPct() {
    hotelPct += 5;
    Take({&entertainmentPct, &commercePct}, &restaurantPct);
}
void PersonnelManager::AddRestaurantPct() {
    restaurantPct += 5;
    Take({&hotelPct, &entertainmentPct}, &commercePct);
}
void PersonnelManager::AddCommercePct() {
    commercePct += 5;
    Take({&restaurantPct, &hotelPct}, &entertainmentPct);
}
void PersonnelManager::AddEntertainmentPct() {
    entertainmentPct += 5;
    Take({&hotelPct, &restaurantPct}, &commercePct);
}

// The freed points go to the next service in the circle hotel, restaurant, commerce, entertainment
// and back to hotel. With a total of 100 and a hotel share of at least 5, restaurants hold at most
// 95 and can take the step.
void PersonnelManager::SubtractHotelPct() {
    hotelPct -= 5;
    if (restaurantPct < 100) restaurantPct += 5;
}
void PersonnelManager::SubtractRestaurantPct() {
    restaurantPct -= 5;
    if (commercePct < 100) commercePct += 5;
}
void PersonnelManager::SubtractCommercePct() {
    commercePct -= 5;
    if (entertainmentPct < 100) entertainmentPct += 5;
}
void PersonnelManager::SubtractEntertainmentPct() {
    entertainmentPct -= 5;
    if (hotelPct < 100) hotelPct += 5;
}

// --- Results -----------------------------------------------------------------------------------------

namespace {
// Units for one service: the amount per level at a full share, times the fraction, times the
// level. At 50 per level, a fraction of 0.35 and level 4, that is 70.
int Term(float perLevel, float f, int level) {
    return platform::RoundToInt(static_cast<double>(perLevel * f) * level);
}
// Shares and bonuses come from saved levels, so their sum is taken wide.
float Fraction(int share, int bonus) {
    // A share of 25 with a bonus of 10 gives 0.35. The bonus comes on top of the share, so the
    // result may exceed 1.
    return static_cast<float>((static_cast<double>(share) + static_cast<double>(bonus)) / 100.0);
}
// The results add several terms that may each stand at the int's limit.
void Add(int& total, int term) {
    // The sum is formed in 64 bits and then held to the int's range: 2147483000 plus 1000 gives
    // 2147483647 instead of overflowing.
    total = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(total) + term, INT32_MIN, INT32_MAX));
}
}  // namespace

void PersonnelManager::SetHotelMods() {
    const float f = Fraction(hotelPct, hotelBonus);
    Add(mineralAmount, Term(50, f, level_));
    Add(gasAmount, Term(10, f, level_));
    // Assigned rather than added, because hotels are the only service here that supplies beds. The
    // comparison with the guest count below needs this new figure.
    bedsAvailability = Term(10, f, level_);
    Add(moneyPaid, Term(25, f, level_));
    happinessMod += f;
    if (bedsAvailability < StationGuests()) happinessMod -= 1.5f;
}

void PersonnelManager::SetRestaurantMods() {
    // Without organics restaurants neither consume nor earn, and the mood drops by a full point
    // whatever their share.
    if (!HasOrganics()) {
        happinessMod -= 1;
        return;
    }
    const float f = Fraction(restaurantPct, restaurantBonus);
    Add(organicAmount, Term(100, f, level_));
    Add(moneyPaid, Term(60, f, level_));
    // The gain outweighs the fixed 0.2 only above a fraction of 0.4: 0.25 gives -0.075 and 0.5
    // gives 0.05. A share of 0 costs a full point, even when a bonus makes the fraction positive.
    happinessMod += restaurantPct > 0 ? 0.5f * f - 0.2f : -1.0f;
}

void PersonnelManager::SetCommerceMods() {
    const float f = Fraction(commercePct, commerceBonus);
    Add(mineralAmount, Term(80, f, level_));
    Add(gasAmount, Term(30, f, level_));
    Add(moneyPaid, Term(100, f, level_));
    happinessMod += 0.5f * f;
}

void PersonnelManager::SetEntertainmentMods() {
    const float f = Fraction(entertainmentPct, entertainmentBonus);
    Add(mineralAmount, Term(40, f, level_));
    Add(gasAmount, Term(10, f, level_));
    Add(organicAmount, Term(10, f, level_));
    Add(moneyPaid, Term(100, f, level_));
    happinessMod += 2 * f;
    if (!HasOrganics()) happinessMod -= 0.5f;
}

void PersonnelManager::SetMods() {
    // Cleared before the module is looked up, so a station without habitation reports no beds,
    // payments or consumption rather than the last results.
    mineralAmount = gasAmount = organicAmount = bedsAvailability = moneyPaid = 0;
    happinessMod = 0;
    const StationModuleData* habitation = Habitation();
    if (!habitation) return;
    level_ = habitation->moduleLevel;
    SetHotelMods();
    SetRestaurantMods();
    SetCommerceMods();
    SetEntertainmentMods();
    // Needs the finished happinessMod. With shares of 25, no bonuses, organics in stock and enough
    // beds, the four services give 0.25 - 0.075 + 0.125 + 0.5 = 0.8.
    SetGuestMood();
    Show(beddingFinalText, std::to_string(bedsAvailability));
    Show(happinessFinalText, platform::FormatN(happinessMod, 2, Localizations::LocalizationSystem::NumberCulture()));
    Show(moneyFinalText, std::to_string(moneyPaid));
}

void PersonnelManager::SetGuestMood() {
    SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->guests || station->guests->empty()) return;
    for (Guest& guest : *station->guests) guest.mood += happinessMod * platform::Time::deltaTime;
    // Moods live in the station's record, so a change to them marks the record as changed.
    if (SpaceStation::instance) SpaceStation::instance->dataChanged = true;
}

// --- Guest list --------------------------------------------------------------------------------------

void PersonnelManager::RemoveGuests() {
    for (const auto& card : cards_)
        if (GuestPanel* c = card.get()) c->Remove();
    cards_.clear();
}

void PersonnelManager::ShowGuestCards() {
    RemoveGuests();
    // Set before the early return below, so a missing template or guest list does not make Update
    // try again every frame.
    cardsShown_ = true;
    const SpaceStationData* station = SpaceStation::StationData();
    if (!guestPanelTemplate || !station || !station->guests) return;
    platform::GameObject* parent = stationGuestPanel ? stationGuestPanel.get() : gameObject();
    for (const Guest& guest : *station->guests) {
        if (GuestPanel* card = platform::Instantiate(guestPanelTemplate, parent)) {
            card->InitGuest(guest.name.value_or(""), guest.isMale, guest.imageIndex, guest.mood);
            cards_.emplace_back(card);
        }
    }
}

void PersonnelManager::DisplayGuests() {
    timer -= platform::Time::deltaTime;
    // The timer starts at 0, so the first Update refreshes at once; after that a refresh comes
    // each time guestTransferPeriod has run down.
    if (timer > 0) return;
    SetMods();
    // Cards are only worth building for a panel that someone is looking at.
    if (personnelPanel && personnelPanel->activeInHierarchy()) ShowGuestCards();
    timer = guestTransferPeriod;
    Show(guestCountText, std::to_string(StationGuests()));
}

void PersonnelManager::Close() {
    if (AudioManager* audio = AudioManager::instance) audio->Play("Close");
    if (personnelPanel) personnelPanel->SetActive(false);
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(true);
}

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
