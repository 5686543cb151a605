/*
 * Runs the station's state in a running game: it loads and repairs the save record, creates a
 * starting station when there is none, places the module objects, and answers questions about
 * stocks, attribute levels and workers. The records in SaveSystem::data are the source of truth,
 * while the scene objects are rebuilt from them. Start loads first, then shows modules, then
 * restores the build queue and credits offline resources and rewards. Changes to the records raise
 * dataChanged, which Update turns into a write on a later frame. That flag also decides whether
 * cached attribute levels may be used.
 */
#include "station/SpaceStation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "expeditions/ExpeditionManager.h"
#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "persistence/Extensions.h"
#include "persistence/InfoPanel.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/util/Numbers.h"
#include "research/ResearchUIManager.h"
#include "ships/DroneControl.h"
#include "ships/ShipManager.h"
#include "ships/worker/WorkerDrone.h"
#include "station/ComponentSets.h"
#include "station/Costs.h"
#include "station/ModuleTypeNames.h"
#include "station/StationModule.h"
#include "traffic/JumpGateManager.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"
#include "welcome/WelcomeManager.h"

namespace com::Kelmora::Farholm::Scripts {

using StationComponents::ModuleComponentData;

namespace {

// A local position relative to the structure root, used both by ShowModules and ShowNewModule. The
// drydock stands apart from the stack of modules, so neither method lets it move the point where
// the next module attaches.
constexpr platform::Vector3 kDrydockPosition{135, -27, 213};

// Null until a save exists, so callers must test it. The pointer leads into the optional itself
// and is fetched afresh for each use instead of being stored.
Saves::SaveData* Save() { return SaveSystem::data ? &*SaveSystem::data : nullptr; }

// Stocks are never negative. A value that is not a number reads as none; an endless one as the largest
// amount there is, so every sum and comparison on it stays finite.
double CleanStock(double value) {
    // The NaN test is needed on its own because every comparison with NaN is false, so value < 0
    // would let it through. Negative infinity is caught by the second half and becomes 0, which
    // leaves only positive infinity for the next line.
    if (std::isnan(value) || value < 0) return 0;
    if (std::isinf(value)) return std::numeric_limits<double>::max();
    return value;
}

int CleanStock(int value) { return value < 0 ? 0 : value; }

// Both overloads filter out kinds and attributes that this build does not know. Such records stay
// in the save but take no part in totals, and the component check also guards the use of
// attributeType as an array index in WorkOutAttributeLevels.
bool Counts(const StationModuleData& module) { return IsModuleType(module.moduleType); }
bool Counts(const ModuleComponentData& component) {
    return IsAttributeType(static_cast<int>(component.attributeType));
}

// Builds a fresh, unlocked component from its definition. The level is not set here, so it keeps
// the record's default until something such as UpdateModuleComponentLevel assigns one.
ModuleComponentData MakeComponent(const ComponentDefinition& definition, StationModuleTypes type) {
    ModuleComponentData component;
    component.attributeType = definition.attribute;
    component.moduleType = type;
    component.title = definition.title;
    component.description = definition.description;
    component.boxLocation = std::vector<float>{definition.boxX, definition.boxY, 0};
    component.isLocked = false;
    return component;
}

// Position of the research topic a module opens, or -1.
int ResearchPositionFor(StationModuleTypes type) {
    // The enum value doubles as an index into SaveData::researchItems, so reordering ResearchTypes
    // would make CheckResearch unlock the wrong topic. Command center, drone control and unknown
    // kinds fall to the default and open nothing.
    switch (type) {
        case StationModuleTypes::Industry:
            return static_cast<int>(Research::ResearchTypes::IndustrialModule);
        case StationModuleTypes::PowerModule:
            return static_cast<int>(Research::ResearchTypes::PowerModule);
        case StationModuleTypes::AgricultureHub:
            return static_cast<int>(Research::ResearchTypes::AgricultureModule);
        case StationModuleTypes::Habitation:
            return static_cast<int>(Research::ResearchTypes::HabitationModule);
        case StationModuleTypes::Drydock:
            return static_cast<int>(Research::ResearchTypes::DryDockModule);
        default:
            return -1;
    }
}

}  // namespace

// --- Resources ---------------------------------------------------------------------------------------

SpaceStationData* SpaceStation::StationData() {
    // The data test comes first so that the selected station is looked up only when a save is
    // present. Callers get null both for no save and for no station, and treat the two alike.
    return SaveSystem::data ? SaveSystem::GetSelectedSpaceStationData() : nullptr;
}

double SpaceStation::Money() const { return Save() ? Save()->money : 0; }
// The setters clean the value, so spending more than is held ends at 0 and not below: SetMoney(50
// - 80) stores 0. They do not raise dataChanged, so a caller that wants the change written soon
// raises it itself, as ProcessPendingRewards does.
void SpaceStation::SetMoney(double value) {
    if (Save()) Save()->money = CleanStock(value);
}
double SpaceStation::Crystal() const { return Save() ? Save()->crystal : 0; }
void SpaceStation::SetCrystal(double value) {
    if (Save()) Save()->crystal = CleanStock(value);
}

// Generates a getter and setter pair for a stock kept on the station record. With no station the
// getter gives zero and the setter drops the value. The type of the argument picks the CleanStock
// overload, so Type has to match the field: double for the four bulk resources, int for the
// counted ones.
#define FARHOLM_STATION_STOCK(Type, Name, field)                               \
    Type SpaceStation::Name() const {                                          \
        const SpaceStationData* s = StationData();                             \
        return s ? s->field : Type{};                                          \
    }                                                                          \
    void SpaceStation::Set##Name(Type value) {                                 \
        if (SpaceStationData* s = StationData()) s->field = CleanStock(value); \
    }

