/*
 * Turns a whole save into one JSON tree through a set of overloads that share the name J. ToJson
 * builds the root object, each record's overload builds the object for its own members, and
 * overload resolution on a member's type picks how its value is written, down to plain numbers and
 * strings. Lists and optional values pass through two templates that call J again for what they
 * hold. Nothing here keeps state or changes the records.
 */
#include "RecordJson.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace interop {
namespace {

using namespace com::Kelmora::Farholm::Scripts;
using nlohmann::json;

// Without this overload a bool would be promoted to int32_t and print as 1 instead of true, which
// compares as different JSON.
json J(bool v) { return v; }
json J(int32_t v) { return v; }
// 0.1f becomes 0.10000000149011612 here, not 0.1, so the other side has to widen the same way to
// compare equal.
json J(float v) { return static_cast<double>(v); }
json J(double v) { return v; }
json J(const std::string& v) { return v; }
// Both parts count in a comparison: equal ticks with another kind are a difference. The kind is
// cast to its number, 2 for local time.
json J(const platform::DateTime& v) { return {{"kind", static_cast<int>(v.Kind())}, {"ticks", v.Ticks()}}; }
// The constraint keeps this template to enumerations. It is an exact match, so it wins over the
// promotion of an unscoped enumeration to int.
template <class E>
requires std::is_enum_v<E> json J(E v) { return static_cast<int32_t>(v); }

// These declarations have to stand before the two templates below. Inside a template, J(e) sees
// the overloads declared up to that point plus those in the argument type's own namespaces, and
// the record types live in other namespaces than these functions. A record used in a list or an
// optional but not declared here would not compile.
json J(const Attributes::Attribute& a);
json J(const Plans::BuildQueueData& b);
json J(const Plans::InventoryItemData& i);
json J(const Welcome::DailyReward& r);
json J(const Expeditions::ExpeditionSaveData& e);
json J(const Personnel::Guest& g);
json J(const JumpGateData& g);
json J(const StationComponents::ModuleComponentData& c);
json J(const StationComponents::ConstructionItem& c);
json J(const Research::ResearchItem& r);
json J(const Ships::ShipComponentData& c);
json J(const Ships::ShipData& s);
json J(const StationModuleData& m);
json J(const SpaceStationData& s);
json J(const Saves::StarSystem& s);

template <class T>
json J(const std::vector<T>& list) {
    // Starting from json::array() makes an empty list print as []; a default json would stay null
    // and look the same as an absent optional.
    json a = json::array();
    for (const auto& e : list) a.push_back(J(e));
    return a;
}

template <class T>
json J(const std::optional<T>& v) {
    // An optional that holds an empty list therefore gives [], and an empty optional gives null.
    // The explicit json(nullptr) gives both branches of the conditional the same type.
    return v ? J(*v) : json(nullptr);
}

json J(const Attributes::Attribute& a) {
    // Each inner pair starts with a string, so the library reads the braces as an object, not as
    // an array of arrays. Objects keep their keys sorted, so the order of the pairs does not
    // affect a comparison, while a misspelt or left-out key does.
    return {{"name", J(a.name)}, {"value", J(a.value)}, {"attribute", J(a.attribute)}};
}

json J(const Plans::BuildQueueData& b) {
    return {{"itemId", J(b.itemId)}, {"completedTime", J(b.completedTime)}};
}

json J(const Plans::InventoryItemData& i) {
    return {{"id", J(i.id)}, {"count", J(i.count)}, {"pricePerUnit", J(i.pricePerUnit)}};
}

json J(const Welcome::DailyReward& r) {
    return {{"icon", J(r.icon)}, {"index", J(r.index)}, {"amount", J(r.amount)}, {"awarded", J(r.awarded)}};
}

json J(const Expeditions::ExpeditionSaveData& e) {
    return {{"expeditionId", J(e.expeditionId)},
            {"id", J(e.id)},
            {"coins", J(e.coins)},
            {"difficulty", J(e.difficulty)},
            {"selectedPower", J(e.selectedPower)},
            {"completeTime", J(e.completeTime)},
            {"isClaimed", J(e.isClaimed)},
            {"isCompleted", J(e.isCompleted)},
            {"isFailed", J(e.isFailed)},
            {"resources", J(e.resources)},
            {"items", J(e.items)},
            {"countList", J(e.countList)}};
}

json J(const Personnel::Guest& g) {
    return {{"departureTime", J(g.departureTime)},
            {"mood", J(g.mood)},
            {"name", J(g.name)},
            {"isMale", J(g.isMale)},
            {"imageIndex", J(g.imageIndex)}};
}

json J(const JumpGateData& g) { return {{"location", J(g.location)}, {"rotation", J(g.rotation)}}; }

json J(const StationComponents::ModuleComponentData& c) {
    return {{"attributeType", J(c.attributeType)},
            {"moduleType", J(c.moduleType)},
            {"title", J(c.title)},
            {"description", J(c.description)},
            {"level", J(c.level)},
            {"moduleIndex", J(c.moduleIndex)},
            {"assignedWorkers", J(c.assignedWorkers)},
            {"boxLocation", J(c.boxLocation)},
            {"isLocked", J(c.isLocked)}};
}

json J(const StationComponents::ConstructionItem& c) {
    return {{"constructionType", J(c.constructionType)},
            {"index", J(c.index)},
            {"completionTime", J(c.completionTime)}};
}

json J(const Research::ResearchItem& r) {
    // JSON keys are case-sensitive, so these follow the members' own mixed spelling; "title" for
    // "Title" would show up as one removal and one addition.
    return {{"Title", J(r.Title)},           {"Description", J(r.Description)},
            {"Category", J(r.Category)},     {"Index", J(r.Index)},
            {"IsUnlocked", J(r.IsUnlocked)}, {"unlockTime", J(r.unlockTime)},
            {"position", J(r.position)},     {"unlockTimeInMinutes", J(r.unlockTimeInMinutes)}};
}

json J(const Ships::ShipComponentData& c) {
    return {{"shipType", J(c.shipType)}, {"componentType", J(c.componentType)},
            {"title", J(c.title)},       {"description", J(c.description)},
            {"level", J(c.level)},       {"boxLocation", J(c.boxLocation)},
            {"isLocked", J(c.isLocked)}};
}

json J(const Ships::ShipData& s) {
    return {{"homePos", J(s.homePos)},
            {"durability", J(s.durability)},
            {"shipSize", J(s.shipSize)},
            {"shipType", J(s.shipType)},
            {"level", J(s.level)},
            {"surveyType", J(s.surveyType)},
            {"shipIndex", J(s.shipIndex)},
            {"expeditionId", J(s.expeditionId)},
            {"weapon0Type", J(s.weapon0Type)},
            {"weapon1Type", J(s.weapon1Type)},
            {"weapon2Type", J(s.weapon2Type)},
            {"weapon3Type", J(s.weapon3Type)},
            {"upgradeCompleteTime", J(s.upgradeCompleteTime)},
            {"isActive", J(s.isActive)},
            {"isLocked", J(s.isLocked)},
            {"isAssigned", J(s.isAssigned)},
            {"components", J(s.components)}};
}

json J(const StationModuleData& m) {
    return {{"moduleLevel", J(m.moduleLevel)},
            {"topLocation", J(m.topLocation)},
            {"bottomLocation", J(m.bottomLocation)},
            {"position", J(m.position)},
            {"rotation", J(m.rotation)},
            {"moduleType", J(m.moduleType)},
            {"buildTimeRemaining", J(m.buildTimeRemaining)},
            {"structuralIntegrity", J(m.structuralIntegrity)},
            {"upgradeCompleteTime", J(m.upgradeCompleteTime)},
            {"components", J(m.components)},
            {"isLocked", J(m.isLocked)}};
}

// The deepest branch starts here: shipList goes through the templates to ShipData, whose
// components go on to ShipComponentData, so one changed component shows up under a path that ends
// like shipList/3/components/0/level.
json J(const SpaceStationData& s) {
    return {{"mineral", J(s.mineral)},
            {"gas", J(s.gas)},
            {"organic", J(s.organic)},
            {"radioactive", J(s.radioactive)},
            {"maxResource", J(s.maxResource)},
            {"maxInventory", J(s.maxInventory)},
            {"argon", J(s.argon)},
            {"xenon", J(s.xenon)},
            {"radon", J(s.radon)},
            {"aluminum", J(s.aluminum)},
            {"copper", J(s.copper)},
            {"silver", J(s.silver)},
            {"gold", J(s.gold)},
            {"platinum", J(s.platinum)},
            {"titanium", J(s.titanium)},
            {"palladium", J(s.palladium)},
            {"plutonium", J(s.plutonium)},
            {"blueprints", J(s.blueprints)},
            {"goldprints", J(s.goldprints)},
            {"location", J(s.location)},
            {"rotation", J(s.rotation)},
            {"stationModules", J(s.stationModules)},
            {"storage", J(s.storage)},
            {"buildQueueItems", J(s.buildQueueItems)},
            {"drydockQueueItem", J(s.drydockQueueItem)},
            {"shipList", J(s.shipList)},
            {"constructionList", J(s.constructionList)},
            {"currentExpeditions", J(s.currentExpeditions)},
            {"completedExpeditions", J(s.completedExpeditions)},
            {"guests", J(s.guests)}};
}

json J(const Saves::StarSystem& s) {
    return {
        {"spaceStation", J(s.spaceStation)}, {"jumpGates", J(s.jumpGates)}, {"starIndex", J(s.starIndex)}};
}

}  // namespace

