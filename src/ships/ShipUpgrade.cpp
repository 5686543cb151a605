/*
 * Runs the page on which the player unlocks and upgrades a ship kind and its components. LoadShip
 * fixes shipType, through which the saved record is then looked up, and ends by selecting the kind
 * itself. SetSelectedComponent switches between kind and component, fills the shared cost counts
 * and passes them to the requirements panel, whose verdict CanUpgrade reads. Upgrade changes a
 * component at once, but for a kind it only stores a completion time, which Update watches until
 * CheckForUpgradeCompleted raises the level.
 */
#include "ships/ShipUpgrade.h"

#include <fmt/format.h>

#include <algorithm>

#include "fabrication/RequirementsPanelManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/ShipData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ships/Ship.h"
#include "ships/ShipComponent.h"
#include "ships/ShipManager.h"
#include "station/Costs.h"
#include "station/SpaceStation.h"
#include "station/Timer.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

namespace {

// The comparison is made on the translated string, so text that already reads right is not
// assigned again by the calls Update makes each frame.
void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    if (platform::ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

void Show(platform::Component* c, bool shown) {
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

// Raises the station's dataChanged flag after a saved record was altered; with no live station it
// does nothing.
void MarkChanged() {
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// "MiningDrone" as the player reads it: "Mining Drone".
std::string KindTitle(ShipType type) {
    std::string title = Extensions::Expand(ShipTypeName(type));
    if (!title.empty() && title.front() == ' ') title.erase(0, 1);
    return title;
}

// n × base, held inside int for the levels a damaged save can carry.
int Times(int64_t n, int base) {
    // The product is formed in 64 bits before it is clamped: 5,000,000 × 500 would be
    // 2,500,000,000 and comes back as 2,147,483,647, while a negative level costs 0.
    return static_cast<int>(std::clamp<int64_t>(n * base, 0, std::numeric_limits<int>::max()));
}

}  // namespace

ShipData* ShipUpgrade::shipData() const { return ShipManager::GetShipData(shipType); }

bool ShipUpgrade::IsKindAvailable(ShipType type) {
    return type != ShipType::Sentry || SpaceStation::IsResearched(Research::ResearchTypes::Sentry);
}

// --- Showing a kind ------------------------------------------------------------------------------------

void ShipUpgrade::LoadShip(ShipType type) {
    // Set before anything else, because the calls below find their record through shipType.
    shipType = type;
    SetText(shipTitle, KindTitle(type));
    if (platform::ui::Image* image = shipImage.get())
        image->sprite = platform::Resources::LoadSprite(fmt::format("Icons/{0}Icon", ShipTypeName(type)));
    ShowKindLevels();
    RebuildTiles();
    // Comes after the tiles are rebuilt, so that the tint reaches the new tiles and the page opens
    // on the kind's own price.
    SetSelectedComponent(nullptr);
}

// A kind without a record shows an empty level label and the step from 0 to 1.
void ShipUpgrade::ShowKindLevels() {
    const ShipData* record = shipData();
    SetText(shipLevel, record ? Localizations::LocalizationSystem::Format("Level {0}", std::to_string(record->level)) : "");
    const int level = record ? record->level : 0;
    SetText(currentLevelText, std::to_string(level));
    // Widened before adding one, so a level at the int limit does not overflow.
    SetText(nextLevelText, std::to_string(static_cast<int64_t>(level) + 1));
}

// Clears the selection along with the tiles, since it may point at one being destroyed. A kind
// without a record or component list ends up with no tiles.
void ShipUpgrade::RebuildTiles() {
    for (const auto& tile : tiles_)
        if (ShipComponent* t = tile.get()) platform::Destroy(t->gameObject());
    tiles_.clear();
    selectedComponent = nullptr;
    const ShipData* record = shipData();
    if (!record || !record->components || !componentTemplate) return;
    // Copied first: the tiles must not depend on the record staying where it is.
    const std::vector<ShipComponentData> components = *record->components;
    platform::GameObject* parent = componentContainer ? componentContainer.get() : gameObject();
    for (const ShipComponentData& c : components) {
        if (ShipComponent* tile = platform::Instantiate(componentTemplate, parent)) {
            tile->InitComponent(c);
            tiles_.emplace_back(tile);
        }
    }
}

void ShipUpgrade::SelectShip() { SetSelectedComponent(nullptr); }

// Null selects the kind itself. Both branches must leave isShip, the texts and all the cost counts
// set before ShowPrice and Tint run, because those two read nothing but that state.
void ShipUpgrade::SetSelectedComponent(ShipComponent* component) {
    if (!component) {
        isShip = true;
        selectedComponent = nullptr;
        SetText(componentTitle, KindTitle(shipType));
        SetText(componentDescription, "");
        const ShipData* record = shipData();
        const int level = record ? record->level : 0;
        SetText(currentLevelText, std::to_string(level));
        // A component at the top level may have hidden this text, so it is switched on again for
        // the kind.
        Show(nextLevelText.get(), true);
        SetText(nextLevelText, std::to_string(static_cast<int64_t>(level) + 1));
        SetKindPrice(level);
    } else {
        isShip = false;
        selectedComponent = component;
        SetText(componentTitle, component->title);
        SetText(componentDescription, component->description);
        SetText(currentLevelText, std::to_string(component->level));
        ShowNextLevel(component->level);
        // A locked component is priced as level 0, whatever level it carries: 400 mineral and 50
        // gas.
        SetComponentPrice(component->isLocked ? 0 : component->level);
    }
    ShowPrice();
    Tint();
}

// At level 19 the text reads 20; from level 20 on it is hidden and keeps its old content.
void ShipUpgrade::ShowNextLevel(int level) {
    Show(nextLevelText.get(), level < kMaxComponentLevel);
    if (level < kMaxComponentLevel) SetText(nextLevelText, std::to_string(level + 1));
}

void ShipUpgrade::Tint() {
    // White leaves the kind's button and picture at full colour; grey dims them while a component
    // is selected.
    const platform::ui::Color kind = isShip ? platform::ui::Color::white() : platform::ui::Color::grey();
    if (platform::ui::Button* button = shipButton.get()) {
        for (auto* text : button->gameObject()->GetComponentsInChildren<platform::ui::Text>()) text->color = kind;
        if (auto* image = button->gameObject()->GetComponent<platform::ui::Image>()) {
            // Remembered once, before the first tint. Reading the image's colour again each time
            // would multiply grey onto an already dimmed button and darken it further with every
            // selection.
            if (!shipButtonColor_) shipButtonColor_ = image->color;
            image->color = *shipButtonColor_ * kind;
        }
    }
    if (platform::ui::Image* image = shipImage.get()) image->color = kind;
    const ShipComponent* selected = selectedComponent.get();
    // Tiles are matched by title, not by identity. With the kind selected there is no component,
    // so every tile is deselected.
    for (const auto& tile : tiles_)
        if (ShipComponent* t = tile.get()) t->SetSelected(selected && t->title == selected->title);
}

// --- Prices --------------------------------------------------------------------------------------------

void ShipUpgrade::SetKindPrice(int level) {
    // Set ahead of the early return because both cases share them.
    organicCount = baseShipOrganic;
    blueprintCount = baseShipBlueprint;
    if (level <= 0) {
        // A kind that was never built costs its first goldprint and nothing else.
        mineralCount = gasCount = radioactiveCount = 0;
        goldprintCount = baseShipGoldprint;
        return;
    }
    goldprintCount = 0;
    // Kinds are priced by the level they have now: level 2 costs 1000 mineral and 200 gas.
    // Radioactive joins at level 15, with 15 × 100 = 1500.
    mineralCount = Times(level, baseShipMineral);
    gasCount = Times(level, baseShipGas);
    radioactiveCount = level >= 15 ? Times(level, baseShipRadioactive) : 0;
}

void ShipUpgrade::SetComponentPrice(int level) {
    // Components are priced by the level being bought, one above the present one. Level 9 gives n
    // = 10, so 4000 mineral, 500 gas and the first organic charge of 100; level 14 gives n = 15
    // and adds 150 radioactive.
    const int64_t n = static_cast<int64_t>(std::max(level, 0)) + 1;
    mineralCount = Times(n, baseComponentMineral);
    gasCount = Times(n, baseComponentGas);
    organicCount = n >= 10 ? Times(n, baseComponentOrganic) : 0;
    radioactiveCount = n >= 15 ? Times(n, baseComponentRadioactive) : 0;
    // Component blueprints are listed among the bases but never charged.
    blueprintCount = 0;
    goldprintCount = baseComponentGoldprint;
}

void ShipUpgrade::ShowPrice() {
    if (UIs::RequirementsPanelManager* panel = requirementsPanel.get()) {
        // The counts are passed by position, so their order must follow InitPanel's parameters.
        panel->InitPanel(mineralCount, gasCount, organicCount, radioactiveCount, 0, 0, blueprintCount,
                         goldprintCount);
        panel->UpdateRequirements();
    }
}

// --- Upgrading -----------------------------------------------------------------------------------------

bool ShipUpgrade::CanUpgrade() const {
    // Reads the panel's isUpgradable as it was last worked out, so a caller that needs a current
    // answer refreshes the panel first, as Upgrade does. Without a panel nothing can be upgraded.
    const UIs::RequirementsPanelManager* price = requirementsPanel.get();
    const bool affordable = price && price->isUpgradable;
    if (!IsKindAvailable(shipType)) return false;
    const ShipData* record = shipData();
    // No record is needed here, since a kind that was never built must be open to its first
    // purchase. A running upgrade blocks a second one.
    if (isShip) return affordable && !(record && record->upgradeCompleteTime);
    const ShipComponent* component = selectedComponent.get();
    if (!component || !record) return false;
    // A component must stay below its kind: with the kind at level 3 it may go from 2 to 3 but not
    // from 3 to 4. It also waits while the kind itself is being upgraded.
    return component->level < record->level && !record->upgradeCompleteTime && affordable;
}

// Works in a fixed order: check, apply the change, pay, then show the next price.
void ShipUpgrade::Upgrade() {
    UIs::RequirementsPanelManager* price = requirementsPanel.get();
    if (price) price->UpdateRequirements();
    if (!price || !CanUpgrade()) {
        if (AudioManager* audio = AudioManager::instance) audio->Play("Error");
        return;
    }
    if (isShip) {
        // Without a record the method leaves before DecrementResources, so nothing is paid.
        ShipData* record = ShipManager::AddShipData(shipType);
        if (!record) return;
        platform::DateTime completion = Timer::SecondsFromNow(Timer::OneMinute);
        if (Timer* timer = upgradeTimer.get()) {
            timer->InitTimer(Timer::OneMinute);
            // The timer's own completion time replaces the estimate, so that the saved time and
            // the running timer agree.
            completion = timer->CompletionTime;
        }
        // The level stays as it is for now. A stored time is what makes CanUpgrade refuse and
        // Update call CheckForUpgradeCompleted.
        record->upgradeCompleteTime = completion;
        MarkChanged();
    } else {
        // Not null here: with isShip false, CanUpgrade has already refused an empty selection.
        ShipComponent* tile = selectedComponent.get();
        if (tile->isLocked) {
            // Unlocking opens the tile but keeps its level; raising it takes another purchase.
            tile->isLocked = false;
            ShipManager::UpdateComponentLevel(shipType, tile->componentType, tile->level);
        } else {
            tile->level = Costs::NextLevel(tile->level);
            ShipManager::UpdateComponentLevel(shipType, tile->componentType, tile->level);
        }
        SetText(currentLevelText, std::to_string(tile->level));
        ShowNextLevel(tile->level);
        MarkChanged();
    }
    // Must run while the panel still holds the price just agreed to. Once ShowPrice below has
    // loaded the next one, the wrong amount would be taken.
    price->DecrementResources();
    // The price of what comes next, shown once this one is paid.
    if (isShip)
        SetKindPrice(shipData() ? shipData()->level : 0);
    else if (const ShipComponent* tile = selectedComponent.get())
        SetComponentPrice(tile->level);
    ShowPrice();
}

// Before the completion time it only refreshes the countdown; at or after it, the upgrade is
// finished and the stored time cleared.
void ShipUpgrade::CheckForUpgradeCompleted() {
    ShipData* record = shipData();
    if (!record || !record->upgradeCompleteTime) return;
    if (*record->upgradeCompleteTime > platform::Clock::Now()) {
        SetText(upgradeButtonText, Extensions::FormatTimeRemaining(*record->upgradeCompleteTime));
        Show(adButton.get(), true);
        return;
    }
    // Worked out before UpdateShipLevel touches the record, so that level 0 gives 1 and the
    // activity reads "Built" while later levels read "Upgraded".
    const int reached = Costs::NextLevel(record->level);
    SaveSystem::AddActivity(fmt::format("{0} {1}", reached == 1 ? "Built" : "Upgraded", ShipTypeName(shipType)));
    // Clearing the time keeps the next frame from completing the same upgrade again.
    record->upgradeCompleteTime.reset();
    // The test for level 0 has to come before the level is raised on the next line.
    if (record->level == 0) record->isLocked = false;
    ShipManager::UpdateShipLevel(shipType);
    if (reached == 1) RebuildTiles();
    ShowKindLevels();
    // With a component selected the panel is showing that component's price, so it is left alone.
    if (isShip) {
        SetKindPrice(record->level);
        ShowPrice();
    }
    SetUpgradeButton("Upgrade", true);
    Show(adButton.get(), false);
    MarkChanged();
}

void ShipUpgrade::SetUpgradeButton(const char* label, bool enabled) {
    SetText(upgradeButtonText, label);
    if (platform::ui::Button* button = upgradeButton.get()) button->interactable = enabled;
}

// --- Frame ---------------------------------------------------------------------------------------------

void ShipUpgrade::Update() {
    const ShipData* record = shipData();
    // The completion runs whichever part of the kind is selected, so a finished minute is never missed.
    if (record && record->upgradeCompleteTime) {
        CheckForUpgradeCompleted();
        // Looked up again because the check may have just finished the upgrade; the branches below
        // then see the cleared time.
        record = shipData();
    }
    if (isShip) {
        if (record && record->upgradeCompleteTime) {
            Show(adButton.get(), true);
            // Only the button is disabled here; its text is the countdown written by
            // CheckForUpgradeCompleted.
            if (platform::ui::Button* button = upgradeButton.get()) button->interactable = false;
        } else {
            SetUpgradeButton(record ? "Upgrade" : "Unlock", CanUpgrade());
            Show(adButton.get(), false);
        }
    } else if (const ShipComponent* tile = selectedComponent.get()) {
        // Replaces any countdown text and ad button the check above has just set, as those belong
        // to the kind. A locked tile above level 0 reads "Upgrade".
        SetUpgradeButton(tile->isLocked && tile->level == 0 ? "Unlock" : "Upgrade", CanUpgrade());
        Show(adButton.get(), false);
    } else {
        // Reached when the selected tile is gone, as after RebuildTiles, until something is
        // selected again.
        SetUpgradeButton("Unlock", false);
    }
}

void ShipUpgrade::Describe(Fields& out) const {
    out.emplace_back("shipType", ShipTypeName(shipType));
    out.emplace_back("isShip", isShip ? "true" : "false");
    if (const platform::ui::Button* button = upgradeButton.get())
        out.emplace_back("upgradeEnabled", button->interactable ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