FARHOLM_STATION_STOCK(double, Mineral, mineral)
FARHOLM_STATION_STOCK(double, Gas, gas)
FARHOLM_STATION_STOCK(double, Organic, organic)
FARHOLM_STATION_STOCK(double, Radioactive, radioactive)
FARHOLM_STATION_STOCK(int, Argon, argon)
FARHOLM_STATION_STOCK(int, Xenon, xenon)
FARHOLM_STATION_STOCK(int, Radon, radon)
FARHOLM_STATION_STOCK(int, Aluminum, aluminum)
FARHOLM_STATION_STOCK(int, Copper, copper)
FARHOLM_STATION_STOCK(int, Silver, silver)
FARHOLM_STATION_STOCK(int, Gold, gold)
FARHOLM_STATION_STOCK(int, Platinum, platinum)
FARHOLM_STATION_STOCK(int, Titanium, titanium)
FARHOLM_STATION_STOCK(int, Palladium, palladium)
FARHOLM_STATION_STOCK(int, Plutonium, plutonium)
FARHOLM_STATION_STOCK(int, Blueprints, blueprints)
FARHOLM_STATION_STOCK(int, Goldprints, goldprints)

#undef FARHOLM_STATION_STOCK

double SpaceStation::GetMaxResource() const {
    const SpaceStationData* s = StationData();
    return s ? s->maxResource : 0;
}

// --- Life cycle --------------------------------------------------------------------------------------

void SpaceStation::Awake() {
    // The first object to wake becomes the shared instance and a later one does not replace it.
    // OnDestroy clears the pointer only if it still refers to the object being destroyed, so
    // removing a second object leaves the first in place.
    if (!instance) instance = this;
    // The callback captures nothing and looks up instance when it runs, so it does no harm if it
    // fires after the station object is gone. It only raises a flag, and Update does the writing
    // once the fabrication manager is there.
    SaveSystem::builtInCatalogRead = [] {
        if (instance) instance->catalogChanged = true;
    };
}

void SpaceStation::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The order matters. Load must come before the check for a station record, or InitSpaceStation
// would run with the save still unread. The scanning level sets the offline cap before
// GetOfflineResources runs: level 3 gives 30 * 3 + 60 = 150 minutes, and level 0 still gives 60.
void SpaceStation::Start() {
    Load();
    if (!SaveSystem::GetSelectedSpaceStationData()) InitSpaceStation();
    // Saturating: a saved level near the top of int must not wrap the cap round to a negative one.
    totalOfflineMinutes = static_cast<int>(std::min<int64_t>(
        30 * static_cast<int64_t>(platform::RoundToInt(GetStationAttributeLevel(StationAttribyteTypes::Scanning))) + 60,
        std::numeric_limits<int>::max()));
    if (Plans::FabricationManager* fabrication = Plans::FabricationManager::instance)
        fabrication->BuildDisplay();
    // Rebuilds every module object from the records. On a first start InitSpaceStation has already
    // placed some through AddModule, and ShowModules removes those before it lays out the stack
    // again.
    ShowModules();
    if (const SpaceStationData* station = StationData(); station && station->buildQueueItems &&
                                                         !station->buildQueueItems->empty()) {
        // A copy: restoring raises dataChanged, and the save it leads to rewrites this list.
        const std::vector<Plans::BuildQueueData> saved = *station->buildQueueItems;
        if (Plans::FabricationManager* fabrication = Plans::FabricationManager::instance)
            fabrication->LoadBuildQueueItems(saved);
    }
    if (JumpGateManager* gates = JumpGateManager::instance) gates->FillJumpGates();
    GetOfflineResources();
    if (AudioManager* audio = AudioManager::instance) {
        audio->InitAudioManager();
        audio->Play("Ambient");
    }
    if (Save() && Save()->mainTutorial && UIs::MainUIManager::instance) UIs::MainUIManager::instance->ShowMainTutorial();
    // Runs last, when the station record is certain to have been loaded or created, so the setters
    // have somewhere to put the awards.
    ProcessPendingRewards();
}

void SpaceStation::Update() {
    // Each file at most once a frame, the station first. A failed write keeps its flag, and the rest of
    // this frame's saving waits for the next frame with it.
    if (dataChanged) {
        if (!SaveSystem::SaveStation()) return;
        dataChanged = false;
    }
    if (catalogChanged) {
        Plans::FabricationManager* fabrication = Plans::FabricationManager::instance;
        // The catalog lives on the fabrication manager. Without one there is nothing to write yet,
        // so the flag stays up and the next frame tries again.
        if (!fabrication) return;
        if (!SaveSystem::SaveCatalog(fabrication->catalog)) return;
        catalogChanged = false;
    }
}

