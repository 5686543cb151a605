/*
 * Drives the panel that builds and levels one module kind and upgrades and staffs its components.
 * LoadModule fixes the kind and fills the panel; SetSelectedComponent then switches between the
 * module and one component through isModule, which decides the price, the highlighting and what
 * Upgrade does. Module work is timed: UpgradeModuleLevel stores a completion time, and Update
 * polls it until CheckForModuleUpgradeCompleted raises the level. Component upgrades take effect
 * at once. Record pointers are fetched again after any call that may move the station's module
 * records.
 */
#include "station/ModuleUpgrade.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "fabrication/RequirementsPanelManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "ships/ShipManager.h"
#include "ships/worker/WorkerDrone.h"
#include "station/Costs.h"
#include "station/ModuleComponent.h"
#include "station/ModuleTypeNames.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "station/Timer.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

using StationComponents::ModuleComponent;

namespace {

constexpr int kMaxComponentLevel = 20;
constexpr const char* kWorkerFigure = "Icons/PaperDoll_Small";
constexpr const char* kEmptyFigure = "Icons/PaperDoll_Small_Empty";

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(sound);
}

// Update runs this on every frame, so the text is written only when it differs. An unset reference
// is ignored.
void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    if (platform::ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

void SetShown(platform::Component* widget, bool shown) {
    if (widget && widget->gameObject()->activeSelf() != shown) widget->gameObject()->SetActive(shown);
}

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void Tint(platform::ui::Graphic* graphic, bool selected) {
    if (graphic) graphic->color = selected ? platform::ui::Color::white() : platform::ui::Color::grey();
}

// A completion time that has passed no longer counts as upgrading, even while the record still
// holds it. CanUpgrade uses this for components, but for the module itself it refuses as long as
// any time is set.
bool IsUpgrading(const StationModuleData& data) {
    return data.upgradeCompleteTime && *data.upgradeCompleteTime > platform::Clock::Now();
}

// The amount of one cost kind for buying level + 1 from `level`: L × base, from a threshold of L on.
int CostFor(int level, int base, int fromLevel) {
    // Widened before adding, so the highest int level does not overflow.
    const int64_t bought = static_cast<int64_t>(level) + 1;
    // With fromLevel 10, level 8 buys level 9 and costs 0, while level 9 buys level 10 and is the
    // first to be charged.
    return bought >= fromLevel ? Costs::Scaled(level, base) : 0;
}

}  // namespace

StationModuleData* ModuleUpgrade::moduleData() const {
    SpaceStation* station = SpaceStation::instance;
    return station ? station->GetModuleData(moduleType) : nullptr;
}

int ModuleUpgrade::WorkerPool() {
    const SpaceStation* station = SpaceStation::instance;
    const StationModuleData* center =
        station ? station->GetModuleData(StationModuleTypes::CommandCenter) : nullptr;
    if (!center || center->moduleLevel <= 0) return 0;
    // Doubled in 64 bits and then capped, so a huge level gives the largest int and not a negative
    // pool. A command center at level 3 gives 6 places.
    const int64_t pool = 2 * static_cast<int64_t>(center->moduleLevel);
    return static_cast<int>(std::min<int64_t>(pool, std::numeric_limits<int>::max()));
}

// --- Costs -------------------------------------------------------------------------------------------

void ModuleUpgrade::SetMineralCount(int level) {
    // These setters choose their base price by isModule, so it must be right before they are
    // called; SetRequirements sees to that.
    mineralCount = CostFor(level, isModule ? baseModuleMineral : baseComponentMineral, 1);
}
void ModuleUpgrade::SetGasCount(int level) {
    gasCount = CostFor(level, isModule ? baseModuleGas : baseComponentGas, 1);
}
void ModuleUpgrade::SetOrganicCount(int level) {
    // Organics are first charged for level 10, so the count stays 0 while the current level is 8
    // or lower.
    organicCount = CostFor(level, isModule ? baseModuleOrganic : baseComponentOrganic, 10);
}
void ModuleUpgrade::SetRadioactiveCount(int level) {
    // Radioactives join the price at level 15: none at current level 13, charged from 14 on.
    radioactiveCount = CostFor(level, isModule ? baseModuleRadioactive : baseComponentRadioactive, 15);
}
// Blueprints and goldprints are not charged for module work in this panel.
void ModuleUpgrade::SetBlueprintCount(int) { blueprintCount = 0; }
void ModuleUpgrade::SetGoldprintCount(int) { goldprintCount = 0; }

