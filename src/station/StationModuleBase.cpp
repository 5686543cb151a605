/*
 * Runs the panel of one module kind: it finds the kind's record, works out the upgrade costs,
 * builds the component buttons and starts upgrades. Start has to come first, since it fills in the
 * timer, the component manager and moduleIndex; StartKind then runs before InitModule, so a
 * subclass can still set what InitModule reads. While moduleIndex is -1, moduleData returns null
 * and the panel treats the module as not yet ordered. Upgrades and resumed countdowns both go
 * through SetTimer, which writes the completion time to the station and raises dataChanged.
 */
#include "station/StationModuleBase.h"

#include <fmt/format.h>

#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ships/worker/WorkerDrone.h"
#include "station/ComponentManager.h"
#include "station/Costs.h"
#include "station/ModuleComponent.h"
#include "station/ModuleUpgrade.h"
#include "station/SelectedModuleComponentDisplay.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "station/Timer.h"
#include "ui/AudioManager.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

using StationComponents::ModuleComponent;

namespace {

void Tint(platform::ui::Graphic* g, bool white) {
    if (g) g->color = white ? platform::ui::Color::white() : platform::ui::Color::grey();
}

}  // namespace

// moduleIndex only decides whether to look; the record itself is found by kind. AddModule may
// return the index of another kind's record, and the lookup still gives the right one.
StationModuleData* StationModuleBase::moduleData() const {
    SpaceStation* station = SpaceStation::instance;
    return station && moduleIndex >= 0 ? station->GetModuleData(moduleType) : nullptr;
}

void StationModuleBase::Start() {
    // References already set are kept; only empty ones are looked up on the panel's own object.
    if (!upgradeTimer) upgradeTimer = gameObject()->GetComponent<Timer>();
    if (!componentManager) componentManager = gameObject()->GetComponent<StationComponents::ComponentManager>();
    moduleIndex = -1;
    if (const SpaceStationData* station = SpaceStation::StationData(); station && station->stationModules) {
        const auto& modules = *station->stationModules;
        for (size_t i = 0; i < modules.size(); ++i)
            if (modules[i].moduleType == static_cast<int>(moduleType)) {
                // The first record of the kind counts, should the list hold several.
                moduleIndex = static_cast<int>(i);
                break;
            }
    }
    StartKind();
    InitModule();
}

void StationModuleBase::ShowLevelText() {
    if (platform::ui::Text* text = moduleLevel.get()) text->text = Localizations::LocalizationSystem::Format("Level {0}", std::to_string(level));
}

// The order matters: AddModuleCompnents fills the manager's list, from which DisplayComponents
// then makes the buttons.
void StationModuleBase::InitModule() {
    SelectedModuleComponentDisplay* display = componentDisplay.get();
    if (display) display->InitComponentDisplay();
    SetRequirements(level);
    AddModuleCompnents();
    DisplayComponents(moduleIndex >= 0);
    ShowLevelText();
    // Resumes a running upgrade with the time left: completion 90 seconds from now starts a timer
    // of about 90 seconds. A missing or past time starts none.
    if (const StationModuleData* data = moduleData();
        data && data->upgradeCompleteTime && *data->upgradeCompleteTime > platform::Clock::Now())
        SetTimer((*data->upgradeCompleteTime - platform::Clock::Now()).TotalSeconds());
    if (display) {
        display->FillAvailableWorkerPanel();
        display->SetSelectedComponent(nullptr);
        display->SetAvailableWorkerPanel();
    }
}

// A kind the station does not have costs one goldprint and nothing else; once the record exists
// the goldprint falls away and the resource costs for the level apply.
void StationModuleBase::SetRequirements(int forLevel) {
    if (!moduleData()) {
        mineralCount = gasCount = organicCount = radioactiveCount = crystalCount = creditCount = 0;
        goldprintCount = 1;
        return;
    }
    goldprintCount = 0;
    SetMineralCount(forLevel);
    SetGasCount(forLevel);
    SetOrganicCount(forLevel);
    SetRadioactiveCount(forLevel);
    SetCrystalCount();
    SetCreditCount();
}

void StationModuleBase::SetMineralCount(int forLevel) { mineralCount = Costs::Scaled(forLevel, baseMineral); }
void StationModuleBase::SetGasCount(int forLevel) { gasCount = Costs::Scaled(forLevel, baseGas); }
// Organic matter is asked for from level 10 and radioactive matter from level 15: at level 12 the
// first is scaled from its base and the second is still 0.
void StationModuleBase::SetOrganicCount(int forLevel) {
    organicCount = forLevel > 9 ? Costs::Scaled(forLevel, baseOrganic) : 0;
}
void StationModuleBase::SetRadioactiveCount(int forLevel) {
    radioactiveCount = forLevel > 14 ? Costs::Scaled(forLevel, baseRadioactive) : 0;
}
void StationModuleBase::SetCrystalCount() { crystalCount = 0; }
void StationModuleBase::SetCreditCount() { creditCount = 0; }