// Reads through the getters, so with no save or station the fields show zeros and an empty module
// list instead of failing.
void SpaceStation::Describe(Fields& out) const {
    out.emplace_back("Money", platform::FormatGeneral(Money()));
    out.emplace_back("Crystal", platform::FormatGeneral(Crystal()));
    out.emplace_back("Mineral", platform::FormatGeneral(Mineral()));
    out.emplace_back("Gas", platform::FormatGeneral(Gas()));
    out.emplace_back("Organic", platform::FormatGeneral(Organic()));
    out.emplace_back("Radioactive", platform::FormatGeneral(Radioactive()));
    out.emplace_back("Blueprints", std::to_string(Blueprints()));
    out.emplace_back("Goldprints", std::to_string(Goldprints()));
    std::string modules;
    if (const SpaceStationData* s = StationData(); s && s->stationModules) {
        for (const StationModuleData& m : *s->stationModules) {
            if (!modules.empty()) modules += ' ';
            // An unknown kind has an empty name and is printed by its number, so kind 9 at level 2
            // appears as "9:2". The temporary string from to_string lives until the end of the
            // whole expression, which keeps its c_str valid while format reads it.
            const char* name = ModuleTypeName(static_cast<StationModuleTypes>(m.moduleType));
            modules +=
                fmt::format("{}:{}", *name ? name : std::to_string(m.moduleType).c_str(), m.moduleLevel);
        }
    }
    out.emplace_back("modules", modules);
}

// --- Start-up ----------------------------------------------------------------------------------------

void SpaceStation::Load() {
    // Loading replaces the records, so the cached attribute levels are dropped at once, and
    // SanitizeRecord repairs the values before a manager reads them.
    Saves::SaveData* data = SaveSystem::LoadStation();
    attributeLevels_.reset();
    SanitizeRecord();
    if (data && data->starSystems && !data->starSystems->empty()) {
        SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData();
        Ships::ShipManager* fleet = Ships::ShipManager::instance;
        // Done before the fleet is loaded, so that the ship manager is handed the list as this
        // call leaves it.
        if (station && station->shipList && !station->shipList->empty()) CorrectOrphanedAssignedShips();
        // Without a station record there is nowhere to keep a fleet's records yet; InitSpaceStation
        // creates the station and its starting fleet together.
        if (fleet && station) {
            // The manager receives the address of the station's own list, not a copy. An empty or
            // missing list is passed as null, the same call that InitStarSystem makes for a new
            // station.
            if (station->shipList && !station->shipList->empty())
                fleet->LoadShips(&*station->shipList);
            else
                fleet->LoadShips(nullptr);
        }
        InitDroneData();
        if (JumpGateManager* gates = JumpGateManager::instance) {
            // This index is not checked here. It relies on SanitizeRecord having already reset a
            // value outside the list to 0.
            const Saves::StarSystem& system = (*data->starSystems)[static_cast<size_t>(data->systemIndex)];
            if (system.jumpGates && !system.jumpGates->empty()) gates->jumpGateDataList = *system.jumpGates;
        }
        if (station && station->storage && !station->storage->empty()) {
            if (Plans::StorageManager* storage = Plans::StorageManager::instance)
                storage->storage = Plans::StorageManager::ConvertStorageData(*station->storage);
        }
        if (fleet && fleet->droneControlModule) fleet->droneControlModule->DisplayArm();
        if (Expeditions::ExpeditionManager* expeditions = Expeditions::ExpeditionManager::instance) {
            // The expedition list is loaded before the running expeditions, and those only if the
            // save holds a list for them. The empty list is created afterwards, so a save without
            // one skips LoadCurrentExpeditions.
            expeditions->LoadExpeditionList();
            if (station && station->currentExpeditions) expeditions->LoadCurrentExpeditions();
        }
        if (station && !station->currentExpeditions) station->currentExpeditions.emplace();
        if (!data->researchItems || data->researchItems->empty()) data->researchItems.emplace();
        if (Research::ResearchUIManager* research = Research::ResearchUIManager::instance)
            research->LoadResearchItems();
        // Must follow LoadResearchItems: CheckResearch can mark a topic only when researchItems
        // already holds its position.
        CheckForUnlockedResearch();
    }
    if (UIs::InfoPanel* info = UIs::InfoPanel::instance) info->LoadItems();
}