void ModuleUpgrade::SetRequirements(bool forModule, int level) {
    // The cost setters read isModule, so it is swapped to the requested kind while they run and
    // then put back. Without the restore, asking for a price would change what the panel has
    // selected.
    const bool shown = isModule;
    isModule = forModule;
    SetMineralCount(level);
    SetGasCount(level);
    SetOrganicCount(level);
    SetRadioactiveCount(level);
    SetBlueprintCount(level);
    SetGoldprintCount(level);
    isModule = shown;
    if (RequirementsPanelManager* panel = requirementsPanel.get())
        panel->InitPanel(mineralCount, gasCount, organicCount, radioactiveCount, 0, 0, blueprintCount,
                         goldprintCount);
}

// --- Showing a module --------------------------------------------------------------------------------

void ModuleUpgrade::ShowModuleLevels(const StationModuleData* data) {
    // Only the level line is cleared here. When LoadModule finds no record, its following
    // SetSelectedComponent call sets the current and next figures to 0 and 1.
    if (!data) {
        SetText(moduleLevel, "");
        return;
    }
    SetText(moduleLevel, Localizations::LocalizationSystem::Format("Level {0}", std::to_string(data->moduleLevel)));
    SetText(currentLevelText, std::to_string(data->moduleLevel));
    SetText(nextLevelText, std::to_string(static_cast<int64_t>(data->moduleLevel) + 1));
}

// A component at level 19 shows 20 as its next level; at level 20 the figure is hidden.
void ModuleUpgrade::ShowNextLevel(int level) {
    platform::ui::Text* next = nextLevelText.get();
    if (!next) return;
    SetShown(next, level < kMaxComponentLevel);
    if (level < kMaxComponentLevel) SetText(nextLevelText, std::to_string(level + 1));
}

void ModuleUpgrade::LoadModule(StationModuleTypes type) {
    // Must come first: moduleData and the selection code below look everything up by this field.
    moduleType = type;
    if (platform::ui::Image* image = moduleImage.get())
        image->sprite = platform::Resources::LoadSprite(fmt::format("Icons/{0}Icon", ModuleTypeName(type)));
    SetText(moduleTitle, ModuleDisplayName(type));
    const StationModuleData* data = moduleData();
    ShowModuleLevels(data);
    // Selects the module itself, so no component of the previously shown kind stays selected, and
    // loads the module's price.
    SetSelectedComponent(nullptr);
    // Called even without a record, because the buttons of the previous kind still have to be
    // cleared.
    DisplayComponents(data != nullptr);
}

void ModuleUpgrade::SelectModule() { SetSelectedComponent(nullptr); }

// Null selects the module, anything else that component. Each branch sets isModule and shownLevel,
// from which the shared tail derives price and highlighting.
void ModuleUpgrade::SetSelectedComponent(ModuleComponent* component) {
    // Stays 0 for a module without a record, so the price shown is that of building level 1.
    int shownLevel = 0;
    if (!component) {
        isModule = true;
        selectedComponent = nullptr;
        SetText(componentTitle, ModuleDisplayName(moduleType));
        SetText(componentDescription, "");
        SetShown(workerPanel, false);
        if (const StationModuleData* data = moduleData()) {
            shownLevel = data->moduleLevel;
            SetText(structuralIntegrityText, platform::FormatN(data->structuralIntegrity, 0) + "%");
        } else {
            SetText(structuralIntegrityText, "");
        }
        SetText(currentLevelText, std::to_string(shownLevel));
        // ShowNextLevel may have hidden this figure for a component at the top level, so it has to
        // be turned on again.
        SetShown(nextLevelText.get(), true);
        SetText(nextLevelText, std::to_string(static_cast<int64_t>(shownLevel) + 1));
    } else {
        SetShown(workerPanel, true);
        selectedComponent = component;
        isModule = false;
        SetText(componentTitle, component->title);
        SetText(componentDescription, component->description);
        assignedWorkers = component->assignedWorkers;
        SetText(assignedWorkersText, std::to_string(assignedWorkers));
        SetShown(decreaseWorkers.get(), component->assignedWorkers >= 1);
        // The pool is full once every worker on board has a place, whatever this component could take.
        const SpaceStation* station = SpaceStation::instance;
        // Adding a worker needs room in two places: the station-wide pool here and the component's
        // own maximum below. With a pool of 6 and 6 assigned, the button is hidden even if the
        // component has places free.
        const bool poolLeft = station && station->GetAssignedWorkerCount() < WorkerPool();
        SetShown(increaseWorkers.get(), component->assignedWorkers < component->GetMaxWorkers() && poolLeft);
        shownLevel = component->level;
        SetText(currentLevelText, std::to_string(shownLevel));
        ShowNextLevel(shownLevel);
    }
    // Runs after the branches because it needs the new isModule and shownLevel; the price left
    // from the previous selection is replaced.
    SetRequirements(isModule, shownLevel);
    SetModuleButtonSelected(isModule);
    SetComponentButtonColors(component);
}