// Fills the manager only while its list is empty, so running InitModule again does not add the
// same components twice.
void StationModuleBase::AddModuleCompnents() {
    StationComponents::ComponentManager* manager = componentManager.get();
    const StationModuleData* data = moduleData();
    if (!manager || !data || !data->components || data->components->empty() || !manager->moduleComponents.empty())
        return;
    for (const StationComponents::ModuleComponentData& c : *data->components) manager->AddModuleComponent(c);
}

// The old buttons go in either case, so calling this with false simply clears the panel.
void StationModuleBase::DisplayComponents(bool show) {
    for (const auto& b : buttons_)
        if (ModuleComponent* button = b.get()) button->Remove();
    buttons_.clear();
    StationComponents::ComponentManager* manager = componentManager.get();
    if (!show || !manager || !componentTemplate) return;
    platform::GameObject* parent = componentContainer ? componentContainer.get() : gameObject();
    // A copy, so the loop stays valid even if the manager's list changes while the buttons are
    // being set up.
    const std::vector<StationComponents::ModuleComponentData> records = manager->moduleComponents;
    for (const auto& record : records)
        if (ModuleComponent* button = platform::Instantiate(componentTemplate, parent)) {
            button->InitComponent(record);
            buttons_.emplace_back(button);
        }
    if (componentRoom) SpreadButtons(*componentRoom);
}

// Saved places may put buttons over each other or outside the room; the buttons move apart inside it.
void StationModuleBase::SpreadButtons(const TileRoom& room) {
    // Both lists are filled together, so index i means the same button in each. SpreadTiles keeps
    // that order and leaves the centres alone if the tiles do not fit. With tiles of 100 by 120, a
    // gap of 10 and ample room, two buttons saved at (0, 0) end up at (0, 0) and (-110, 0).
    std::vector<platform::ui::RectTransform*> rects;
    std::vector<platform::Vector2> centres;
    for (const auto& b : buttons_)
        if (ModuleComponent* button = b.get()) {
            rects.push_back(platform::ui::RectTransform::Of(button->gameObject()));
            centres.push_back(rects.back()->anchoredPosition);
        }
    SpreadTiles(centres, room);
    for (size_t i = 0; i < rects.size(); ++i) rects[i]->anchoredPosition = centres[i];
}

void StationModuleBase::SetTimer(double seconds) {
    Timer* timer = upgradeTimer.get();
    SpaceStation* station = SpaceStation::instance;
    if (!timer || !station) return;
    // InitTimer comes first because CompletionTime is read from the timer straight after. Without
    // a timer or a station nothing is stored.
    timer->InitTimer(seconds);
    station->SetModuleUpgradeTime(moduleType, timer->CompletionTime);
    station->dataChanged = true;
}

void StationModuleBase::SelectModule() { SelectComponent(nullptr); }

// Buttons are matched by title rather than by pointer, so a component object other than the button
// itself can mark it. Null deselects every button and empties the selection.
void StationModuleBase::SelectComponent(ModuleComponent* component) {
    selectedModuleComponent = component;
    for (const auto& b : buttons_)
        if (ModuleComponent* button = b.get()) button->SetSelected(component && button->title == component->title);
    if (SelectedModuleComponentDisplay* display = componentDisplay.get()) display->SetSelectedComponent(component);
}

void StationModuleBase::SetModuleButtonSelected(bool selected) {
    if (platform::ui::Button* button = moduleButton.get())
        for (auto* text : button->gameObject()->GetComponentsInChildren<platform::ui::Text>()) Tint(text, selected);
    Tint(moduleImage.get(), selected);
}

// The drone is checked before anything else, so no module is ordered without one. Returns true
// once the upgrade has been set going.
bool StationModuleBase::UpgradeModuleLevel() {
    SpaceStation* station = SpaceStation::instance;
    if (!station || !ModuleUpgrade::WorkerDroneReady()) {
        if (AudioManager* audio = AudioManager::instance) audio->Play("Error");
        return false;
    }
    if (moduleIndex < 0 || !moduleData()) {
        // Level 0 makes this an order: the record exists from here on, while the module is still
        // to be built.
        moduleIndex = station->AddModule(moduleType, 0);
    }
    // Fetched only now, because AddModule changes the module list and a pointer taken earlier may
    // no longer hold.
    StationModuleData* data = moduleData();
    if (!data) return false;
    if (platform::ui::Text* text = moduleLevel.get()) text->text = Localizations::LocalizationSystem::Format("Level {0}", std::to_string(data->moduleLevel));
    // The duration follows the present level, 0 for a fresh order; the level itself is not raised
    // here.
    SetTimer(Costs::ModuleUpgradeSeconds(data->moduleLevel));
    // A module just ordered may have no scene object yet; then no drone is sent, but the upgrade
    // still counts as started.
    if (StationModule* module = station->GetSationModule(moduleType)) Ships::WorkerDrone::AttendUpgrade(*module);
    return true;
}

// Follows the record's level, so a change made elsewhere shows without a call to this panel. The
// text is assigned only when it differs, and is empty while there is no record.
void StationModuleBase::Update() {
    const StationModuleData* data = moduleData();
    if (platform::ui::Text* text = moduleLevel.get()) {
        std::string shown = data ? Localizations::LocalizationSystem::Format("Level {0}", std::to_string(data->moduleLevel)) : "";
        if (text->text != shown) text->text = std::move(shown);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