// Brings a loaded record into the ranges the rest of the class takes for granted: stocks not
// negative, a usable system index, a module list that exists, levels and worker counts of at least
// 0, and integrity from 0 to 100. Unknown module kinds keep their type number, so nothing is lost
// from the save.
void SpaceStation::SanitizeRecord() {
    Saves::SaveData* data = Save();
    if (!data) return;
    data->money = CleanStock(data->money);
    data->crystal = CleanStock(data->crystal);
    const int systems = data->starSystems ? static_cast<int>(data->starSystems->size()) : 0;
    // With three systems, an index of 3 or of -1 becomes 0. When the list is empty only a negative
    // index is reset, as there is no upper bound to compare with. This has to precede the station
    // lookup below, which depends on the selected system.
    if (data->systemIndex < 0 || (systems > 0 && data->systemIndex >= systems)) data->systemIndex = 0;

    SpaceStationData* s = SaveSystem::GetSelectedSpaceStationData();
    if (!s) return;
    for (double* stock : {&s->mineral, &s->gas, &s->organic, &s->radioactive}) *stock = CleanStock(*stock);
    for (int* stock :
         {&s->argon, &s->xenon, &s->radon, &s->aluminum, &s->copper, &s->silver, &s->gold, &s->platinum,
          &s->titanium, &s->palladium, &s->plutonium, &s->blueprints, &s->goldprints})
        *stock = CleanStock(*stock);
    // A station whose module list is missing starts with none; each module can be built again.
    if (!s->stationModules) s->stationModules.emplace();
    for (StationModuleData& module : *s->stationModules) {
        module.moduleLevel = std::max(module.moduleLevel, 0);
        float& integrity = module.structuralIntegrity;
        // NaN is tested separately because std::clamp would return it unchanged. An unreadable
        // integrity counts as undamaged, while 140 becomes 100 and -5 becomes 0.
        integrity = std::isnan(integrity) ? 100.0f : std::clamp(integrity, 0.0f, 100.0f);
        if (!module.components) continue;
        for (ModuleComponentData& component : *module.components) {
            component.level = std::max(component.level, 0);
            component.assignedWorkers = std::max(component.assignedWorkers, 0);
            // A component belongs to the module whose list holds it.
            if (IsModuleType(module.moduleType))
                component.moduleType = static_cast<StationModuleTypes>(module.moduleType);
        }
    }
}

// Builds the starting station: opening stocks, a command center with four components at level 1,
// and a drone control module. It handles three starting points: no save at all, a save without
// star systems, and a system that lacks only its station.
void SpaceStation::InitSpaceStation() {
    if (!SaveSystem::data) SaveSystem::data.emplace();
    Saves::SaveData& data = *SaveSystem::data;
    data.money = 100;
    data.crystal = 10;
    if (!data.starSystems || data.starSystems->empty()) InitStarSystem();
    // InitStarSystem already gives its system a station and loads the fleet, so this branch is for
    // a save that has systems but no station in the selected one. The index is checked again
    // because it is used directly on the vector.
    if (!SaveSystem::GetSelectedSpaceStationData()) {
        if (data.systemIndex < 0 || data.systemIndex >= static_cast<int>(data.starSystems->size()))
            data.systemIndex = 0;
        (*data.starSystems)[data.systemIndex].spaceStation.emplace();
        if (Ships::ShipManager* fleet = Ships::ShipManager::instance) fleet->LoadShips(nullptr);
    }

    // The module has to be added before its component levels are set. AddModule with a level above
    // 0 fills the component list, and UpdateModuleComponentLevel changes only components it can
    // find there.
    AddModule(StationModuleTypes::CommandCenter, 1);
    UpdateModuleComponentLevel(StationModuleTypes::CommandCenter, StationAttribyteTypes::Power, 1);
    UpdateModuleComponentLevel(StationModuleTypes::CommandCenter, StationAttribyteTypes::Communications, 1);
    UpdateModuleComponentLevel(StationModuleTypes::CommandCenter, StationAttribyteTypes::Crafting, 1);
    UpdateModuleComponentLevel(StationModuleTypes::CommandCenter, StationAttribyteTypes::Storage, 1);
    AddModule(StationModuleTypes::DroneControl, 1);

    SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData();
    station->mineral = 1500;
    station->gas = 500;
    if (!data.researchItems || data.researchItems->empty()) data.researchItems.emplace();
    if (Research::ResearchUIManager* research = Research::ResearchUIManager::instance)
        research->LoadResearchItems();
    if (Expeditions::ExpeditionManager* expeditions = Expeditions::ExpeditionManager::instance)
        expeditions->LoadExpeditionList();
    // Lets the next Update write the new station even if the player changes nothing.
    dataChanged = true;
}

// Pays out the awards the welcome manager is holding, rounding each to a whole number. Each case
// reads the stock again before adding, so two awards of the same resource add up: 100 money with
// awards of 20 and 30 ends at 150. Kinds without a case are dropped when the list is cleared.
void SpaceStation::ProcessPendingRewards() {
    Welcome::WelcomeManager* welcome = Welcome::WelcomeManager::instance;
    if (!welcome || welcome->pendingAwards.empty()) return;
    for (const Attributes::Attribute& award : welcome->pendingAwards) {
        const int amount = platform::RoundToInt(award.value);
        switch (award.attribute) {
            case AttributeType::Mineral: SetMineral(Mineral() + amount); break;
            case AttributeType::Gas: SetGas(Gas() + amount); break;
            case AttributeType::Organic: SetOrganic(Organic() + amount); break;
            case AttributeType::Radioactive: SetRadioactive(Radioactive() + amount); break;
            case AttributeType::Blueprint: SetBlueprints(Blueprints() + amount); break;
            case AttributeType::Goldprint: SetGoldprints(Goldprints() + amount); break;
            case AttributeType::Crystal: SetCrystal(Crystal() + amount); break;
            case AttributeType::Money: SetMoney(Money() + amount); break;
        }
    }
    // Credited once: a second start of the station view in the same run must not pay them again, and
    // the next frame's save keeps them even if the game is closed before anything else changes.
    welcome->pendingAwards.clear();
    dataChanged = true;
}

