/*
 * Drives one component button: a record fills it, and its level text and worker figures then
 * follow the game state each frame. Level, title and prices live on the button as copies, while
 * the worker figures are read from the station's record through module() and GetComponentData().
 * Clicks climb the object tree to the panel that owns the button, and staffing changes go through
 * the station. Both drawing paths remember what they last showed, so an unchanged frame costs only
 * the lookup and comparison.
 */
#include "station/ModuleComponent.h"

#include <fmt/format.h>

#include "persistence/records/StationModuleData.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Numbers.h"
#include "station/Costs.h"
#include "station/ModuleUpgrade.h"
#include "station/StationModuleBase.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::StationComponents {

namespace {
constexpr const char* kWorkerFigure = "Icons/PaperDoll_Small";
constexpr const char* kEmptyFigure = "Icons/PaperDoll_Small_Empty";
constexpr platform::ui::Color kUnselected = platform::ui::Color::grey();

void Tint(platform::ui::Graphic* graphic, bool selected) {
    if (graphic) graphic->color = selected ? platform::ui::Color::white() : kUnselected;
}
}  // namespace

StationModuleData* ModuleComponent::module() const {
    SpaceStation* station = SpaceStation::instance;
    return station ? station->GetModuleData(moduleType) : nullptr;
}

// The module and attribute types must be copied before DisplayWorkers() runs, because its record
// lookup depends on them.
void ModuleComponent::InitComponent(const ModuleComponentData& record) {
    moduleType = record.moduleType;
    attributeType = record.attributeType;
    title = record.title.value_or("");
    description = record.description.value_or("");
    assignedWorkers = record.assignedWorkers;
    level = record.level;
    boxLocation = record.boxLocation.value_or(std::vector<float>{});
    if (auto* text = levelText.get()) text->text = Localizations::LocalizationSystem::Format("Level {0}", std::to_string(level));
    levelShown_.Remember(level);
    // An empty memory equals no pair, so the DisplayWorkers() call below redraws even when the new
    // record has the same figures as the old one.
    workersShown_.reset();
    if (auto* text = titleText.get()) text->text = Localizations::LocalizationSystem::GetLocalisedValue(title);
    // With fewer than two coordinates the button stays where it already is.
    if (boxLocation.size() >= 2) {
        platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(gameObject());
        rect->anchoredPosition = {boxLocation[0], boxLocation[1]};
    }
    DisplayWorkers();
}

// The search starts at the parent, and the nearest ancestor holding either kind of panel wins.
// With no panel above, the click does nothing.
void ModuleComponent::SetSelected() {
    for (platform::GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        if (auto* panel = o->GetComponent<UIs::ModuleUpgrade>()) {
            panel->SetSelectedComponent(this);
            return;
        }
        if (auto* panel = o->GetComponent<UIs::StationModuleBase>()) {
            panel->SelectComponent(this);
            return;
        }
    }
}

void ModuleComponent::SetSelected(bool selected) {
    isSelected = selected;
    Tint(background.get(), selected);
    Tint(titleText.get(), selected);
    Tint(levelText.get(), selected);
    for (const auto& figure : workerImages) Tint(figure.get(), selected);
}

// Null when there is no station, no such module or no such component, so callers must check.
ModuleComponentData* ModuleComponent::GetComponentData() const {
    StationModuleData* data = module();
    return data ? SpaceStation::FindComponent(*data, attributeType) : nullptr;
}

int ModuleComponent::GetMaxWorkers() const {
    const ModuleComponentData* record = GetComponentData();
    return record ? StationComponents::GetMaxWorkers(*record) : 0;
}

void ModuleComponent::AssignWorkers(int delta) {
    if (SpaceStation* station = SpaceStation::instance) {
        // The station's answer replaces the local count, so the button does not work out limits
        // itself.
        assignedWorkers = station->AssignWorkersToComponent(moduleType, attributeType, delta);
        station->dataChanged = true;
    }
    DisplayWorkers();
}

// A missing record counts as 0 places and hides every figure. At level 5 a component takes round(5
// / 2.5) + 1 = 3 workers; with 2 assigned, slots 0 and 1 are filled, slot 2 is empty and later
// ones are hidden.
void ModuleComponent::DisplayWorkers() {
    const ModuleComponentData* record = GetComponentData();
    const int maxWorkers = record ? StationComponents::GetMaxWorkers(*record) : 0;
    const int workers = record ? record->assignedWorkers : 0;
    if (workersShown_ == std::pair{maxWorkers, workers}) return;
    workersShown_ = {maxWorkers, workers};
    for (size_t i = 0; i < workerImages.size(); ++i) {
        platform::ui::Image* figure = workerImages[i].get();
        if (!figure) continue;
        const int slot = static_cast<int>(i);
        figure->gameObject()->SetActive(slot < maxWorkers);
        if (slot >= maxWorkers) continue;
        const char* sprite = slot < workers ? kWorkerFigure : kEmptyFigure;
        if (figure->sprite.name != sprite) figure->sprite = platform::Resources::LoadSprite(sprite);
    }
}

void ModuleComponent::SetRequirements(int forLevel) {
    SetMineralCount(forLevel);
    SetGasCount(forLevel);
    SetOrganicCount(forLevel);
    SetRadioactiveCount(forLevel);
}

// With the default base of 400, level 3 gives (3 + 1) × 400 = 1600.
void ModuleComponent::SetMineralCount(int forLevel) { mineralCount = Costs::Scaled(forLevel, baseMineral); }
void ModuleComponent::SetGasCount(int forLevel) { gasCount = Costs::Scaled(forLevel, baseGas); }
// Written only from level 10, where the default base gives (10 + 1) × 10 = 110.
void ModuleComponent::SetOrganicCount(int forLevel) {
    if (forLevel >= 10) organicCount = Costs::Scaled(forLevel, baseOrganic);
}
void ModuleComponent::SetRadioactiveCount(int forLevel) {
    if (forLevel >= 15) radioactiveCount = Costs::Scaled(forLevel, baseRadioactive);
}

void ModuleComponent::Remove() {
    // Hiding first takes the button off the panel regardless of when the destruction takes effect.
    gameObject()->SetActive(false);
    platform::Destroy(gameObject());
}

void ModuleComponent::Start() {
    SetRequirements(level);
    // Applies the tint for a selection flag set before the start.
    SetSelected(isSelected);
}

void ModuleComponent::Update() {
    if (auto* text = levelText.get(); text && levelShown_.Changes(level)) {
        std::string shown = Localizations::LocalizationSystem::Format("Level {0}", std::to_string(level));
        if (text->text != shown) text->text = std::move(shown);
    }
    DisplayWorkers();
}

void ModuleComponent::Describe(Fields& out) const {
    out.emplace_back("title", title);
    out.emplace_back("level", std::to_string(level));
    out.emplace_back("assignedWorkers", std::to_string(assignedWorkers));
}

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