// A member added to SaveData needs a line here as well; until it has one, a comparison with a dump
// that contains it reports the key as a difference, even if the codec handles it correctly.
json ToJson(const Saves::SaveData& d) {
    return {{"money", J(d.money)},
            {"crystal", J(d.crystal)},
            {"musicVolume", J(d.musicVolume)},
            {"soundVolume", J(d.soundVolume)},
            {"isMusicMuted", J(d.isMusicMuted)},
            {"isSoundMuted", J(d.isSoundMuted)},
            {"firstExpeditionStarted", J(d.firstExpeditionStarted)},
            {"weeklyRewards", J(d.weeklyRewards)},
            {"weekCount", J(d.weekCount)},
            {"loggedDays", J(d.loggedDays)},
            {"dayOfWeek", J(d.dayOfWeek)},
            {"nextExpeditionId", J(d.nextExpeditionId)},
            {"nextShipId", J(d.nextShipId)},
            {"saveTime", J(d.saveTime)},
            {"lastLoggedDate", J(d.lastLoggedDate)},
            {"nextVideoTime", J(d.nextVideoTime)},
            {"systemIndex", J(d.systemIndex)},
            {"starSystems", J(d.starSystems)},
            {"droneTutorial", J(d.droneTutorial)},
            {"mainTutorial", J(d.mainTutorial)},
            {"tradeStartTutorial", J(d.tradeStartTutorial)},
            {"tradePanelTutorial", J(d.tradePanelTutorial)},
            {"constructionTutorial", J(d.constructionTutorial)},
            {"mapTutorial", J(d.mapTutorial)},
            {"craftingTutorial", J(d.craftingTutorial)},
            {"expeditionButtonTutorial", J(d.expeditionButtonTutorial)},
            {"expeditionTutorial", J(d.expeditionTutorial)},
            {"sentryTutorial", J(d.sentryTutorial)},
            {"workerDroneData", J(d.workerDroneData)},
            {"miningDroneData", J(d.miningDroneData)},
            {"combatDroneData", J(d.combatDroneData)},
            {"sentryData", J(d.sentryData)},
            {"researchItems", J(d.researchItems)}};
}

}  // namespace interop