// Replaces the whole list of star systems with one new system, so it must be called only when
// there is none worth keeping; InitSpaceStation checks that first. The station record is created
// before LoadShips, because the fleet's records are kept on it.
void SpaceStation::InitStarSystem() {
    if (!SaveSystem::data) SaveSystem::data.emplace();
    Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    system.starIndex = 0;
    SaveSystem::data->starSystems = std::vector<Saves::StarSystem>{std::move(system)};
    if (Ships::ShipManager* fleet = Ships::ShipManager::instance) fleet->LoadShips(nullptr);
    InitDroneData();
}

// Makes sure the three drone kinds each have a record that is unlocked and at least level 1. These
// records belong to the save as a whole, so they are filled even when the selected system has no
// station. It is safe to repeat: a record with a level other than 0 is left alone.
void SpaceStation::InitDroneData() {
    Saves::SaveData* data = Save();
    if (!data) return;
    const std::pair<std::optional<Ships::ShipData>*, Ships::ShipType> kinds[] = {
        {&data->combatDroneData, Ships::ShipType::CombatDrone},
        {&data->miningDroneData, Ships::ShipType::MiningDrone},
        {&data->workerDroneData, Ships::ShipType::WorkerDrone},
    };
    for (auto [record, type] : kinds) {
        if (!*record) record->emplace(type);
        if ((*record)->level == 0) {
            (*record)->level = 1;
            (*record)->isLocked = false;
        }
    }
    SpaceStationData* station = SaveSystem::GetSelectedSpaceStationData();
    // The repair below reads entries 1 and 2, so a list with fewer than three ships must leave
    // here.
    if (!station || !station->shipList || station->shipList->size() < 3) return;
    auto& ships = *station->shipList;
    // Early saves gave the three starting ships the same id. Only drones: a record of another kind is
    // kept as it was.
    const auto drone = [](const Ships::ShipData& r) {
        // A range test, which depends on the drone kinds staying together in ShipType between
        // CombatDrone and Sentry. A new kind inserted between them would count as a drone here.
        return r.shipType >= Ships::ShipType::CombatDrone && r.shipType <= Ships::ShipType::Sentry;
    };
    // An index of 0 on the second ship is the sign of the repeated id. Once it has been set to 1
    // the condition is false, so the repair does not run again on later loads.
    if (ships[1].shipIndex == 0 && drone(ships[1]) && drone(ships[2])) {
        ships[1].shipIndex = 1;
        ships[2].shipIndex = 2;
        data->nextShipId = 3;
    }
}

void SpaceStation::CheckForUnlockedResearch() {
    const SpaceStationData* station = StationData();
    if (!station || !station->stationModules) return;
    std::vector<int> types;
    // Goes by which modules are recorded, not by their level or lock, so a module still at level 0
    // also opens its topic.
    for (const StationModuleData& module : *station->stationModules) types.push_back(module.moduleType);
    for (int type : types) CheckResearch(static_cast<StationModuleTypes>(type));
}

void SpaceStation::CheckResearch(StationModuleTypes moduleType) {
    // Only ever sets the flag, so a topic once unlocked stays so here. The position check also
    // turns away kinds that open no topic, for which the position is -1.
    Saves::SaveData* data = Save();
    const int position = ResearchPositionFor(moduleType);
    // The topics are filled by the research panel; until the list holds this one there is nothing to mark.
    if (!data || position < 0 || !data->researchItems ||
        position >= static_cast<int>(data->researchItems->size()))
        return;
    (*data->researchItems)[position].IsUnlocked = true;
}

bool SpaceStation::IsResearched(Research::ResearchTypes type) {
    return Research::ResearchUIManager::IsTechnologyResearched(type);
}

// --- Modules -----------------------------------------------------------------------------------------

int SpaceStation::AddModule(StationModuleTypes type, int level) {
    // Adds a record for a kind the station does not have yet; a kind already in the list is left
    // as it is. Level 0 stores a record alone, with no components and no object, and
    // CompleteModuleUpgrade shows the module when its first build ends. The result is -1 when
    // there is no station to hold the record.
    StationModuleData record(type);
    record.structuralIntegrity = 100;
    record.moduleLevel = level;
    Saves::SaveData* data = Save();
    SpaceStationData* station = StationData();
    if (data && data->starSystems && station && !station->stationModules) station->stationModules.emplace();
    if (!station || !station->stationModules) return -1;
    auto& modules = *station->stationModules;
    if (!GetModuleData(type)) {
        if (level > 0) record.isLocked = false;
        // The record must be in the list before LoadComponents, which finds it through
        // GetModuleData. Growing the vector can move its elements, so a pointer obtained earlier
        // from GetModuleData must not be used after this.
        modules.push_back(std::move(record));
        if (level > 0) {
            LoadComponents(type);
            ShowNewModule(type);
        }
    }
    return static_cast<int>(modules.size()) - 1;
}

// Returns the first record of the kind, or null. The pointer leads into the saved list, so writes
// through it change the save data directly, and it lasts only until that list grows or is
// replaced.
StationModuleData* SpaceStation::GetModuleData(StationModuleTypes type) const {
    SpaceStationData* station = StationData();
    if (!station || !station->stationModules) return nullptr;
    for (StationModuleData& module : *station->stationModules)
        if (module.moduleType == static_cast<int>(type)) return &module;
    return nullptr;
}

