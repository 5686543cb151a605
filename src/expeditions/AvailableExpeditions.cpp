/*
 * Runs the form where the player chooses an expedition, a difficulty and the ships to send. Open
 * rebuilds the lists and clears the form, LoadExpedition copies a definition into data, and
 * SetDifficulty shows its scaled figures. Ship tiles report each tap to AddRemoveships, which
 * keeps the power sums that GoClick compares with minimumPower. GoClick then starts the run or
 * shows the confirm panel, whose Yes also leads to StartRun. StartRun hands the ships to
 * ExpeditionManager, takes the offer away and resets the form.
 */
#include "expeditions/AvailableExpeditions.h"

#include <fmt/format.h>

#include <string>

#include "expeditions/AvailableExpeditionDisplay.h"
#include "expeditions/AvailableShipDisplay.h"
#include "expeditions/ExpeditionManager.h"
#include "expeditions/ExpeditionShipIcon.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

namespace {

using L = Localizations::LocalizationSystem;

// Label colour of the filters that are not the current one.
constexpr platform::ui::Color kFilterOff{0.19f, 0.19f, 0.19f, 1};

void Play(const char* sound) {
    if (AudioManager::instance) AudioManager::instance->Play(sound);
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    if (text) text->text = Localizations::LocalizationSystem::GetLocalisedPadded(value);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null when the button is unset or has no text beneath it, so callers check the result.
platform::ui::Text* LabelOf(const platform::Ref<platform::ui::Button>& button) {
    return button ? button->gameObject()->GetComponentInChildren<platform::ui::Text>(true) : nullptr;
}

const char* PowerTypeName(int type) {
    switch (static_cast<PowerTypes>(type)) {
        case PowerTypes::Cargo:
            return "Cargo";
        case PowerTypes::Combat:
            return "Combat";
        case PowerTypes::Mining:
            return "Mining";
        case PowerTypes::Repair:
            return "Repair";
    }
    // A type outside the enum gives an empty word, and the label built in LoadExpedition then
    // reads " Power Req:".
    return "";
}

}  // namespace

void AvailableExpeditions::Open() {
    if (!isLoaded) {
        BuildOfferList();
        isLoaded = true;
    }
    // Both lists are rebuilt on every opening, so the tab shows the current offers and idle ships.
    ResetForm();
    SetShown(confirmPanel, false);
}

void AvailableExpeditions::BuildOfferList() {
    // The old entries are removed from the scene before their references are dropped; afterwards
    // nothing here could reach them.
    for (const auto& entry : entries_)
        if (entry) entry->Remove();
    entries_.clear();
    const ExpeditionManager* manager = ExpeditionManager::instance;
    if (manager && expeditionTemplate && expeditions)
        for (const ExpeditionData& offered : manager->filteredExpeditions) {
            AvailableExpeditionDisplay* entry = platform::Instantiate(expeditionTemplate, expeditions.get());
            if (!entry) continue;
            entry->owner = this;
            entry->InitExpedition(offered);
            entries_.emplace_back(entry);
        }
    // The notice follows the entries actually built, so it also appears when there is no manager
    // or template.
    SetShown(noOffersText, entries_.empty());
}

void AvailableExpeditions::BuildShipList() {
    for (const auto& tile : tiles_)
        if (tile) tile->Remove();
    tiles_.clear();
    if (!availableShipTemplate || !availableShips) return;
    for (const auto& ref : Ships::ShipManager::shipList) {
        Ships::Ship* ship = ref.get();
        // A ship already assigned or active gets no tile and so cannot be picked for a second run.
        if (!ship || ship->isAssigned || ship->isActive) continue;
        AvailableShipDisplay* tile = platform::Instantiate(availableShipTemplate, availableShips.get());
        if (!tile) continue;
        tile->owner = this;
        // The tile copies the ship's power levels here, so what it adds on selection is exactly
        // what it subtracts later.
        tile->InitShip(*ship);
        tiles_.emplace_back(tile);
    }
}

void AvailableExpeditions::ResetForm() {
    // Fresh tiles start unselected, which is why the sums below can be zeroed directly instead of
    // deselecting each ship.
    BuildShipList();
    BuildOfferList();
    SetShown(detailsPanel, false);
    // Goes before the zeros below, because SetDifficulty writes the last minimum power into
    // confirmMinPower.
    ClickEasy();
    selectedCargoPower = selectedCombatPower = selectedMiningPower = selectedRepairPower = 0;
    selectedExpeditionPower = selectedShipCount = 0;
    for (const auto* text : {&selectedCargoPowerText, &selectedCombatPowerText, &selectedMiningPowerText,
                             &selectedRepairPowerText}) {
        SetText(*text, "0");
        if (*text) (*text)->color = platform::ui::Color::grey();
    }
    SetText(shipCountText, "0");
    SetText(confirmSelectPower, "0");
    SetText(confirmMinPower, "0");
    SetShown(shipListPanel, false);
}

void AvailableExpeditions::LoadExpedition(int index) {
    const ExpeditionManager* manager = ExpeditionManager::instance;
    const ExpeditionData* definition = manager ? manager->GetExpedition(index) : nullptr;
    // With no manager or an unknown index, the form stays as it was.
    if (!definition) return;
    // A copy, so the form does not depend on the manager's own definition staying in place.
    data = *definition;
    SetText(selectedTitle, L::GetLocalisedValue(data->Title));
    SetText(selectedDescription, L::GetLocalisedValue(data->Description));
    // The unscaled figures, until a difficulty button is pressed again.
    SetText(timeToComplete, L::Format("{0} min", std::to_string(data->CompletionTimeInMinutes)));
    SetText(minimumPowerText, std::to_string(data->MinimumPower));
    SetText(confirmMinPower, std::to_string(data->MinimumPower));
    minutes = data->CompletionTimeInMinutes;
    minimumPower = data->MinimumPower;
    selectedExpeditionId = data->Index;
    SetShown(detailsPanel, true);
    // AddRemoveships enables the button once at least one ship is counted.
    if (goButton) goButton->interactable = false;
    // The finished phrase, such as "Cargo Power Req:", is the lookup key, not its separate words.
    SetText(powerLabel, L::GetLocalisedValue(fmt::format("{} Power Req:", PowerTypeName(data->PowerType))));
    DetermineRewards();
    // A tutorial expedition offers only the easy button.
    const bool tutorial = data->ExpeditionType == static_cast<int>(ExpeditionType::Tutorial);
    if (mediumButton) mediumButton->gameObject()->SetActive(!tutorial);
    if (hardButton) hardButton->gameObject()->SetActive(!tutorial);
    SetShown(shipListPanel, true);
}

// Scales from the stored minutes and minimumPower, which it leaves alone, so repeated presses do
// not compound: with a factor of 1.5, 30 minutes show as 45 however often the button is pressed.
void AvailableExpeditions::SetDifficulty(int difficulty) {
    selectedDifficulty = difficulty;
    difficultyMod = ExpeditionManager::DifficultyFactor(difficulty);
    SetShown(easyBorder, difficulty == 0);
    SetShown(mediumBorder, difficulty == 1);
    SetShown(hardBorder, difficulty == 2);
    SetText(timeToComplete, L::Format("{0} min", std::to_string(platform::RoundToInt(static_cast<double>(difficultyMod) * minutes))));
    const std::string power = std::to_string(platform::RoundToInt(static_cast<double>(difficultyMod) * minimumPower));
    SetText(minimumPowerText, power);
    SetText(confirmMinPower, power);
    DetermineRewards();
}

void AvailableExpeditions::ClickEasy() { SetDifficulty(0); }
void AvailableExpeditions::ClickMedium() { SetDifficulty(1); }
void AvailableExpeditions::ClickHard() { SetDifficulty(2); }

void AvailableExpeditions::AddReward(const char* name, const std::string& text) {
    if (!itemTempplate || !possibleRewards) return;
    if (ExpeditionShipIcon* icon = platform::Instantiate(itemTempplate, possibleRewards.get())) {
        icon->InitIcon(name, text);
        // Kept so that DetermineRewards can clear the icons before the next set.
        rewards_.emplace_back(icon);
    }
}

void AvailableExpeditions::DetermineRewards() {
    for (const auto& icon : rewards_)
        if (icon) {
            // Hidden at once because Destroy takes effect only at the end of the frame; otherwise
            // old and new icons would share the layout until then.
            icon->gameObject()->SetActive(false);
            platform::Destroy(icon->gameObject());
        }
    rewards_.clear();
    // Comes after the clearing, so a form with no definition chosen shows no rewards.
    if (!data) return;
    // Difficulty adds icons in steps. A Resources reward shows Mineral and Gas on easy, adds
    // Organic on medium, and adds Radioactive and Crystal on hard.
    const bool richer = selectedDifficulty >= 1, hard = selectedDifficulty == 2;
    if (data->Coins > 0)
        AddReward("Coin", std::to_string(platform::RoundToInt(static_cast<double>(difficultyMod) * data->Coins)));
    if (data->RewardType == static_cast<int>(RewardTypes::BluePrints)) {
        AddReward("BluePrint");
        if (richer) AddReward("GoldPrint");
    } else if (data->RewardType == static_cast<int>(RewardTypes::Resources)) {
        AddReward("Mineral");
        AddReward("Gas");
        if (richer) AddReward("Organic");
        if (hard) AddReward("Radioactive");
    }
    if (hard) AddReward("Crystal");
}

// Called from a tile's Select after its flag has flipped. A ship with 5 cargo and 3 combat adds
// those figures when selected and takes the same ones off when deselected.
void AvailableExpeditions::AddRemoveships(bool selected, int cargoPower, int combatPower, int miningPower,
                                          int repairPower) {
    if (!data) return;
    const int sign = selected ? 1 : -1;
    selectedCargoPower += sign * cargoPower;
    selectedCombatPower += sign * combatPower;
    selectedMiningPower += sign * miningPower;
    selectedRepairPower += sign * repairPower;
    // The order matters: data->PowerType indexes this array below, with 0 for cargo, 1 combat, 2
    // mining and 3 repair.
    const std::pair<const platform::Ref<platform::ui::Text>*, int> sums[] = {
        {&selectedCargoPowerText, selectedCargoPower},
        {&selectedCombatPowerText, selectedCombatPower},
        {&selectedMiningPowerText, selectedMiningPower},
        {&selectedRepairPowerText, selectedRepairPower},
    };
    for (const auto& [text, sum] : sums) SetText(*text, platform::FormatN(static_cast<double>(sum), 0, Localizations::LocalizationSystem::NumberCulture()));
    if (data->PowerType >= 0 && data->PowerType <= 3) {
        const auto& [text, sum] = sums[data->PowerType];
        // Reaching the minimum is enough: against 50, a sum of 49 is red and 50 is green.
        if (*text) (*text)->color = sum < minimumPower ? platform::ui::Color::red() : platform::ui::Color::green();
        selectedExpeditionPower = sum;
    }
    selectedShipCount += sign;
    SetText(shipCountText, std::to_string(selectedShipCount));
    if (goButton) goButton->interactable = selectedShipCount > 0;
    SetText(confirmSelectPower, std::to_string(selectedExpeditionPower));
}

void AvailableExpeditions::FilterShips(int filterIndex) {
    Play("Select");
    for (const auto& ref : tiles_) {
        AvailableShipDisplay* tile = ref.get();
        if (!tile) continue;
        // Every tile is enabled first, so those greyed by the previous filter come back before the
        // new one applies.
        if (tile->button) tile->button->interactable = true;
        // Filter 0 gives each tile a power of 1, so none is disabled.
        const int power = filterIndex == 1   ? tile->cargoPower
                          : filterIndex == 2 ? tile->combatPower
                          : filterIndex == 3 ? tile->miningPower
                                             : 1;
        if (power != 0) continue;
        if (tile->button) tile->button->interactable = false;
        // Select toggles, so a chosen ship is deselected here and its powers leave the sums
        // through AddRemoveships. The check on isSelected keeps it from selecting an idle tile.
        if (tile->isSelected) tile->Select();
    }
    // In the order of filterIndex, so the loop can match position to filter.
    const platform::Ref<platform::ui::Button>* buttons[] = {&filterAllButton, &filterCargoButton, &filterCombatButton,
                                                            &filterMiningButton};
    for (int i = 0; i < 4; ++i)
        if (platform::ui::Text* label = LabelOf(*buttons[i]))
            label->color = i == filterIndex ? platform::ui::Color::white() : kFilterOff;
}

void AvailableExpeditions::GoClick() {
    Play("Select");
    if (!data || selectedShipCount <= 0) return;
    // A power type outside 0 to 3 has no sum to compare, so its run starts without the warning.
    const bool known = data->PowerType >= 0 && data->PowerType <= 3;
    if (known && selectedExpeditionPower < minimumPower) {
        SetShown(confirmPanel, true);
        return;
    }
    StartRun();
}

void AvailableExpeditions::ConfirmYes() { StartRun(); }

// Only the panel closes; the selected ships and their sums stay, so the player can add more and
// try again.
void AvailableExpeditions::ConfirmNo() { SetShown(confirmPanel, false); }

void AvailableExpeditions::StartRun() {
    ExpeditionManager* manager = ExpeditionManager::instance;
    if (!manager || !data) return;
    std::vector<Ships::Ship*> ships;
    // The ships must be gathered before RemoveExpedition, whose ResetForm replaces the tiles and
    // their selection.
    for (const auto& tile : tiles_)
        if (tile && tile->isSelected && tile->ship) ships.push_back(tile->ship.get());
    manager->StartExpedition(*data, selectedDifficulty, ships, selectedExpeditionPower);
    RemoveExpedition(data->Index);
}

void AvailableExpeditions::RemoveExpedition(int index) {
    // The manager drops the offer first, so the list rebuilt next no longer contains it.
    if (ExpeditionManager* manager = ExpeditionManager::instance) manager->RemoveCurrentExpedition(index);
    BuildOfferList();
    ResetForm();
    SetShown(confirmPanel, false);
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
