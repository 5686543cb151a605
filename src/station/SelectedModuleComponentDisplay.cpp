/*
 * Fills the detail area with a whole module or one of its components, prices the next level and
 * carries out the purchase. SetSelectedComponent records the choice in selectedComponent and
 * isModule, then hands its level to SetRequirements, which passes the price to the requirements
 * panel. Update rechecks that price each frame, sets the button and finishes a module build whose
 * time has come. InitComponentDisplay has to run first: it finds the owning panel, without which
 * Update and UpgradeClick return at once.
 */
#include "station/SelectedModuleComponentDisplay.h"

#include <fmt/format.h>

#include "fabrication/RequirementsPanelManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/ComponentManager.h"
#include "station/Costs.h"
#include "station/ModuleComponent.h"
#include "station/ModuleTypeNames.h"
#include "station/ModuleUpgrade.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "station/StationModuleBase.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

using StationComponents::ModuleComponent;

namespace {

// Limits the next-level label: at level 19 it reads 20, at level 20 it is hidden.
constexpr int kMaxComponentLevel = 20;

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    // Update gets here each frame through SetButton, so the text is assigned only when it differs.
    if (platform::ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

// Switches the whole game object the component sits on, not just the component; null is accepted
// and an unchanged state is left alone.
void Show(platform::Component* c, bool shown) {
    if (c && c->gameObject()->activeSelf() != shown) c->gameObject()->SetActive(shown);
}

void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void SelectedModuleComponentDisplay::InitComponentDisplay() {
    // Climbs from this object through its parents and stops at the nearest one with a panel. A
    // module that is already set is kept, because the loop then does not start.
    for (platform::GameObject* o = gameObject(); o && !module; o = o->parent())
        if (auto* panel = o->GetComponent<StationModuleBase>()) module = panel;
    Show(adButton.get(), false);
    // UpgradeClick refuses a button that is not interactable, so nothing can be bought before
    // Update has judged the price.
    if (platform::ui::Button* button = upgradeButton.get()) button->interactable = false;
    Show(damageText.get(), false);
}

// A null component means the module itself is on show.
void SelectedModuleComponentDisplay::SetSelectedComponent(ModuleComponent* component) {
    StationModuleBase* panel = module.get();
    const StationModuleData* data = panel ? panel->moduleData() : nullptr;
    int shown = 0;
    selectedComponent = component;
    if (!component) {
        isModule = true;
        Show(workerPanel, false);
        // A module without a record has not been built; shown stays 0, so the labels read 0 and 1.
        if (data) {
            shown = data->moduleLevel;
            SetText(titleText, panel ? ModuleDisplayName(panel->moduleType) : "");
            SetText(description, "");
            SetText(structuralIntegrityText, platform::FormatN(data->structuralIntegrity, 0) + "%");
        } else {
            SetText(titleText, panel ? ModuleDisplayName(panel->moduleType) : "");
            SetText(structuralIntegrityText, "");
        }
        SetText(currentLevelText, std::to_string(shown));
        Show(nextLevelText.get(), true);
        // Widened to 64 bits so that adding one to the largest int does not overflow.
        SetText(nextLevelText, std::to_string(static_cast<int64_t>(shown) + 1));
    } else {
        isModule = false;
        Show(workerPanel, true);
        const StationComponents::ModuleComponentData* record = component->GetComponentData();
        // The saved record wins over the scene component's own level, which serves only when there
        // is no record.
        shown = record ? record->level : component->level;
        SetText(titleText, component->title);
        SetText(description, component->description);
        assignedWorkers = record ? record->assignedWorkers : 0;
        SetText(assignedWorkersText, std::to_string(assignedWorkers));
        // Each button is hidden at its limit: with a maximum of 5, zero workers hides decrease and
        // five hides increase.
        Show(decreaseWorkers.get(), assignedWorkers >= 1);
        Show(increaseWorkers.get(), assignedWorkers < component->GetMaxWorkers());
        SetText(currentLevelText, std::to_string(shown));
        Show(nextLevelText.get(), shown < kMaxComponentLevel);
        if (shown < kMaxComponentLevel) SetText(nextLevelText, std::to_string(shown + 1));
    }
    // Comes after both branches because the price and the button highlight depend on the isModule
    // and level they set.
    SetRequirements(isModule, shown);
    SetModuleButtonSelected();
}

void SelectedModuleComponentDisplay::SetRequirements(bool forModule, int level) {
    StationModuleBase* panel = module.get();
    int blueprints = 0, goldprints = 0;
    // Cleared first, so a branch that sets none of these leaves a price in prints alone.
    mineralCount = gasCount = organicCount = radioactiveCount = 0;
    if (forModule) {
        if (panel && panel->moduleData()) {
            // The panel works out its price into its own fields, so they can be copied only after
            // this call.
            panel->SetRequirements(level);
            mineralCount = panel->mineralCount;
            gasCount = panel->gasCount;
            organicCount = panel->organicCount;
            radioactiveCount = panel->radioactiveCount;
        } else {
            // With no record yet, the price is one goldprint and no resources.
            goldprints = 1;
        }
    } else if (level <= 0) {
        // A component's first level is bought with a blueprint here.
        blueprints = 1;
    } else {
        mineralCount = Costs::Scaled(level, 400);
        gasCount = Costs::Scaled(level, 50);
        // Organic joins the price from level 10 and radioactive from level 15, so level 12 asks
        // for organic but no radioactive.
        organicCount = level > 9 ? Costs::Scaled(level, 10) : 0;
        radioactiveCount = level > 14 ? Costs::Scaled(level, 10) : 0;
    }
    if (RequirementsPanelManager* costs = requirementsPanel.get()) {
        costs->InitPanel(mineralCount, gasCount, organicCount, radioactiveCount, 0, 0, blueprints, goldprints);
        costs->UpdateRequirements();
    }
}

void SelectedModuleComponentDisplay::SetModuleButtonSelected() {
    if (StationModuleBase* panel = module.get()) panel->SetModuleButtonSelected(isModule);
}

void SelectedModuleComponentDisplay::FillAvailableWorkerPanel() {
    // The list is filled once; later calls keep the figures already found.
    if (!availableWorkerImages.empty()) return;
    if (platform::GameObject* panel = availableWorkerPanel.get())
        for (platform::ui::Image* figure : panel->GetComponentsInChildren<platform::ui::Image>(true))
            if (figure->gameObject() != panel) availableWorkerImages.emplace_back(figure);
}

// With a pool of 5 and 2 workers assigned, slots 0 to 2 get the plain figure, slots 3 and 4 the
// empty one, and the rest are hidden.
void SelectedModuleComponentDisplay::SetAvailableWorkerPanel() {
    const SpaceStation* station = SpaceStation::instance;
    const int pool = ModuleUpgrade::WorkerPool();
    const int used = station ? station->GetAssignedWorkerCount() : 0;
    for (size_t i = 0; i < availableWorkerImages.size(); ++i) {
        platform::ui::Image* figure = availableWorkerImages[i].get();
        if (!figure) continue;
        const auto slot = static_cast<int64_t>(i);
        Show(figure, slot < pool);
        // Signed arithmetic matters here: if more workers are assigned than the pool holds, the
        // difference is negative and every visible figure turns empty.
        const char* sprite = slot < static_cast<int64_t>(pool) - used ? "Icons/PaperDoll_Small" : "Icons/PaperDoll_Small_Empty";
        if (slot < pool && figure->sprite.name != sprite) figure->sprite = platform::Resources::LoadSprite(sprite);
    }
}

void SelectedModuleComponentDisplay::AssignWorker() {
    if (!isModule) AddRemoveWorker(1);
}

void SelectedModuleComponentDisplay::UnassignWorker() {
    if (!isModule) AddRemoveWorker(-1);
}

void SelectedModuleComponentDisplay::AddRemoveWorker(int delta) {
    ModuleComponent* component = selectedComponent.get();
    const SpaceStation* station = SpaceStation::instance;
    if (!component || !station) return;
    // Only adding is held to the station-wide pool; a worker can be taken off even when the pool
    // is used up.
    if (delta > 0 && station->GetAssignedWorkerCount() >= ModuleUpgrade::WorkerPool()) return;
    component->AssignWorkers(delta);
    // Read back from the component instead of adding delta here, so the label follows what the
    // component ended up with.
    assignedWorkers = component->assignedWorkers;
    SetText(assignedWorkersText, std::to_string(assignedWorkers));
    Show(decreaseWorkers.get(), assignedWorkers > 0);
    Show(increaseWorkers.get(), assignedWorkers < component->GetMaxWorkers());
    SetAvailableWorkerPanel();
}

void SelectedModuleComponentDisplay::DecrementResources() {
    if (RequirementsPanelManager* costs = requirementsPanel.get()) costs->DecrementResources();
}

// Without a requirements panel nothing counts as affordable.
bool SelectedModuleComponentDisplay::Affordable() const {
    const RequirementsPanelManager* costs = requirementsPanel.get();
    return costs && costs->isUpgradable;
}

void SelectedModuleComponentDisplay::UpgradeClick() {
    // Refreshed at the click, so Affordable judges the stocks as they are now and not as they were
    // at the last Update.
    if (RequirementsPanelManager* costs = requirementsPanel.get()) costs->UpdateRequirements();
    const platform::ui::Button* button = upgradeButton.get();
    StationModuleBase* panel = module.get();
    if (!panel || !button || !button->interactable || !Affordable()) return;
    if (isModule) {
        // The price is taken only once the panel reports that the upgrade went through.
        if (panel->UpgradeModuleLevel()) DecrementResources();
        return;
    }
    ModuleComponent* component = selectedComponent.get();
    SpaceStation* station = SpaceStation::instance;
    // Both are checked before paying, so a missing component or station costs the player nothing.
    if (!component || !station) return;
    DecrementResources();
    component->level = Costs::NextLevel(component->level);
    // The record has to be written before SetSelectedComponent, which reads the level back from it
    // for the labels and the next price.
    station->UpdateModuleComponentLevel(panel->moduleType, component->attributeType, component->level);
    station->dataChanged = true;
    SetSelectedComponent(component);
}

void SelectedModuleComponentDisplay::SetButton(const char* label, bool enabled) {
    SetText(upgradeButtonText, label);
    if (platform::ui::Button* button = upgradeButton.get()) button->interactable = enabled;
}

void SelectedModuleComponentDisplay::Update() {
    StationModuleBase* panel = module.get();
    SpaceStation* station = SpaceStation::instance;
    if (!panel || !station) return;
    if (RequirementsPanelManager* costs = requirementsPanel.get()) costs->UpdateRequirements();
    StationModuleData* data = panel->moduleData();
    if (isModule) {
        if (!data) {
            SetButton("Unlock", Affordable());
            Show(adButton.get(), false);
        } else if (data->upgradeCompleteTime) {
            Show(adButton.get(), true);
            if (platform::ui::Button* button = upgradeButton.get()) button->interactable = false;
            // The build is finished here, on the first frame at or after its completion time.
            if (*data->upgradeCompleteTime <= platform::Clock::Now()) {
                const StationModuleTypes type = panel->moduleType;
                // Asked before completion, because CompleteModuleUpgrade may itself place the
                // module's object and the answer would then be false.
                const bool firstBuild = station->GetSationModule(type) == nullptr;
                station->CompleteModuleUpgrade(type);
                if (firstBuild) station->LoadComponents(type);
                data = panel->moduleData();
                const int level = data ? data->moduleLevel : 0;
                SetText(currentLevelText, std::to_string(level));
                SetText(nextLevelText, std::to_string(static_cast<int64_t>(level) + 1));
                SaveSystem::AddActivity(fmt::format("{0} {1}", level == 1 ? "Built" : "Upgraded", ModuleTypeName(type)));
                SetRequirements(isModule, level);
                SetButton("Upgrade", true);
                Show(adButton.get(), false);
                station->dataChanged = true;
                if (firstBuild) {
                    // A first build still needs its component entries in the panel; a later
                    // upgrade only tells the placed module to level up.
                    panel->AddModuleCompnents();
                    panel->DisplayComponents(true);
                } else if (StationModule* placed = station->GetSationModule(type)) {
                    placed->LevelUp();
                }
                data = panel->moduleData();
            } else {
                SetText(upgradeButtonText, Extensions::FormatTimeRemaining(*data->upgradeCompleteTime));
            }
        } else {
            // Three conditions together: a worker drone is ready, the module is undamaged and the
            // price can be paid.
            SetButton("Upgrade",
                      ModuleUpgrade::WorkerDroneReady() && data->structuralIntegrity >= 100 && Affordable());
            Show(adButton.get(), false);
        }
    } else if (const ModuleComponent* component = selectedComponent.get()) {
        // A component may not pass its module: with the module at level 3, a component at 2 can be
        // raised and one at 3 must wait. A running module upgrade blocks it as well.
        const bool upgrading = data && data->upgradeCompleteTime;
        SetButton(component->level == 0 ? "Unlock" : "Upgrade",
                  data && component->level < data->moduleLevel && !upgrading && Affordable());
        Show(adButton.get(), false);
    }
    Show(damageText.get(), data && data->structuralIntegrity < 100);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
