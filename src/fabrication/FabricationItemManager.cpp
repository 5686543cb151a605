/*
 * Fills one item's card from the catalog and turns taps on it into orders or unlocks. InitItem
 * stores the item's Id and sets everything that changes rarely, and has to run again when the item
 * changes; Update keeps stock, module levels and the unlock button current in between. Both
 * actions check first, pay from a requirements panel and leave the change itself to
 * FabricationManager. The card holds an Id rather than a pointer and looks the item up on each
 * use, so it does nothing while the catalog lacks that item.
 */
#include "fabrication/FabricationItemManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "fabrication/FabricationManager.h"
#include "fabrication/ItemNames.h"
#include "fabrication/ItemSprites.h"
#include "fabrication/RequirementsPanelManager.h"
#include "persistence/ItemData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/ErrorManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

namespace ui = platform::ui;

// ItemClick sets the timer to this and Update counts it down.
constexpr float kRequirementsShownSeconds = 2.8f;
constexpr const char* kQueueFull =
    "You have reached the maximum build queue slots available. To increase your build queue slots, Increase "
    "your Crafting Component level or build/upgrade the Storage and Fabrication module.";

// Card backgrounds by level ÷ 5.
constexpr std::array<ui::Color, 5> kLevelColors{{
    ui::Color::white(),
    {0.44f, 0.93f, 0.6f, 1},
    {0.44f, 0.46f, 0.93f, 1},
    {0.89f, 0.55f, 1, 1},
    {1, 0.85f, 0.58f, 1},
}};

void SetText(const platform::Ref<ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    if (ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

// Compares with the object's own switch, not with whether its parents are showing, so the state is
// right again when a hidden panel comes back.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetShown(ui::Graphic* graphic, bool shown) {
    if (graphic && graphic->gameObject()->activeSelf() != shown) graphic->gameObject()->SetActive(shown);
}

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(sound);
}

// A module the station lacks counts as level 0, and so does a missing station: a requirement of 0
// is then met and one of 1 is not.
int ModuleLevel(StationModuleTypes type) {
    const SpaceStation* station = SpaceStation::instance;
    const StationModuleData* module = station ? station->GetModuleData(type) : nullptr;
    return module ? module->moduleLevel : 0;
}

// Leads to the manager's own catalog entry, so what InitItem writes through it stays in the
// catalog.
ItemData* Item(int id) {
    FabricationManager* fabrication = FabricationManager::instance;
    return fabrication ? fabrication->GetCatalogItem(id) : nullptr;
}

}  // namespace

// One more than the fabrication level asked for: level 3 costs 4 blueprints, and an item that asks
// for none costs 1.
int FabricationItemManager::UnlockBlueprints(const ItemData& item) {
    return item.FabricationModuleLevelRequired >= 1 ? item.FabricationModuleLevelRequired + 1 : 1;
}

// Drydock level 2 with fabrication level 3 costs 2 + 1 = 3 goldprints; with neither asked for, the
// price is 0.
int FabricationItemManager::UnlockGoldprints(const ItemData& item) {
    return (item.DrydockLevelRequired >= 1 ? item.DrydockLevelRequired : 0) +
           (item.FabricationModuleLevelRequired >= 1 ? 1 : 0);
}

void FabricationItemManager::InitItem(int id) {
    index = id;
    ItemData* item = Item(id);
    if (!item) return;
    if (ui::Image* icon = itemImage.get()) icon->sprite = GetSprite(*item);
    SetText(itemName, ItemDisplayName(*item));
    SetText(levelText, Localizations::LocalizationSystem::Format("Level {0}", std::to_string(item->ItemLevel)));
    SetText(countText, std::to_string(item->Count));

    // The bonus shown is the one the next level would bring, not the one already earned; without
    // one the picture is hidden.
    item->bonus = item->GetLevelBonus(item->ItemLevel + 1);
    if (ui::Image* bonus = bonusImage.get()) {
        SetShown(bonus, item->bonus.has_value());
        if (item->bonus) bonus->sprite = GetBonusSprite(*item->bonus);
    }
    const bool maxed = item->ItemLevel >= ItemData::MaxLevel;
    SetShown(progressBar, !maxed);
    if (ui::RectTransform* fill = progressFill.get()) {
        // 3 of 12 fills a quarter of the bar. The zero test avoids a division by zero, and the
        // clamp holds the fill inside the bar when progress is past the target.
        const float share = item->NextLevelCount > 0
                                ? std::clamp(static_cast<float>(item->ProgressCount) / static_cast<float>(item->NextLevelCount), 0.0f, 1.0f)
                                : 0.0f;
        // The anchors alone set the width as a share of the parent; zero offsets clear any size
        // left over from before.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {share, 1};
        fill->SetOffsetMin({0, 0});
        fill->SetOffsetMax({0, 0});
    }
    SetShown(progressText.get(), !maxed);
    SetText(progressText, fmt::format("{0} / {1}", item->ProgressCount, item->NextLevelCount));

    // Both panels take the same eight figures: the first four are the materials for a unit, the
    // last two the blueprints and goldprints for unlocking.
    if (requirementsPanel)
        requirementsPanel->InitPanel(item->MineralAmount, item->GasAmount, item->OrganicAmount,
                                     item->RadioactiveAmount, 0, 0, 0, 0);
    if (unlockRequirementsPanel)
        unlockRequirementsPanel->InitPanel(0, 0, 0, 0, 0, 0, UnlockBlueprints(*item), UnlockGoldprints(*item));

    if (ui::Image* back = background.get()) {
        // Whole division: level 12 falls in band 2, level 20 in band 4. The clamp keeps the index
        // inside the array.
        const int band = std::clamp(item->ItemLevel / 5, 0, static_cast<int>(kLevelColors.size()) - 1);
        back->color = kLevelColors[static_cast<size_t>(band)];
    }
    if (ui::Image* category = categoryImage.get()) {
        const std::optional<platform::Sprite> sprite = GetCategorySprite(item->Category);
        SetShown(category, sprite.has_value());
        if (sprite) category->sprite = *sprite;
    }
    SetShown(lockedPanel, !item->IsUnlocked);
}