// Finds the scene object, where GetModuleData finds the record; either can exist without the
// other. Only direct children of the structure are searched, or of this object when no structure
// is set. Destroyed children can still be listed, so they are skipped.
StationModule* SpaceStation::GetSationModule(StationModuleTypes type) const {
    const platform::GameObject* root = structure ? structure.get() : gameObject();
    for (const auto& child : root->children()) {
        if (child->destroyed()) continue;
        if (StationModule* module = child->GetComponent<StationModule>();
            module && module->moduleType == type)
            return module;
    }
    return nullptr;
}

void SpaceStation::ShowModules() {
    platform::GameObject* root = structure ? structure.get() : gameObject();
    std::vector<platform::GameObject*> old;
    // The old modules are gathered first and destroyed afterwards, so the list of children is not
    // altered while it is being walked.
    for (const auto& child : root->children())
        if (!child->destroyed() && child->GetComponent<StationModule>()) old.push_back(child.get());
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->SetActive(false);
        platform::Destroy(*it);
    }

    SpaceStationData* station = StationData();
    if (!station || !station->stationModules) return;
    // The point where the next module attaches. It starts at the station itself and moves to the
    // bottom connection of each module placed, so the order of the records is the order of the
    // stack from top to bottom.
    platform::Vector3 position = transform()->position();
    bool shown[7] = {};
    for (size_t i = 0; i < station->stationModules->size(); ++i) {
        const int kind = (*station->stationModules)[i].moduleType;
        // Kinds this game does not know stay in the save untouched; a second record of a kind is not
        // shown twice.
        if (!IsModuleType(kind) || shown[kind]) continue;
        if (kind >= static_cast<int>(stationModules.size()) || !stationModules[kind]) continue;
        StationModule* module = platform::Instantiate(stationModules[kind], root);
        if (!module) continue;
        // Marked only after the object was really created, so a record that could not be shown
        // does not block a later one of the same kind.
        shown[kind] = true;
        const auto type = static_cast<StationModuleTypes>(kind);
        if (type == StationModuleTypes::Drydock) {
            module->transform()->localPosition = kDrydockPosition;
        } else {
            // The module must be moved before its bottom connection is read, because the
            // connection's world position follows the module. bottomY ends up as the height of the
            // lowest connection point placed.
            module->transform()->SetPosition(position);
            if (module->bottomConnection) {
                position = module->bottomConnection->transform.position();
                bottomY = position.y;
            }
        }
        module->moduleType = type;
        LoadComponents(type);
        // A build that was running when the game closed gets its worker drone back.
        const StationModuleData& record = (*station->stationModules)[i];
        // Only a finish time still in the future gets a drone. An earlier one is left in the
        // record unchanged by this method.
        if (record.upgradeCompleteTime && *record.upgradeCompleteTime > platform::Clock::Now())
            Ships::WorkerDrone::ResumeUpgrade(*module);
    }
    if (UIs::MainUIManager::instance) UIs::MainUIManager::instance->LoadModuleDamagePanels();
}

// Adds the object for one module without rebuilding the others. AddModule calls it for a module
// that starts above level 0, and CompleteModuleUpgrade when a first build is done.
void SpaceStation::ShowNewModule(StationModuleTypes type) {
    platform::GameObject* root = structure ? structure.get() : gameObject();
    // A module that was on show while it was being built keeps its object.
    if (!GetSationModule(type)) {
        // Below the lowest module, as the layout at the next start will put it.
        platform::Vector3 position = transform()->position();
        // Each matching child overwrites the position, so the last one in child order decides. The
        // drydock is passed over because it stands outside the stack.
        for (const auto& child : root->children()) {
            if (child->destroyed()) continue;
            const StationModule* placed = child->GetComponent<StationModule>();
            if (placed && placed->moduleType != StationModuleTypes::Drydock && placed->bottomConnection)
                position = placed->bottomConnection->transform.position();
        }
        platform::Debug::Log("Adding new module");
        const size_t kind = static_cast<size_t>(type);
        if (kind < stationModules.size() && stationModules[kind]) {
            if (StationModule* module = platform::Instantiate(stationModules[kind], root)) {
                // Its damage marker hides with the overlay like the others'.
                if (UIs::MainUIManager::instance) UIs::MainUIManager::instance->LoadModuleDamagePanels();
                module->structuralIntegrity = 100;
                module->moduleType = type;
                if (type == StationModuleTypes::Drydock) {
                    module->transform()->localPosition = kDrydockPosition;
                } else {
                    module->transform()->SetPosition(position);
                    if (module->bottomConnection) bottomY = module->bottomConnection->transform.position().y;
                }
            }
        }
    }
    // Runs even when the object was already there. A module recorded at level 0 got no components
    // from AddModule, so this is where its list is first filled.
    LoadComponents(type);
    dataChanged = true;
}

