/*
 * Turns the station's saved ship records into live drones and sentries, creates new ones together
 * with their records, and keeps the component lists that drones of one kind share. A record's
 * position in the station's list, its shipIndex and the live ship's shipIndex are one number:
 * LoadShips renumbers the records to make it so, and new ships take nextShipId from the save and
 * append their record. Docks are counted apart, in nextDronePos, because sentries use up an id but
 * no dock. LoadShips sets both counters, so it comes before any purchase, and it ends by bringing
 * the component lists in line with the catalogues below.
 */
#include "ships/ShipManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Transform.h"
#include "platform/io/Debug.h"
#include "ships/DroneControl.h"
#include "incidents/SentryUIManager.h"
#include "ships/Sentry.h"
#include "ships/Ship.h"
#include "ships/worker/WorkerDrone.h"
#include "station/SpaceStation.h"
#include "traffic/ShipIcon.h"

namespace com::Kelmora::Farholm::Scripts::Ships {

using platform::Vector3;

namespace {

// A range test on the enum's numbers: every kind numbered from CombatDrone to Sentry passes, so a
// kind inserted between them would be loaded and given a dock as well.
bool IsDroneKind(ShipType type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(ShipType::CombatDrone) && v <= static_cast<int>(ShipType::Sentry);
}

// Drones that take a dock; sentries stand free.
bool UsesDock(ShipType type) { return IsDroneKind(type) && type != ShipType::Sentry; }

// Without a live station there is nothing to flag, and the call does nothing.
void MarkChanged() {
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// Looks at the first three numbers only; a shorter list fails, so a list that passes can be read
// at 0, 1 and 2 without another check.
bool Finite(const std::vector<float>& v) {
    return v.size() >= 3 && std::all_of(v.begin(), v.begin() + 3, [](float f) { return std::isfinite(f); });
}

// One catalogue row. x and y become the first two numbers of the tile's boxLocation; a row with
// research set is offered only once Shielding is researched.
struct Entry {
    ShipComponentType type;
    const char* title;
    const char* description;
    float x, y;
    bool research = false;
};

constexpr const char* kShieldingText = "Protects against solar flares and other hostile attacks.";
constexpr const char* kPropulsionText = "Faster drone makes for faster work.";

const std::vector<Entry> kWorkerCatalogue{
    {ShipComponentType::Propulsion, "Propulsion", kPropulsionText, -214, -144},
    {ShipComponentType::Crafting, "Crafting", "Decreases the time to complete projects.", 264, -101},
    {ShipComponentType::Shielding, "Shielding", kShieldingText, 113.73f, 157, true},
};
const std::vector<Entry> kMiningCatalogue{
    {ShipComponentType::Propulsion, "Propulsion", kPropulsionText, -191, 176},
    {ShipComponentType::OreHold, "Ore Hold", "Increases the amount of ore and gas the drone can carry.", -219,
     -44},
    {ShipComponentType::Scanning, "Scanning", "Improved range to locate asteroids to mine.", 132, 133},
    {ShipComponentType::MiningEfficiency, "Mining Efficiency", "Improved mining rate.", 293, -136},
    {ShipComponentType::Shielding, "Shielding", kShieldingText, 333, 15, true},
};
const std::vector<Entry> kCombatCatalogue{
    {ShipComponentType::Propulsion, "Propulsion", kPropulsionText, -223, -113},
    {ShipComponentType::Scanning, "Scanning", "Increase range to locate anomolies.", 254, 59},
    {ShipComponentType::WeaponImprovement, "Weapon Improvement",
     "Improved accuracy and damage for pesky pirates.", 144, -151},
    {ShipComponentType::Shielding, "Shielding", kShieldingText, -70, 208, true},
};

// Brings one kind's component list in line with its catalogue. Any kind other than worker or
// mining lands in the combat record, so a further kind needs its own case here first.
void MergeCatalogue(ShipType kind, const std::vector<Entry>& entries) {
    Saves::SaveData* save = SaveSystem::data ? &*SaveSystem::data : nullptr;
    if (!save) return;
    std::optional<ShipData>* slot = kind == ShipType::WorkerDrone   ? &save->workerDroneData
                                    : kind == ShipType::MiningDrone ? &save->miningDroneData
                                                                    : &save->combatDroneData;
    // A save without the kind's record gets the one a new game has; the station's start makes it usable.
    if (!*slot) slot->emplace(kind);
    ShipData& record = **slot;
    if (!record.components) record.components.emplace();
    std::vector<ShipComponentData>& list = *record.components;
    const bool shielding = SpaceStation::IsResearched(Research::ResearchTypes::Shielding);
    for (const Entry& e : entries) {
        // While Shielding is not researched, the gated row is taken out of the list, and a level
        // stored in it goes too.
        if (e.research && !shielding) {
            std::erase_if(list, [&](const ShipComponentData& c) {
                return c.shipType == kind && c.componentType == e.type;
            });
            continue;
        }
        // Level 0 and locked are the values of a component nobody has bought yet;
        // Extensions::AddShipComponent decides how they meet an entry the list already holds.
        ShipComponentData c;
        c.shipType = kind;
        c.componentType = e.type;
        c.title = e.title;
        c.description = e.description;
        c.level = 0;
        c.boxLocation = std::vector<float>{e.x, e.y, 0};
        c.isLocked = true;
        Extensions::AddShipComponent(list, std::move(c));
    }
}

}  // namespace

// --- Scene life --------------------------------------------------------------------------------------

void ShipManager::Awake() {
    // The first manager to wake stays the instance; a later one does not displace it.
    if (!instance) instance = this;
    // The shared lists outlive a scene; the drones of a previous one are gone.
    std::erase_if(shipList, [](const platform::Ref<Ship>& s) { return !s; });
    std::erase_if(freighters, [](const platform::Ref<Ship>& s) { return !s; });
    std::erase_if(shipIcons, [](const platform::Ref<ShipIcon>& s) { return !s; });
}

void ShipManager::OnDestroy() {
    // Only the registered manager clears the pointer, so the end of a second one leaves the first
    // in place.
    if (instance == this) instance = nullptr;
}

void ShipManager::ResetShared() {
    // Forgets the ships and icons without destroying them.
    shipList.clear();
    freighters.clear();
    shipIcons.clear();
    shipId = 0;
}

void ShipManager::Describe(Fields& out) const {
    out.emplace_back("drones", std::to_string(OwnedDrones().size()));
    out.emplace_back("nextDronePos", std::to_string(nextDronePos));
}

// The parent of new ships and the origin of drone homes: a drone's homePos is its dock's world
// position minus this object's position.
platform::GameObject* ShipManager::Collection() const {
    return droneCollection ? droneCollection.get() : gameObject();
}

// --- Loading -----------------------------------------------------------------------------------------

void ShipManager::LoadShips(std::vector<ShipData>* list) {
    Saves::SaveData* save = SaveSystem::data ? &*SaveSystem::data : nullptr;
    // A null list and an empty one are treated alike: both lead to a new fleet.
    if (list && !list->empty()) {
        // The caller's own list, not a copy, so each repair below lands directly in the stored
        // records.
        std::vector<ShipData>& records = *list;
        // Only drone kinds become ships. A record of any other kind (from a newer version, or a visitor
        // that was never ours to keep) stays where it is, untouched, so writing the file loses nothing;
        // it keeps its place, so every drone's index is still its position in the list.
        size_t foreign = 0;
        for (const ShipData& r : records) foreign += !IsDroneKind(r.shipType);
        if (foreign)
            platform::Debug::LogWarning(
                fmt::format("Kept {} ship records that are not drones as they were.", foreign));
        // Collects all corrections, so that a load gives one warning and one change flag however
        // many records were mended.
        bool repaired = false;

        // Ids of the expeditions still under way. With no station data the set stays empty, and
        // every drone's expedition then counts as over.
        std::set<int32_t> running;
        if (const SpaceStationData* station = SpaceStation::StationData();
            station && station->currentExpeditions)
            for (const auto& e : *station->currentExpeditions) running.insert(e.id);

        std::vector<platform::Ref<Ship>> loaded;
        // Counts dock users only, and so is also the dock number of the next one. With the records
        // mining drone, sentry, worker drone, the indexes are 0, 1, 2 but the worker gets dock 1,
        // and nextDronePos ends at 2.
        int docked = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            ShipData& record = records[i];
            if (!IsDroneKind(record.shipType)) continue;
            const int index = static_cast<int>(i);
            // The drones find their records by shipIndex and by position alike; duplicates, gaps and
            // negative values from older or damaged saves would send them to the wrong record.
            if (record.shipIndex != index) {
                record.shipIndex = index;
                repaired = true;
            }
            // NaN needs its own case because clamp would let it through. A stored 1.7 becomes 1,
            // -0.2 becomes 0 and NaN becomes 1; NaN also differs from every number, so the test
            // below notes it as a repair.
            const float d = std::isnan(record.durability) ? 1.0f : std::clamp(record.durability, 0.0f, 1.0f);
            if (d != record.durability) {
                record.durability = d;
                repaired = true;
            }
            const bool dock = UsesDock(record.shipType);
            if (!record.homePos || !Finite(*record.homePos)) {
                // GetShipOrigin answers in world space, while homePos is relative, hence the
                // subtraction. kSentryOffset is already an offset.
                const Vector3 home =
                    dock ? GetShipOrigin(docked).second - Collection()->transform.position() : kSentryOffset;
                record.homePos = std::vector<float>{home.x, home.y, home.z};
                repaired = true;
            }
            if (record.shipType == ShipType::Sentry) {
                // The check above left three finite numbers here. The place is written back only
                // when it moved, so an untouched sentry does not count as a repair.
                const Vector3 stored{(*record.homePos)[0], (*record.homePos)[1], (*record.homePos)[2]};
                const Vector3 kept = Sentry::WithinPlayArea(stored);
                if (kept != stored) {
                    record.homePos = std::vector<float>{kept.x, kept.y, kept.z};
                    repaired = true;
                }
            }
            // The expedition has ended or vanished, so the drone is freed; left assigned, it would
            // be passed over by GetNextWorkerDrone.
            if (record.expeditionId && !running.contains(*record.expeditionId)) {
                record.expeditionId.reset();
                record.isAssigned = false;
                record.isActive = false;
                repaired = true;
            }
            // Counted before the template is tried, so a drone that cannot be built still keeps
            // its dock number and the drones after it do not shift.
            if (dock) ++docked;

            const platform::Template<Ship>* tpl = nullptr;
            switch (record.shipType) {
                case ShipType::MiningDrone:
                    tpl = &miningDroneTemplate;
                    break;
                case ShipType::WorkerDrone:
                    tpl = &workerDroneTemplate;
                    break;
                case ShipType::Sentry:
                    tpl = &sentryTemplate;
                    break;
                case ShipType::CombatDrone:
                    tpl = &combatDroneTemplate;
                    break;
                default:
                    break;
            }
            Ship* ship = tpl && *tpl ? platform::Instantiate(*tpl, Collection()) : nullptr;
            // Only the live ship is skipped; its record stays in the list, and later indexes still
            // match their positions.
            if (!ship) continue;
            // Comes after the repairs, so the ship starts from the corrected values.
            ship->InitDrone(record, index, false);
            if (auto* sentry = dynamic_cast<Sentry*>(ship)) {
                // The player's weapon choice is kept in the record; only a value the game does not
                // know falls back to the autocannon.
                sentry->weapon0Type = Sentry::KnownWeapon(record.weapon0Type);
                sentry->SetMovable(false);
                if (Incidents::SentryUIManager* view = Incidents::SentryUIManager::instance)
                    view->AddSentryItem(record);
            }
            loaded.emplace_back(ship);
        }
        nextDronePos = docked;
        // The next id must be the list's length, records of other kinds included: with five
        // records, one of them foreign, the next ship gets id 5 and its record lands at position
        // 5.
        if (save && save->nextShipId != static_cast<int>(records.size())) {
            save->nextShipId = static_cast<int>(records.size());
            repaired = true;
        }
        if (repaired) {
            platform::Debug::LogWarning("Repaired the station's ship records.");
            MarkChanged();
        }
        shipList.insert(shipList.end(), loaded.begin(), loaded.end());
        // A list holding no drone at all still leaves the station its starting fleet, after the rest.
        if (foreign == records.size()) {
            // nextShipId and nextDronePos are already set here: after two foreign records the
            // three drones get ids 2, 3 and 4 but docks 0, 1 and 2.
            CreateWorkerDrone();
            CreateMiningDrone();
            CreateCombatDrone();
            MarkChanged();
        }
    } else {
        // Puts an empty list in place of a missing one, so the three records created below land at
        // positions 0, 1 and 2, matching their ids.
        if (SpaceStationData* station =
                SaveSystem::data ? SaveSystem::GetSelectedSpaceStationData() : nullptr)
            station->shipList.emplace();
        // A new fleet numbers its drones from 0, so that every id is also the record's position.
        if (save) save->nextShipId = 0;
        nextDronePos = 0;
        CreateWorkerDrone();
        CreateMiningDrone();
        CreateCombatDrone();
        MarkChanged();
    }
    LoadShipComponents();
}

// --- Buying ------------------------------------------------------------------------------------------

Ship* ShipManager::CreateDrone(const platform::Template<Ship>& tpl, ShipType kind) {
    // Leaving here or on a failed Instantiate uses up neither an id nor a dock.
    if (!tpl) return nullptr;
    const auto [look, dock] = GetShipOrigin(nextDronePos);
    platform::GameObject* collection = Collection();
    Ship* ship = platform::Instantiate(tpl, collection);
    if (!ship) return nullptr;
    platform::Transform& t = *ship->transform();
    // The dock is a world point; taking off the collection's position gives the local position
    // under it.
    ship->homePos = dock - collection->transform.position();
    t.localPosition = ship->homePos;
    const Vector3 p = t.position();
    // The point aimed at has the drone's own height, so the drone turns without pitching. With p
    // at (10, 2, 5) and look at (4, 0, 3) it is (6, 2, 2), a heading of (-4, 0, -3): only the look
    // point's horizontal position counts.
    t.LookAt(Vector3{p.x - look.x, p.y, p.z - look.z});

    Saves::SaveData* save = SaveSystem::data ? &*SaveSystem::data : nullptr;
    ship->durability = 1;
    ship->shipType = kind;
    ship->level = 1;
    ship->shipId = save ? save->nextShipId : 0;
    ship->shipIndex = ship->shipId;
    ship->isLocked = false;

    shipList.emplace_back(ship);
    if (SpaceStationData* station = save ? SaveSystem::GetSelectedSpaceStationData() : nullptr) {
        if (!station->shipList) station->shipList.emplace();
        // The record is built from the fields as they stand now, so a field set after this line
        // would not be in it.
        station->shipList->push_back(ship->BuildShipData());
    }
    if (save) ++save->nextShipId;
    ++nextDronePos;
    return ship;
}

// None of these three flags the station as changed; LoadShips does that itself after calling them.
Ship* ShipManager::CreateWorkerDrone() { return CreateDrone(workerDroneTemplate, ShipType::WorkerDrone); }
Ship* ShipManager::CreateMiningDrone() { return CreateDrone(miningDroneTemplate, ShipType::MiningDrone); }
Ship* ShipManager::CreateCombatDrone() { return CreateDrone(combatDroneTemplate, ShipType::CombatDrone); }

ShipData ShipManager::CreateSentry() {
    Saves::SaveData* save = SaveSystem::data ? &*SaveSystem::data : nullptr;
    Ship* ship = sentryTemplate ? platform::Instantiate(sentryTemplate, Collection()) : nullptr;
    // Without a ship the caller gets a bare sentry record that is in no list and has used no id.
    if (!ship) return ShipData(ShipType::Sentry);
    const SpaceStation* station = SpaceStation::instance;
    const Vector3 stationPosition = station ? station->transform()->position() : platform::vec3::zero;
    ship->homePos = kSentryOffset;
    // Placed in world space from the station's position, or from the world's origin when there is
    // no station, while homePos keeps the bare offset.
    ship->transform()->SetPosition(stationPosition + kSentryOffset);
    ship->durability = 1;
    ship->shipType = ShipType::Sentry;
    ship->shipId = save ? save->nextShipId : 0;
    ship->shipIndex = ship->shipId;
    ship->isLocked = false;
    shipList.emplace_back(ship);
    ShipData record = ship->BuildShipData();
    if (SpaceStationData* s = save ? SaveSystem::GetSelectedSpaceStationData() : nullptr) {
        if (!s->shipList) s->shipList.emplace();
        s->shipList->push_back(record);
    }
    // Only the id moves on; nextDronePos stays, since a sentry takes no dock.
    if (save) ++save->nextShipId;
    return record;
}

// --- Kind-wide records -------------------------------------------------------------------------------

namespace {

// Null means there is no save or the kind has no slot at all; an empty slot is still returned,
// which lets AddShipData fill it.
std::optional<ShipData>* KindSlot(ShipType kind) {
    if (!SaveSystem::data) return nullptr;
    Saves::SaveData& save = *SaveSystem::data;
    switch (kind) {
        case ShipType::WorkerDrone:
            return &save.workerDroneData;
        case ShipType::MiningDrone:
            return &save.miningDroneData;
        case ShipType::CombatDrone:
            return &save.combatDroneData;
        case ShipType::Sentry:
            return &save.sentryData;
        default:
            return nullptr;
    }
}

}  // namespace

// Points into the save itself, so a write through it changes the stored record. Null when the slot
// is empty or does not exist.
ShipData* ShipManager::GetShipData(ShipType kind) {
    std::optional<ShipData>* slot = KindSlot(kind);
    return slot && *slot ? &**slot : nullptr;
}

// Like GetShipData, but fills an empty slot with a new record, and flags a change only then.
ShipData* ShipManager::AddShipData(ShipType kind) {
    std::optional<ShipData>* slot = KindSlot(kind);
    if (!slot) return nullptr;
    if (!*slot) {
        slot->emplace(kind);
        MarkChanged();
    }
    return &**slot;
}

bool ShipManager::GetShipData(ShipType kind, ShipData*& data) {
    data = GetShipData(kind);
    return data != nullptr;
}

// 0 stands for no record, no list or no such component alike. Should a component appear twice, the
// later entry wins: levels 2 then 3 give 3.
int ShipManager::GetShipComponentLevel(ShipType kind, ShipComponentType componentType) {
    const ShipData* record = GetShipData(kind);
    if (!record || !record->components) return 0;
    int level = 0;
    for (const ShipComponentData& c : *record->components)
        if (c.componentType == componentType) level = c.level;
    return level;
}

// For a new component, locked at level 0, a first call with level 1 only unlocks it and the level
// stays 0; a second call with level 1 sets it.
void ShipManager::UpdateComponentLevel(ShipType kind, ShipComponentType componentType, int level) {
    ShipData* record = GetShipData(kind);
    if (record && record->components) {
        for (ShipComponentData& c : *record->components) {
            if (c.componentType != componentType) continue;
            // The first purchase of a locked component only makes it available.
            if (c.isLocked)
                c.isLocked = false;
            else
                c.level = level;
        }
    }
    MarkChanged();
}

// Raises the record shared by the whole kind, not a single drone; a kind without a record is not
// given one.
void ShipManager::UpdateShipLevel(ShipType kind) {
    if (ShipData* record = GetShipData(kind)) record->level += 1;
}

void ShipManager::LoadShipComponents() {
    LoadWorkerDroneComponents();
    LoadMiningDroneComponents();
    LoadCombatDroneComponents();
}

void ShipManager::LoadWorkerDroneComponents() {
    // Entries of other kinds are dropped from the worker's list before its catalogue is merged.
    if (ShipData* record = GetShipData(ShipType::WorkerDrone); record && record->components)
        std::erase_if(*record->components,
                      [](const ShipComponentData& c) { return c.shipType != ShipType::WorkerDrone; });
    // Flagged whether or not anything was dropped, so each LoadShips, which ends up here, leaves a
    // live station marked as changed.
    MarkChanged();
    MergeCatalogue(ShipType::WorkerDrone, kWorkerCatalogue);
}

void ShipManager::LoadMiningDroneComponents() { MergeCatalogue(ShipType::MiningDrone, kMiningCatalogue); }

void ShipManager::LoadCombatDroneComponents() { MergeCatalogue(ShipType::CombatDrone, kCombatCatalogue); }

// --- Fleet queries -----------------------------------------------------------------------------------

int ShipManager::GetDroneArmCount() {
    // Gives the index of the last arm shown rather than a number of arms: level 4 gives 0, level 5
    // gives 1 and level 12 gives 2, meaning arms 0 to 2. A negative level counts as 0, and so does
    // a missing module.
    const SpaceStationData* station = SpaceStation::StationData();
    if (!station || !station->stationModules) return 0;
    for (const StationModuleData& m : *station->stationModules)
        if (m.moduleType == static_cast<int>(StationModuleTypes::DroneControl))
            return std::max(m.moduleLevel, 0) / 5;
    return 0;
}

// Returns the look-at point first and the dock second, both in world space and lowered by
// kDockDrop.
std::pair<Vector3, Vector3> ShipManager::GetShipOrigin(int index) const {
    const Vector3 drop{0, kDockDrop, 0};
    const DroneControl* layout = droneControlModule.get();
    const platform::GameObject* look = nullptr;
    const platform::GameObject* dock = nullptr;
    if (layout && index >= 0) {
        const auto i = static_cast<size_t>(index);
        if (i < layout->lookatPoints.size()) look = layout->lookatPoints[i].get();
        if (i < layout->shipDockPoints.size()) dock = layout->shipDockPoints[i].get();
    }
    // One missing point spoils the pair: both then become the collection's position, without the
    // drop, and a home worked out from it is zero.
    if (!look || !dock) {
        const Vector3 here = Collection()->transform.position();
        return {here, here};
    }
    return {look->transform.position() - drop, dock->transform.position() - drop};
}

// A zero target marks an idle drone but does not tell whether it is away, so isAssigned is asked
// as well.
WorkerDrone* ShipManager::GetNextWorkerDrone() const {
    return Collection()->FindComponentInChildren<WorkerDrone>(
        [](const WorkerDrone& drone) { return drone.targetPos == platform::vec3::zero && !drone.isAssigned; });
}

// Built afresh from shipList on each call, leaving out ships that are gone and sentries. The plain
// pointers do not keep the ships alive, so the result is for immediate use.
std::vector<Ship*> ShipManager::OwnedDrones() {
    std::vector<Ship*> out;
    for (const auto& ref : shipList)
        if (Ship* s = ref.get(); s && UsesDock(s->shipType)) out.push_back(s);
    return out;
}

}  // namespace com::Kelmora::Farholm::Scripts::Ships