void ModuleUpgrade::SetModuleButtonSelected() { SetModuleButtonSelected(isModule); }

void ModuleUpgrade::SetModuleButtonSelected(bool selected) {
    if (platform::ui::Button* button = moduleButton.get())
        Tint(button->gameObject()->GetComponent<platform::ui::Image>(), selected);
    Tint(moduleImage.get(), selected);
    Tint(moduleTitle.get(), selected);
    Tint(moduleLevel.get(), selected);
}

// Buttons are matched by title and not by identity, so components of one module need distinct
// titles. Null leaves every button unselected.
void ModuleUpgrade::SetComponentButtonColors(ModuleComponent* component) {
    for (const auto& button : components_)
        if (ModuleComponent* b = button.get()) b->SetSelected(component && b->title == component->title);
}

void ModuleUpgrade::DisplayComponents(bool show) {
    // The old buttons go first, so calling this again replaces the row and does not add to it.
    // With show false, clearing is all that happens.
    ClearComponents();
    if (!show || !componentTemplate) return;
    const StationModuleData* data = moduleData();
    if (!data || !data->components) return;
    // Copied first: making the buttons must not depend on the record staying where it is.
    const std::vector<StationComponents::ModuleComponentData> records = *data->components;
    // Without a container the buttons are placed directly under the panel's own object.
    platform::GameObject* parent = componentContainer ? componentContainer.get() : gameObject();
    for (const auto& record : records) {
        // Components of attributes this game does not know are kept in the save but not offered.
        if (!IsAttributeType(static_cast<int>(record.attributeType))) continue;
        if (ModuleComponent* button = platform::Instantiate(componentTemplate, parent)) {
            button->InitComponent(record);
            components_.emplace_back(button);
        }
    }
}

void ModuleUpgrade::ClearComponents() {
    for (const auto& button : components_)
        if (ModuleComponent* b = button.get()) b->Remove();
    components_.clear();
}

// --- Building and upgrading --------------------------------------------------------------------------

bool ModuleUpgrade::CanUpgrade() const {
    const RequirementsPanelManager* costs = requirementsPanel.get();
    // Without a requirements panel nothing counts as affordable, so every path below returns
    // false. Upgrade relies on this when it uses the panel without a further null check.
    const bool affordable = costs && costs->isUpgradable;
    const StationModuleData* data = moduleData();
    if (isModule) {
        // For a first build only the price is checked here. UpgradeModuleLevel tests for a free
        // drone itself and returns false without one, so nothing is charged.
        if (!data) return affordable;
        // A completion time that is already due blocks too, until CheckForModuleUpgradeCompleted
        // has dealt with it.
        if (data->upgradeCompleteTime) return false;
        return WorkerDroneReady() && data->structuralIntegrity >= 100 && affordable;
    }
    // A component may catch up with its module but not pass it: in a level 3 module it can go from
    // 2 to 3, not from 3 to 4.
    const ModuleComponent* component = selectedComponent.get();
    if (!component || !data) return false;
    // The stocks must cover a component's price as they must a module's; otherwise the price would be
    // taken from stocks that cannot pay it, which stop at 0.
    return component->level < data->moduleLevel && !IsUpgrading(*data) && affordable;
}

void ModuleUpgrade::SetUpgradeButton(const char* label, bool enabled) {
    SetText(upgradeButtonText, label);
    if (platform::ui::Button* button = upgradeButton.get()) button->interactable = enabled;
}

void ModuleUpgrade::SetAdButtonShown(bool shown) { SetShown(adButton.get(), shown); }

void ModuleUpgrade::Upgrade() {
    RequirementsPanelManager* costs = requirementsPanel.get();
    // Refreshes the panel first, since CanUpgrade reads its isUpgradable flag and the stocks may
    // have changed since the price was set.
    if (costs) costs->UpdateRequirements();
    if (!CanUpgrade()) {
        Play("Error");
        return;
    }
    if (!isModule) {
        // Paid before the upgrade, because UpgradeComponent loads the price of the following level
        // into the same panel. Paying afterwards would charge that one. A module is paid only once
        // its work has started, so a failed start costs nothing.
        costs->DecrementResources();
        UpgradeComponent();
    } else if (UpgradeModuleLevel()) {
        costs->DecrementResources();
    }
}