void SpaceStation::UpdateStationModuleIntegrity(int index, float damage) {
    SpaceStationData* station = StationData();
    if (!station || !station->stationModules || index < 0 ||
        index >= static_cast<int>(station->stationModules->size()))
        return;
    StationModuleData& module = (*station->stationModules)[index];
    const ModuleComponentData* armor = FindComponent(module, StationAttribyteTypes::Armor);
    const ModuleComponentData* shielding = FindComponent(module, StationAttribyteTypes::Shielding);
    const int armorLevel = armor ? armor->level : 0;
    const int shieldingLevel = shielding ? shielding->level : 0;
    const float absorbed =
        static_cast<float>(armorLevel / 20) * damage + static_cast<float>(shieldingLevel / 10) * damage;
    const float remainder = damage - absorbed;
    if (remainder < 0) module.structuralIntegrity += remainder;
    module.structuralIntegrity = std::clamp(module.structuralIntegrity, 0.0f, 100.0f);
}

// Returns the first damaged module in list order, not the worst one, and null when all known kinds
// are at 100. The pointer leads into the saved list and has the same short life as one from
// GetModuleData.
StationModuleData* SpaceStation::GetNextDamagedModule() const {
    SpaceStationData* station = StationData();
    if (!station || !station->stationModules) return nullptr;
    for (StationModuleData& module : *station->stationModules)
        if (Counts(module) && module.structuralIntegrity < 100) return &module;
    return nullptr;
}

// A stored time marks an upgrade as running: CompleteModuleUpgrade raises the level only when one
// is present, and ShowModules uses it to bring back the worker drone after a restart.
void SpaceStation::SetModuleUpgradeTime(StationModuleTypes type, platform::DateTime time) {
    if (StationModuleData* module = GetModuleData(type)) module->upgradeCompleteTime = time;
    dataChanged = true;
}

// Ends a running upgrade if a time is stored, and otherwise just opens a locked module. Clearing
// the time keeps a repeated call from raising the level a second time for the same upgrade.
void SpaceStation::CompleteModuleUpgrade(StationModuleTypes type) {
    StationModuleData* module = GetModuleData(type);
    if (!module) return;
    if (module->upgradeCompleteTime) {
        const int old = module->moduleLevel;
        platform::Debug::Log(fmt::format("Level: {}", old));
        module->moduleLevel = Costs::NextLevel(old);
        module->upgradeCompleteTime.reset();
        // The level from before the upgrade is what tells a first build from a later one. Only a
        // module that was at 0 needs an object and components; others already have them.
        if (old == 0) ShowNewModule(type);
    } else if (module->isLocked) {
        module->isLocked = false;
        module->upgradeCompleteTime.reset();
    }
    dataChanged = true;
}

// --- Components and attributes -----------------------------------------------------------------------

ModuleComponentData* SpaceStation::FindComponent(StationModuleData& module, StationAttribyteTypes attribute) {
    // A module at level 0 may have no component list at all, so null means either no list or no
    // such attribute. The pointer is good only until components are added to or erased from the
    // list, as LoadComponentSet does.
    if (!module.components) return nullptr;
    for (ModuleComponentData& component : *module.components)
        if (component.attributeType == attribute) return &component;
    return nullptr;
}

// Adds up each attribute over all known modules, then raises every sum by a tenth for each worker
// on the station, wherever that worker is assigned. With a level sum of 4 and 5 workers the result
// is 4 * (5 / 10 + 1) = 6. The station must have a module list, as it is used here without a
// check.
SpaceStation::AttributeLevels SpaceStation::WorkOutAttributeLevels(const SpaceStationData& station) {
    std::array<double, kAttributeKinds> sum{};
    int64_t workers = 0;
    for (const StationModuleData& module : *station.stationModules) {
        if (!Counts(module) || !module.components) continue;
        for (const ModuleComponentData& component : *module.components) {
            // Has to come before the next line, where attributeType becomes an index into sum.
            if (!Counts(component)) continue;
            sum[static_cast<size_t>(component.attributeType)] += component.level;
            if (component.assignedWorkers >= 1) workers += component.assignedWorkers;
        }
    }
    AttributeLevels levels;
    // Remembers which record the levels came from, so that switching to another station makes the
    // cache miss.
    levels.station = &station;
    for (size_t i = 0; i < kAttributeKinds; ++i)
        levels.level[i] =
            static_cast<float>(workers >= 1 ? sum[i] * (static_cast<double>(workers) / 10 + 1) : sum[i]);
    return levels;
}

// Gives the level with the worker bonus included, or 0 for an unknown attribute or a missing
// station. One pass works out all attributes together, so further queries are answered from the
// cache until something changes.
float SpaceStation::GetStationAttributeLevel(StationAttribyteTypes type) const {
    const SpaceStationData* station = StationData();
    if (!station || !station->stationModules || !IsAttributeType(static_cast<int>(type))) return 0;
    const auto index = static_cast<size_t>(type);
    // While dataChanged is up, records may have been edited through pointers this class does not
    // see, so nothing is cached and each call works the levels out again. The cache returns with
    // the first query after Update has saved.
    if (!dataChanged && attributeLevels_ && attributeLevels_->station == station)
        return attributeLevels_->level[index];
    AttributeLevels levels = WorkOutAttributeLevels(*station);
    const float level = levels.level[index];
    if (dataChanged)
        attributeLevels_.reset();
    else
        attributeLevels_ = levels;
    return level;
}