// The three levels read here stay in the fields, where Update takes them for the texts. An unknown
// item counts as not met and leaves the fields as they were.
bool FabricationItemManager::CheckRequirements() {
    const ItemData* item = Item(index);
    if (!item) return false;
    industryLevel = ModuleLevel(StationModuleTypes::Industry);
    drydockLevel = ModuleLevel(StationModuleTypes::Drydock);
    hydroponicsLevel = ModuleLevel(StationModuleTypes::AgricultureHub);
    requirementsMet = industryLevel >= item->FabricationModuleLevelRequired &&
                      drydockLevel >= item->DrydockLevelRequired &&
                      hydroponicsLevel >= item->HydroponicsLevelRequired;
    return requirementsMet;
}

void FabricationItemManager::Update() {
    if (unlockButton && unlockRequirementsPanel) unlockButton->interactable = unlockRequirementsPanel->isUpgradable;
    const ItemData* item = Item(index);
    if (!item) return;
    SetText(countText, std::to_string(item->Count));
    CheckRequirements();
    SetShown(notPossiblePanel, !requirementsMet);
    // Built after CheckRequirements, so the levels are this frame's. Modules that are high enough
    // have their panel hidden; one at level 3 where 5 is asked for reads "5 / 3".
    const std::array<std::tuple<platform::Ref<platform::GameObject>*, platform::Ref<ui::Text>*, int, int>, 3>
        levels{{
            {&industryPanel, &industryText, item->FabricationModuleLevelRequired, industryLevel},
            {&agriculturePanel, &agricultureText, item->HydroponicsLevelRequired, hydroponicsLevel},
            {&drydockPanel, &drydockText, item->DrydockLevelRequired, drydockLevel},
        }};
    for (auto [panel, text, required, current] : levels) {
        SetShown(*panel, current < required);
        if (current < required) SetText(*text, fmt::format("{0} / {1}", required, current));
    }
    // The time runs while the notice is up, and another tap on a card short of its levels starts
    // it again in full.
    if (requirementsMetPanel && requirementsMetPanel->activeSelf()) {
        requirementsTimer -= platform::Time::deltaTime;
        if (requirementsTimer <= 0) requirementsMetPanel->SetActive(false);
    }
}

// The checks run from the lasting to the passing: a locked item leads to the unlock panel, missing
// module levels to the notice, and after those come materials and a free slot.
void FabricationItemManager::ItemClick() {
    ItemData* item = Item(index);
    FabricationManager* fabrication = FabricationManager::instance;
    if (!item || !fabrication) return;
    if (!item->IsUnlocked) {
        SetShown(unlockPanel, true);
        return;
    }
    if (CheckRequirements()) {
        // The panel has to look again before isUpgradable is read, or the answer could date from
        // before the last purchase.
        if (requirementsPanel) requirementsPanel->UpdateRequirements();
        const bool affordable = !requirementsPanel || requirementsPanel->isUpgradable;
        if (!affordable || fabrication->GetBuildQueueLength() < 1) {
            if (UIs::ErrorManager* errors = UIs::ErrorManager::instance) errors->ShowError("Build Item", kQueueFull);
            else Play("Error");
            return;
        }
        // Paid after all the checks, so a refused order costs nothing.
        if (requirementsPanel) requirementsPanel->DecrementResources();
        fabrication->AddToBuildQueue(*item);
        Play("Crafting");
    } else {
        Play("Error");
        SetShown(requirementsMetPanel, true);
        requirementsTimer = kRequirementsShownSeconds;
    }
}

void FabricationItemManager::Unlock() {
    ItemData* item = Item(index);
    FabricationManager* fabrication = FabricationManager::instance;
    if (!item || !fabrication) return;
    if (unlockRequirementsPanel) {
        unlockRequirementsPanel->UpdateRequirements();
        if (!unlockRequirementsPanel->isUpgradable) return;
    }
    Play("Success");
    fabrication->UnlockItem(item->Id);
    if (unlockRequirementsPanel) unlockRequirementsPanel->DecrementResources();
    // The card is not set up again after an unlock, so its lock is taken off here by hand.
    SetShown(unlockPanel, false);
    SetShown(lockedPanel, false);
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

void FabricationItemManager::Remove() { platform::Destroy(gameObject()); }

void FabricationItemManager::Describe(Fields& out) const {
    out.emplace_back("index", std::to_string(index));
    out.emplace_back("requirementsMet", requirementsMet ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