bool ModuleUpgrade::WorkerDroneReady() {
    return !Ships::ShipManager::instance || StationModule::FreeWorkerDrone();
}

bool ModuleUpgrade::UpgradeModuleLevel() {
    SpaceStation* station = SpaceStation::instance;
    if (!station || !WorkerDroneReady()) {
        Play("Error");
        return false;
    }
    // A first build gets a record at level 0, which gives the completion time a place to be kept.
    // The record is looked up again below because adding one can move the others.
    if (!moduleData()) station->AddModule(moduleType, 0);
    const StationModuleData* data = moduleData();
    if (!data) {
        Play("Error");
        return false;
    }
    SetText(moduleLevel, Localizations::LocalizationSystem::Format("Level {0}", std::to_string(data->moduleLevel)));
    // The duration follows from the level being left, so a first build is timed by level 0.
    const double seconds = Costs::ModuleUpgradeSeconds(data->moduleLevel);
    platform::DateTime completion;
    // The timer, when there is one, supplies the completion time, so its own display and the
    // stored time agree. Without it the time is reckoned directly.
    if (Timer* timer = upgradeTimer.get()) {
        timer->InitTimer(seconds);
        completion = timer->CompletionTime;
    } else {
        completion = Timer::SecondsFromNow(seconds);
    }
    // Update and the completion check read this stored time and not the timer.
    station->SetModuleUpgradeTime(moduleType, completion);
    station->dataChanged = true;
    // A module that is not built yet has no object for the drone to circle.
    if (StationModule* module = station->GetSationModule(moduleType))
        Ships::WorkerDrone::AttendUpgrade(*module);
    return true;
}

void ModuleUpgrade::CheckForModuleUpgradeCompleted() {
    SpaceStation* station = SpaceStation::instance;
    const StationModuleData* data = moduleData();
    if (!station || !data || !data->upgradeCompleteTime) return;
    // A time exactly equal to now counts as finished. Until then each call only refreshes the
    // countdown.
    if (*data->upgradeCompleteTime > platform::Clock::Now()) {
        SetText(upgradeButtonText, Extensions::FormatTimeRemaining(*data->upgradeCompleteTime));
        SetAdButtonShown(true);
        return;
    }

    platform::Debug::Log("Upgrade Complete.");
    // A missing placed module marks a first build, so this must be asked before AddModule is
    // called below.
    StationModule* module = station->GetSationModule(moduleType);
    const bool firstBuild = module == nullptr;
    if (firstBuild) station->AddModule(moduleType, 1);
    station->CompleteModuleUpgrade(moduleType);
    // The module's own redraw runs once the record has its new level, so it draws that level.
    if (firstBuild)
        DisplayComponents(true);
    else if (StationModule* placed = station->GetSationModule(moduleType))
        placed->LevelUp();

    // Looked up again, as the calls above can move or change the record; the level logged, shown
    // and priced below must be the new one.
    data = moduleData();
    const int level = data ? data->moduleLevel : 0;
    SaveSystem::AddActivity(
        fmt::format("{0} {1}", level == 1 ? "Built" : "Upgraded", ModuleTypeName(moduleType)));
    ShowModuleLevels(data);
    SetRequirements(isModule, level);
    SetUpgradeButton("Upgrade", true);
}

bool ModuleUpgrade::UpgradeComponent() {
    ModuleComponent* component = selectedComponent.get();
    SpaceStation* station = SpaceStation::instance;
    if (!component || !station) return false;
    // The button's copy is raised first, and the panel figures and the price follow from it. The
    // same level is then written to the station's record, found by module kind and attribute type.
    component->level = Costs::NextLevel(component->level);
    SetText(currentLevelText, std::to_string(component->level));
    ShowNextLevel(component->level);
    SetRequirements(isModule, component->level);
    station->UpdateModuleComponentLevel(moduleType, component->attributeType, component->level);
    station->dataChanged = true;
    return true;
}

// --- Workers -----------------------------------------------------------------------------------------

void ModuleUpgrade::AssignWorker() {
    // Workers belong to components, so the request is ignored while the module itself is selected.
    if (!isModule) AddRemoveWorker(1);
}

void ModuleUpgrade::UnassignWorker() {
    if (!isModule) AddRemoveWorker(-1);
}