// Sets the level outright instead of adding to it. An attribute the module does not hold is
// ignored, so the component must have been loaded first.
void SpaceStation::UpdateModuleComponentLevel(StationModuleTypes moduleType, StationAttribyteTypes attribute,
                                              int level) {
    StationModuleData* module = GetModuleData(moduleType);
    if (!module) return;
    if (ModuleComponentData* component = FindComponent(*module, attribute)) component->level = level;
    attributeLevels_.reset();
    dataChanged = true;
}

// Adds or removes workers and returns the number actually assigned afterwards, which can differ
// from what was asked. With 3 assigned and a limit of 5, a delta of 4 gives 5 and a delta of -5
// gives 0. A missing module or component gives 0.
int SpaceStation::AssignWorkersToComponent(StationModuleTypes moduleType, StationAttribyteTypes attribute,
                                           int delta) {
    StationModuleData* module = GetModuleData(moduleType);
    ModuleComponentData* component = module ? FindComponent(*module, attribute) : nullptr;
    if (!component) return 0;
    // Summed in 64 bits so that a large delta cannot overflow before the limits are applied.
    const int64_t wanted = std::max<int64_t>(0, static_cast<int64_t>(component->assignedWorkers) + delta);
    const int maxWorkers = StationComponents::GetMaxWorkers(*component);
    component->assignedWorkers = wanted > maxWorkers ? maxWorkers : static_cast<int>(wanted);
    // Worker counts feed the bonus on every attribute. This method does not raise dataChanged, so
    // without the reset a query could still be answered with the old bonus.
    attributeLevels_.reset();
    return component->assignedWorkers;
}

// Counts the same modules and components as WorkOutAttributeLevels, so unknown kinds are left out
// of both. The sum is kept in 64 bits and capped at the largest int, so it cannot wrap to a
// negative count.
int SpaceStation::GetAssignedWorkerCount() const {
    const SpaceStationData* station = StationData();
    if (!station || !station->stationModules) return 0;
    int64_t workers = 0;
    for (const StationModuleData& module : *station->stationModules) {
        if (!Counts(module) || !module.components) continue;
        for (const ModuleComponentData& component : *module.components)
            if (Counts(component)) workers += component.assignedWorkers;
    }
    return static_cast<int>(std::min<int64_t>(workers, std::numeric_limits<int>::max()));
}

// Brings a module's component list into line with its definitions and the current research. Does
// nothing when the station has no record of the kind, which lets ReloadAllComponents call it for
// modules not built yet.
void SpaceStation::LoadComponentSet(StationModuleTypes type) {
    StationModuleData* module = GetModuleData(type);
    if (!module) return;
    attributeLevels_.reset();
    if (!module->components) module->components.emplace();
    auto& components = *module->components;
    for (const ComponentDefinition& definition : ComponentSet(type)) {
        // A definition without a research topic is always available. One whose topic is not
        // researched is taken out of the list, and its saved level and assigned workers go with
        // the record.
        if (!definition.research || SpaceStation::IsResearched(*definition.research)) {
            Extensions::AddComponent(components, MakeComponent(definition, type));
        } else {
            std::erase_if(components, [&](const ModuleComponentData& c) {
                return c.attributeType == definition.attribute;
            });
        }
    }
}

void SpaceStation::LoadCommandCenterComponents() {
    LoadComponentSet(StationModuleTypes::CommandCenter);
}
void SpaceStation::LoadDroneControlModuleComponents() {
    LoadComponentSet(StationModuleTypes::DroneControl);
}
void SpaceStation::LoadIndustrialModuleComponents() { LoadComponentSet(StationModuleTypes::Industry); }
void SpaceStation::LoadAgricultureHubComponents() {
    LoadComponentSet(StationModuleTypes::AgricultureHub);
}
void SpaceStation::LoadHabitationModuleComponents() {
    LoadComponentSet(StationModuleTypes::Habitation);
}
void SpaceStation::LoadPowerModuleComponents() { LoadComponentSet(StationModuleTypes::PowerModule); }

// Called for a module each time it is shown, so saved lists pick up changed definitions and
// research at every start. The drydock has no component set, and an unknown kind matches no case.
void SpaceStation::LoadComponents(StationModuleTypes type) {
    switch (type) {
        case StationModuleTypes::CommandCenter:
            LoadCommandCenterComponents();
            break;
        case StationModuleTypes::DroneControl:
            LoadDroneControlModuleComponents();
            break;
        case StationModuleTypes::Industry:
            LoadIndustrialModuleComponents();
            break;
        case StationModuleTypes::PowerModule:
            LoadPowerModuleComponents();
            break;
        case StationModuleTypes::AgricultureHub:
            LoadAgricultureHubComponents();
            break;
        case StationModuleTypes::Habitation:
            LoadHabitationModuleComponents();
            break;
        case StationModuleTypes::Drydock:
            break;
    }
}

// Refreshes every kind that has a component set, for use when research has changed what is
// available. A new kind with components must be added both here and in LoadComponents. dataChanged
// is not raised by this call.
void SpaceStation::ReloadAllComponents() {
    LoadCommandCenterComponents();
    LoadDroneControlModuleComponents();
    LoadIndustrialModuleComponents();
    LoadAgricultureHubComponents();
    LoadHabitationModuleComponents();
    LoadPowerModuleComponents();
}

}  // namespace com::Kelmora::Farholm::Scripts
