/*
 * Runs the research service and the screen around it. LoadResearchItems, which needs loaded save
 * data, merges the built-in technologies into the save; after that Update completes the topics
 * that are due. ResearchComplete writes the result into the save's topics, which
 * IsTechnologyResearched reads and SetSelectorButtonsActive turns into shown or hidden module and
 * drone buttons. On the screen, ShowSelector picks one of three button rows and ShowContent picks
 * the view that goes with it by a single number.
 */
#include "research/ResearchUIManager.h"

#include <array>

#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/io/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "research/ResearchDefinitions.h"
#include "research/TechResearch.h"
#include "ships/ShipManager.h"
#include "station/ModuleUpgrade.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Research {

namespace {

namespace ui = platform::ui;

constexpr ui::Color kHighlight{0.95f, 0.96f, 0.5f, 0.47f};
constexpr ui::Color kPlain{1, 1, 1, 0.47f};
// The drone selector's buttons: worker, mining, combat, sentry.
constexpr size_t kSentryButton = 3;

// The module kinds a technology opens, as (module kind, technology).
constexpr std::array<std::pair<StationModuleTypes, ResearchTypes>, 5> kOpenedModules{{
    {StationModuleTypes::Industry, ResearchTypes::IndustrialModule},
    {StationModuleTypes::PowerModule, ResearchTypes::PowerModule},
    {StationModuleTypes::AgricultureHub, ResearchTypes::AgricultureModule},
    {StationModuleTypes::Habitation, ResearchTypes::HabitationModule},
    {StationModuleTypes::Drydock, ResearchTypes::DryDockModule},
}};

// Null while no save is loaded or the save has no research list; the callers then act as if
// nothing were researched.
std::vector<ResearchItem>* Topics() {
    return SaveSystem::data && SaveSystem::data->researchItems ? &*SaveSystem::data->researchItems : nullptr;
}

void SetShown(platform::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// A button without a child named Text gives null, and Tint then colours only the background. The
// button itself must not be null.
ui::Text* Label(const ui::Button* button) {
    platform::Transform* text = button->gameObject()->transform.Find("Text");
    return text ? text->gameObject()->GetComponent<ui::Text>() : nullptr;
}

void Tint(const platform::Ref<ui::Button>& button, ui::Color image, ui::Color text) {
    if (!button) return;
    if (auto* background = button->gameObject()->GetComponent<ui::Image>()) background->color = image;
    if (ui::Text* label = Label(button.get())) label->color = text;
}

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance) audio->Play(sound);
}

}  // namespace

// The first one awake stays the instance, and OnDestroy clears the pointer only for that one.
void ResearchUIManager::Awake() {
    if (!instance) instance = this;
}

void ResearchUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ResearchUIManager::IsTechnologyResearched(ResearchTypes type) {
    const std::vector<ResearchItem>* topics = Topics();
    if (!topics) return false;
    for (const ResearchItem& topic : *topics)
        if (topic.Index == static_cast<int>(type)) return topic.IsUnlocked;
    return false;
}

void ResearchUIManager::LoadResearchItems() {
    if (!SaveSystem::data) return;
    if (!SaveSystem::data->researchItems) SaveSystem::data->researchItems.emplace();
    for (ResearchItem& definition : BuiltInResearchItems())
        Extensions::AddResearchItem(*SaveSystem::data->researchItems, std::move(definition));
    // Comes after the merge, so that the list already holds the technologies this save did not
    // have before.
    if (techResearch) techResearch->InitResearch();
    SetSelectorButtonsActive();
}

// The loop goes on after a match, so entries that share the Index are marked alike; an Index that
// is not in the list changes no topic.
void ResearchUIManager::ResearchComplete(ResearchTypes type) {
    if (std::vector<ResearchItem>* topics = Topics()) {
        for (ResearchItem& topic : *topics) {
            if (topic.Index != static_cast<int>(type)) continue;
            topic.IsUnlocked = true;
            // Keeps a set unlockTime meaning that the research is still running.
            topic.unlockTime.reset();
        }
    }
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
    SetSelectorButtonsActive();
}

void ResearchUIManager::SetSelectorButtonsActive() {
    for (auto [kind, technology] : kOpenedModules) {
        // The module kind's number is also its place in stationButtons. A kind that is not in
        // kOpenedModules keeps the visibility it has, and a slot beyond the end of the list is
        // skipped.
        const size_t slot = static_cast<size_t>(kind);
        if (slot < stationButtons.size() && stationButtons[slot])
            SetShown(stationButtons[slot]->gameObject(), IsTechnologyResearched(technology));
    }
    // The sentry kind has nothing to upgrade before its research opens it.
    if (droneButtons.size() > kSentryButton && droneButtons[kSentryButton])
        SetShown(droneButtons[kSentryButton]->gameObject(), IsTechnologyResearched(ResearchTypes::Sentry));
}

bool ResearchUIManager::CompleteDueResearch() {
    std::vector<ResearchItem>* topics = Topics();
    if (!topics) return false;
    const platform::DateTime now = platform::Clock::Now();
    // Collected first, since ResearchComplete changes the topics this loop reads. Several can be
    // due in one pass, because their ends are points in time that may lie behind the clock
    // together.
    std::vector<int> due;
    // An end equal to now is not yet due and waits for the next update.
    for (const ResearchItem& topic : *topics)
        if (!topic.IsUnlocked && topic.unlockTime && *topic.unlockTime < now) due.push_back(topic.Index);
    for (int index : due) {
        platform::Debug::Log("Research complete: " + std::to_string(index));
        ResearchComplete(static_cast<ResearchTypes>(index));
    }
    return !due.empty();
}