void ModuleUpgrade::AddRemoveWorker(int delta) {
    ModuleComponent* component = selectedComponent.get();
    const SpaceStation* station = SpaceStation::instance;
    if (!component || !station) return;
    // Every worker on board already has a place: the pool, not the component, is the limit here.
    if (delta > 0 && station->GetAssignedWorkerCount() >= WorkerPool()) return;
    component->AssignWorkers(delta);
    // Read back from the component and not added up here, so the panel shows the count the
    // component actually holds.
    assignedWorkers = component->assignedWorkers;
    SetText(assignedWorkersText, std::to_string(assignedWorkers));
    SetShown(decreaseWorkers.get(), assignedWorkers > 0);
    SetShown(increaseWorkers.get(), assignedWorkers < component->GetMaxWorkers());
    SetAvailableWorkerPanel();
}

void ModuleUpgrade::FillAvailableWorkerPanel() {
    if (!filledWorkerPanel_ && availableWorkerImages.empty()) {
        // The search runs only if the list was not filled beforehand. The panel's own image is
        // left out, since it is not a worker figure.
        if (platform::GameObject* panel = availableWorkerPanel.get())
            for (platform::ui::Image* figure : panel->GetComponentsInChildren<platform::ui::Image>(true))
                if (figure->gameObject() != panel) availableWorkerImages.emplace_back(figure);
    }
    // Set even when no panel was found, so the search is made at most once.
    filledWorkerPanel_ = true;
    SetAvailableWorkerPanel();
}

// The first slots show free workers, the next ones taken places, and slots beyond the pool are
// hidden. With a pool of 6 and 4 assigned, slots 0 and 1 are filled, 2 to 5 empty, and the rest
// hidden.
void ModuleUpgrade::SetAvailableWorkerPanel() {
    const SpaceStation* station = SpaceStation::instance;
    const int pool = WorkerPool();
    const int used = station ? station->GetAssignedWorkerCount() : 0;
    for (size_t i = 0; i < availableWorkerImages.size(); ++i) {
        platform::ui::Image* figure = availableWorkerImages[i].get();
        if (!figure) continue;
        const int64_t slot = static_cast<int64_t>(i);
        SetShown(figure, slot < pool);
        if (slot >= pool) continue;
        // If more workers are assigned than the pool holds, the difference is negative and every
        // visible slot is drawn empty.
        const char* sprite = slot < static_cast<int64_t>(pool) - used ? kWorkerFigure : kEmptyFigure;
        // A figure that already carries this sprite name is not loaded again.
        if (figure->sprite.name != sprite) figure->sprite = platform::Resources::LoadSprite(sprite);
    }
    // Shown while the pool has a worker left, whatever the component's own limit said just before.
    SetShown(increaseWorkers.get(), used < pool);
}

// --- Frame -------------------------------------------------------------------------------------------

void ModuleUpgrade::Start() { FillAvailableWorkerPanel(); }

// Recomputes the button's label and state each frame from the record and the selection, so changes
// made elsewhere show without a notification.
void ModuleUpgrade::Update() {
    const StationModuleData* data = moduleData();
    if (isModule) {
        if (data && data->upgradeCompleteTime) {
            SetAdButtonShown(true);
            // Disabled before the completion check, which enables it again if the work has just
            // finished.
            if (platform::ui::Button* button = upgradeButton.get()) button->interactable = false;
            CheckForModuleUpgradeCompleted();
            // Completion may have moved the record, and the damage text below still reads it.
            data = moduleData();
        } else {
            SetUpgradeButton(data ? "Upgrade" : "Build", CanUpgrade());
            SetAdButtonShown(false);
        }
    } else if (const ModuleComponent* component = selectedComponent.get()) {
        SetUpgradeButton(component->level == 0 ? "Unlock" : "Upgrade", CanUpgrade());
        SetAdButtonShown(false);
    } else {
        // A component was selected but its button no longer exists, so there is nothing to act on.
        SetUpgradeButton("Unlock", false);
    }
    // Uses the same limit of 100 below which CanUpgrade refuses work on an existing module.
    SetShown(damageText.get(), data && data->structuralIntegrity < 100);
}

void ModuleUpgrade::Describe(Fields& out) const {
    out.emplace_back("moduleType", ModuleTypeName(moduleType));
    out.emplace_back("isModule", isModule ? "true" : "false");
    if (const platform::ui::Button* button = upgradeButton.get())
        out.emplace_back("upgradeEnabled", button->interactable ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