void ResearchUIManager::Update() {
    // The reloads below run once per pass, however many topics it completed.
    if (!CompleteDueResearch()) return;
    // Newly opened components appear on the modules and the drones.
    if (SpaceStation* station = SpaceStation::instance) station->ReloadAllComponents();
    if (Ships::ShipManager::instance) Ships::ShipManager::LoadShipComponents();
    // An open module view is loaded again with the kind it already shows; a hidden one is loaded
    // when ShowContent next picks it.
    if (moduleUpgrade && moduleUpgrade->gameObject()->activeSelf())
        moduleUpgrade->LoadModule(moduleUpgrade->moduleType);
}

void ResearchUIManager::OpenDisplay() {
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowResearchUI();
    else SetShown(constructionPanel.get(), true);
    // The station marks the kinds it already has as researched after the cards were built.
    SetSelectorButtonsActive();
    ShowStationModules();
}

void ResearchUIManager::Close() {
    Play("Close");
    if (moduleUpgrade) SetShown(moduleUpgrade->gameObject(), false);
    SetShown(constructionPanel.get(), false);
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance) hub->ShowMainUI(true);
}

// The selectors are 0 for the station, 1 for drones and 2 for technologies. This sets only the
// rows and their buttons, so the callers follow it with ShowContent to change the view as well.
void ResearchUIManager::ShowSelector(int selector) {
    const std::array<std::pair<platform::Ref<ui::Button>*, platform::Ref<platform::GameObject>*>, 3> rows{{
        {&stationSelectorButton, &stationSelector},
        {&droneSelectorButton, &droneSelector},
        {&techSelectorButton, &techSelector},
    }};
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == selector;
        // Dark text on the chosen one's white, so its label stays readable.
        if (*rows[i].first)
            Tint(*rows[i].first, chosen ? ui::Color::white() : ui::Color::grey(),
                 chosen ? ui::Color::black() : ui::Color::white());
        SetShown(rows[i].second->get(), chosen);
    }
}

void ResearchUIManager::ShowStationModules() {
    ShowSelector(0);
    ShowContent(0);
}

void ResearchUIManager::ShowDroneSelector() {
    ShowSelector(1);
    // View 7 is the worker drone, the first of the drone views.
    ShowContent(7);
}

void ResearchUIManager::ShowTechSelector() {
    ShowSelector(2);
    ShowContent(-1);
}

// Views below 0 are the technologies, 0 to 6 a module kind, 7 and up a drone. View 4 loads module
// kind 4 and highlights station button 4; view 9 shows combat drones and highlights drone button
// 2.
void ResearchUIManager::ShowContent(int view) {
    contentView_ = view < 0 ? -1 : view;
    platform::GameObject* moduleView = moduleUpgrade ? moduleUpgrade->gameObject() : nullptr;
    SetShown(techContent.get(), view < 0);
    SetShown(moduleView, view >= 0 && view <= 6);
    SetShown(droneContent.get(), view >= 7);
    if (view < 0) {
        ShowResearch(0);
    } else if (view <= 6) {
        if (moduleUpgrade) moduleUpgrade->LoadModule(static_cast<StationModuleTypes>(view));
        ToggleButton(0, view);
    } else {
        // Stands for view 7 and for numbers above 10, which have no case of their own.
        Ships::ShipType kind = Ships::ShipType::WorkerDrone;
        int button = 0;
        switch (view) {
            case 8:
                kind = Ships::ShipType::MiningDrone, button = 1;
                break;
            case 9:
                kind = Ships::ShipType::CombatDrone, button = 2;
                break;
            case 10:
                kind = Ships::ShipType::Sentry, button = static_cast<int>(kSentryButton);
                break;
            default:
                break;
        }
        if (showDroneUpgrades) showDroneUpgrades(kind);
        ToggleButton(1, button);
    }
}

// The tabs are 0 general, 1 modules and 2 drones, and the same number picks the button in
// techButtons. The panels' parent view is ShowContent's to reveal.
void ResearchUIManager::ShowResearch(int view) {
    researchTab_ = view;
    if (techResearch) {
        SetShown(techResearch->generalPanel.get(), view == 0);
        SetShown(techResearch->modulePanel.get(), view == 1);
        SetShown(techResearch->dronePanel.get(), view == 2);
    }
    ToggleButton(2, view);
}

// Collections use the selector numbers: 0 station, 1 drones, 2 technologies. Highlights the button
// at index and sets the others plain, so an index outside the list leaves none highlighted.
void ResearchUIManager::ToggleButton(int collection, int index) {
    const std::vector<platform::Ref<ui::Button>>* buttons = nullptr;
    switch (collection) {
        case 0:
            buttons = &stationButtons;
            break;
        case 1:
            buttons = &droneButtons;
            break;
        case 2:
            buttons = &techButtons;
            break;
        default:
            platform::Debug::Log("no selector found");
            return;
    }
    for (size_t i = 0; i < buttons->size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        Tint((*buttons)[i], chosen ? kHighlight : kPlain, chosen ? ui::Color::white() : ui::Color::black());
    }
}

void ResearchUIManager::Describe(Fields& out) const {
    int researched = 0, running = 0;
    if (const std::vector<ResearchItem>* topics = Topics()) {
        for (const ResearchItem& topic : *topics) {
            // Unlocked is tested first, so a topic counts once at most; one that is merely
            // available is in neither number.
            if (topic.IsUnlocked) ++researched;
            else if (topic.unlockTime) ++running;
        }
    }
    out.emplace_back("researched", std::to_string(researched));
    out.emplace_back("running", std::to_string(running));
    out.emplace_back("content", std::to_string(contentView_));
    out.emplace_back("tab", std::to_string(researchTab_));
}

}  // namespace com::Kelmora::Farholm::Scripts::Research
