/*
 * Converts a whole save record to and from the bytes of the station file. The constexpr tables
 * describe the records from the leaves upwards: a table that holds another record names that
 * record's map, so the nested map has to be defined first, and the chain ends in the map for
 * SaveData. The functions at the end hold no state; each hands that root map to the nrbf library,
 * which reaches the nested records through it. Because writing and reading use the same tables, a
 * changed row affects both directions and also decides whether existing files still match.
 */
#include "persistence/records/SaveRecordMaps.h"

#include "platform/serial/nrbf/ClassMap.h"

// The member tables of the station file. Each table is the one place that fixes its record's class
// name, member names, member order and wire types; the order is the order the fields are declared in
// the records, which is the order the file has always had.
namespace com::Kelmora::Farholm::Scripts::Saves {
namespace {

namespace nrbf = platform::nrbf;
using Attributes::Attribute;
using Expeditions::ExpeditionSaveData;
using nrbf::ClassMap;
using nrbf::Member;
using nrbf::MemberDef;
using Personnel::Guest;
using Plans::BuildQueueData;
using Plans::InventoryItemData;
using Research::ResearchItem;
using Ships::ShipComponentData;
using Ships::ShipData;
using StationComponents::ConstructionItem;
using StationComponents::ModuleComponentData;
using Welcome::DailyReward;

// Each enum definition and class map below points to this one object, so its address must stay
// valid as long as they do; at namespace scope it has static storage and does.
constexpr nrbf::LibraryDef kGame{kSaveLibraryDisplayName};

// A row that takes one of these definitions is tied to the stored type name of its enum, which the
// member pointer alone cannot supply. The string is independent of the C++ identifier: renaming
// the enum must leave it alone.
constexpr nrbf::EnumDef kShipType{"com.Kelmora.Farholm.Scripts.Ships.ShipType", &kGame};
constexpr nrbf::EnumDef kShipSize{"com.Kelmora.Farholm.Scripts.Ships.ShipSize", &kGame};
constexpr nrbf::EnumDef kShipComponentType{"com.Kelmora.Farholm.Scripts.Ships.ShipComponentType", &kGame};
// This name and the four after it have no namespace prefix because the enums are declared
// globally, although the records that use them are not. Adding the prefix for uniformity would
// name a different type.
constexpr nrbf::EnumDef kStationModuleTypes{"StationModuleTypes", &kGame};
constexpr nrbf::EnumDef kStationAttribyteTypes{"StationAttribyteTypes", &kGame};
constexpr nrbf::EnumDef kConstructionTypes{"ConstructionTypes", &kGame};
constexpr nrbf::EnumDef kAttributeType{"AttributeType", &kGame};
constexpr nrbf::EnumDef kDailyRewardIcon{"DailyRewardIcon", &kGame};

// Rows with only a name take their type from the member pointer, so changing a field's C++ type
// also changes how it is described to the serializer. The two enum fields need their definition as
// a second argument.
constexpr MemberDef kModuleComponentDataMembers[] = {
    Member<&ModuleComponentData::attributeType>("attributeType", kStationAttribyteTypes),
    Member<&ModuleComponentData::moduleType>("moduleType", kStationModuleTypes),
    Member<&ModuleComponentData::title>("title"),
    Member<&ModuleComponentData::description>("description"),
    Member<&ModuleComponentData::level>("level"),
    Member<&ModuleComponentData::moduleIndex>("moduleIndex"),
    Member<&ModuleComponentData::assignedWorkers>("assignedWorkers"),
    Member<&ModuleComponentData::boxLocation>("boxLocation"),
    Member<&ModuleComponentData::isLocked>("isLocked"),
};
constexpr ClassMap<ModuleComponentData> kModuleComponentData{
    "com.Kelmora.Farholm.Scripts.StationComponents.ModuleComponentData", &kGame, kModuleComponentDataMembers};

// The map is needed although the list of these items stays empty: the constructionList row of the
// station table has to name its element record.
constexpr MemberDef kConstructionItemMembers[] = {
    Member<&ConstructionItem::constructionType>("constructionType", kConstructionTypes),
    Member<&ConstructionItem::index>("index"),
    Member<&ConstructionItem::completionTime>("completionTime"),
};
constexpr ClassMap<ConstructionItem> kConstructionItem{
    "com.Kelmora.Farholm.Scripts.StationComponents.ConstructionItem", &kGame, kConstructionItemMembers};

// Here moduleType has no enum definition, while the member of the same name in ModuleComponentData
// has one. The two rows are not interchangeable, so copying one over the other would change the
// stored type. The components row nests the component map, which puts every component inside its
// module.
constexpr MemberDef kStationModuleDataMembers[] = {
    Member<&StationModuleData::moduleLevel>("moduleLevel"),
    Member<&StationModuleData::topLocation>("topLocation"),
    Member<&StationModuleData::bottomLocation>("bottomLocation"),
    Member<&StationModuleData::position>("position"),
    Member<&StationModuleData::rotation>("rotation"),
    Member<&StationModuleData::moduleType>("moduleType"),
    Member<&StationModuleData::buildTimeRemaining>("buildTimeRemaining"),
    Member<&StationModuleData::structuralIntegrity>("structuralIntegrity"),
    Member<&StationModuleData::upgradeCompleteTime>("upgradeCompleteTime"),
    Member<&StationModuleData::components>("components", kModuleComponentData),
    Member<&StationModuleData::isLocked>("isLocked"),
};
constexpr ClassMap<StationModuleData> kStationModuleData{"com.Kelmora.Farholm.Scripts.StationModuleData",
                                                         &kGame, kStationModuleDataMembers};

// Both enum rows matter for telling components apart: shipType uses the same definition as the
// ship's own row, and componentType has one of its own.
constexpr MemberDef kShipComponentDataMembers[] = {
    Member<&ShipComponentData::shipType>("shipType", kShipType),
    Member<&ShipComponentData::componentType>("componentType", kShipComponentType),
    Member<&ShipComponentData::title>("title"),
    Member<&ShipComponentData::description>("description"),
    Member<&ShipComponentData::level>("level"),
    Member<&ShipComponentData::boxLocation>("boxLocation"),
    Member<&ShipComponentData::isLocked>("isLocked"),
};
constexpr ClassMap<ShipComponentData> kShipComponentData{
    "com.Kelmora.Farholm.Scripts.Ships.ShipComponentData", &kGame, kShipComponentDataMembers};

// Only shipSize and shipType are described as enums; surveyType and the four weapon types go by
// their field types alone. The weapons are four separate members, not a list, so another slot
// would mean another row and a changed record layout.
constexpr MemberDef kShipDataMembers[] = {
    Member<&ShipData::homePos>("homePos"),
    Member<&ShipData::durability>("durability"),
    Member<&ShipData::shipSize>("shipSize", kShipSize),
    Member<&ShipData::shipType>("shipType", kShipType),
    Member<&ShipData::level>("level"),
    Member<&ShipData::surveyType>("surveyType"),
    Member<&ShipData::shipIndex>("shipIndex"),
    Member<&ShipData::expeditionId>("expeditionId"),
    Member<&ShipData::weapon0Type>("weapon0Type"),
    Member<&ShipData::weapon1Type>("weapon1Type"),
    Member<&ShipData::weapon2Type>("weapon2Type"),
    Member<&ShipData::weapon3Type>("weapon3Type"),
    Member<&ShipData::upgradeCompleteTime>("upgradeCompleteTime"),
    Member<&ShipData::isActive>("isActive"),
    Member<&ShipData::isLocked>("isLocked"),
    Member<&ShipData::isAssigned>("isAssigned"),
    Member<&ShipData::components>("components", kShipComponentData),
};
// Used in five places: the station's shipList and the worker, mining, combat and sentry data of
// the save. A row changed for one kind of ship changes all of them.
constexpr ClassMap<ShipData> kShipData{"com.Kelmora.Farholm.Scripts.Ships.ShipData", &kGame,
                                       kShipDataMembers};

// The icon and index rows are both needed, even though the two-argument constructor fills them
// from one number: DailyReward(4, 100) gives icon Coin and index 4. They are separate fields
// afterwards, and equality compares both.
constexpr MemberDef kDailyRewardMembers[] = {
    Member<&DailyReward::icon>("icon", kDailyRewardIcon),
    Member<&DailyReward::index>("index"),
    Member<&DailyReward::amount>("amount"),
    Member<&DailyReward::awarded>("awarded"),
};
constexpr ClassMap<DailyReward> kDailyReward{"com.Kelmora.Farholm.Scripts.Welcome.DailyReward", &kGame,
                                             kDailyRewardMembers};

// Category and Index hold enum values in plain int32_t fields, so their rows take no enum
// definition: ModuleArmor is simply Index 4. Some member names start with a capital and some do
// not; the strings follow the fields exactly.
constexpr MemberDef kResearchItemMembers[] = {
    Member<&ResearchItem::Title>("Title"),
    Member<&ResearchItem::Description>("Description"),
    Member<&ResearchItem::Category>("Category"),
    Member<&ResearchItem::Index>("Index"),
    Member<&ResearchItem::IsUnlocked>("IsUnlocked"),
    Member<&ResearchItem::unlockTime>("unlockTime"),
    Member<&ResearchItem::position>("position"),
    Member<&ResearchItem::unlockTimeInMinutes>("unlockTimeInMinutes"),
};
constexpr ClassMap<ResearchItem> kResearchItem{"com.Kelmora.Farholm.Scripts.Research.ResearchItem", &kGame,
                                               kResearchItemMembers};

// The name row can carry null, since the constructor taking a type and an amount leaves it unset.
// The kind of resource rests on the enum's number, so renumbering AttributeType would change what
// saved amounts mean; 7 has to remain Money.
constexpr MemberDef kAttributeMembers[] = {
    Member<&Attribute::name>("name"),
    Member<&Attribute::value>("value"),
    Member<&Attribute::attribute>("attribute", kAttributeType),
};
constexpr ClassMap<Attribute> kAttribute{"com.Kelmora.Farholm.Scripts.Attributes.Attribute", &kGame,
                                         kAttributeMembers};

// The rows items and countList belong together by position: items {12, 40} with countList {3, 1}
// means three of catalog id 12 and one of id 40. Dropping or reordering entries in one list alone
// would pair counts with the wrong goods.
constexpr MemberDef kExpeditionSaveDataMembers[] = {
    Member<&ExpeditionSaveData::expeditionId>("expeditionId"),
    Member<&ExpeditionSaveData::id>("id"),
    Member<&ExpeditionSaveData::coins>("coins"),
    Member<&ExpeditionSaveData::difficulty>("difficulty"),
    Member<&ExpeditionSaveData::selectedPower>("selectedPower"),
    Member<&ExpeditionSaveData::completeTime>("completeTime"),
    Member<&ExpeditionSaveData::isClaimed>("isClaimed"),
    Member<&ExpeditionSaveData::isCompleted>("isCompleted"),
    Member<&ExpeditionSaveData::isFailed>("isFailed"),
    Member<&ExpeditionSaveData::resources>("resources", kAttribute),
    Member<&ExpeditionSaveData::items>("items"),
    Member<&ExpeditionSaveData::countList>("countList"),
};
constexpr ClassMap<ExpeditionSaveData> kExpeditionSaveData{
    "com.Kelmora.Farholm.Scripts.Expeditions.ExpeditionSaveData", &kGame, kExpeditionSaveDataMembers};

// Serves both the crafting queue, which is a list, and the single drydock slot, so a field added
// for one also appears in the other.
constexpr MemberDef kBuildQueueDataMembers[] = {
    Member<&BuildQueueData::itemId>("itemId"),
    Member<&BuildQueueData::completedTime>("completedTime"),
};
constexpr ClassMap<BuildQueueData> kBuildQueueData{"com.Kelmora.Farholm.Scripts.Plans.BuildQueueData", &kGame,
                                                   kBuildQueueDataMembers};

constexpr MemberDef kInventoryItemDataMembers[] = {
    Member<&InventoryItemData::id>("id"),
    Member<&InventoryItemData::count>("count"),
    Member<&InventoryItemData::pricePerUnit>("pricePerUnit"),
};
constexpr ClassMap<InventoryItemData> kInventoryItemData{
    "com.Kelmora.Farholm.Scripts.Plans.InventoryItemData", &kGame, kInventoryItemDataMembers};

// Both fields are optional lists, so in the record a gate without a location differs from one at
// {0, 0, 0}.
constexpr MemberDef kJumpGateDataMembers[] = {
    Member<&JumpGateData::location>("location"),
    Member<&JumpGateData::rotation>("rotation"),
};
constexpr ClassMap<JumpGateData> kJumpGateData{"com.Kelmora.Farholm.Scripts.JumpGateData", &kGame,
                                               kJumpGateDataMembers};

// Guest's own members come first, then those it inherits from Person.
constexpr MemberDef kGuestMembers[] = {
    Member<&Guest::departureTime>("departureTime"),
    Member<&Guest::mood>("mood"),
    Member<&Guest::name, Guest>("name"),
    Member<&Guest::isMale, Guest>("isMale"),
    Member<&Guest::imageIndex, Guest>("imageIndex"),
};
// The rows for name, isMale and imageIndex spell out Guest because &Guest::name has the type of a
// pointer to a member of Person. The extra argument ties the row to the derived record;
// departureTime and mood are declared in Guest and do not need it.
constexpr ClassMap<Guest> kGuest{"com.Kelmora.Farholm.Scripts.Personnel.Guest", &kGame, kGuestMembers};

// The eleven rows from argon to plutonium follow the order of SpecialtyItems, so value 6, Gold,
// corresponds to the seventh of them.
constexpr MemberDef kSpaceStationDataMembers[] = {
    Member<&SpaceStationData::mineral>("mineral"),
    Member<&SpaceStationData::gas>("gas"),
    Member<&SpaceStationData::organic>("organic"),
    Member<&SpaceStationData::radioactive>("radioactive"),
    Member<&SpaceStationData::maxResource>("maxResource"),
    Member<&SpaceStationData::maxInventory>("maxInventory"),
    Member<&SpaceStationData::argon>("argon"),
    Member<&SpaceStationData::xenon>("xenon"),
    Member<&SpaceStationData::radon>("radon"),
    Member<&SpaceStationData::aluminum>("aluminum"),
    Member<&SpaceStationData::copper>("copper"),
    Member<&SpaceStationData::silver>("silver"),
    Member<&SpaceStationData::gold>("gold"),
    Member<&SpaceStationData::platinum>("platinum"),
    Member<&SpaceStationData::titanium>("titanium"),
    Member<&SpaceStationData::palladium>("palladium"),
    Member<&SpaceStationData::plutonium>("plutonium"),
    Member<&SpaceStationData::blueprints>("blueprints"),
    Member<&SpaceStationData::goldprints>("goldprints"),
    Member<&SpaceStationData::location>("location"),
    Member<&SpaceStationData::rotation>("rotation"),
    Member<&SpaceStationData::stationModules>("stationModules", kStationModuleData),
    Member<&SpaceStationData::storage>("storage", kInventoryItemData),
    Member<&SpaceStationData::buildQueueItems>("buildQueueItems", kBuildQueueData),
    Member<&SpaceStationData::drydockQueueItem>("drydockQueueItem", kBuildQueueData),
    Member<&SpaceStationData::shipList>("shipList", kShipData),
    Member<&SpaceStationData::constructionList>("constructionList", kConstructionItem),
    Member<&SpaceStationData::currentExpeditions>("currentExpeditions", kExpeditionSaveData),
    Member<&SpaceStationData::completedExpeditions>("completedExpeditions", kExpeditionSaveData),
    Member<&SpaceStationData::guests>("guests", kGuest),
};
constexpr ClassMap<SpaceStationData> kSpaceStationData{"com.Kelmora.Farholm.Scripts.SpaceStationData", &kGame,
                                                       kSpaceStationDataMembers};

// The station hangs below its star system, not directly below the save: the path to a component
// runs through starSystems, spaceStation, stationModules and components.
constexpr MemberDef kStarSystemMembers[] = {
    Member<&StarSystem::spaceStation>("spaceStation", kSpaceStationData),
    Member<&StarSystem::jumpGates>("jumpGates", kJumpGateData),
    Member<&StarSystem::starIndex>("starIndex"),
};
constexpr ClassMap<StarSystem> kStarSystem{"com.Kelmora.Farholm.Scripts.Saves.StarSystem", &kGame,
                                           kStarSystemMembers};

// A new field in SaveData needs a row here, or the serializer is never told about it and its value
// does not survive a save and load. That includes each tutorial flag, as they are individual
// members.
constexpr MemberDef kSaveDataMembers[] = {
    Member<&SaveData::money>("money"),
    Member<&SaveData::crystal>("crystal"),
    Member<&SaveData::musicVolume>("musicVolume"),
    Member<&SaveData::soundVolume>("soundVolume"),
    Member<&SaveData::isMusicMuted>("isMusicMuted"),
    Member<&SaveData::isSoundMuted>("isSoundMuted"),
    Member<&SaveData::firstExpeditionStarted>("firstExpeditionStarted"),
    Member<&SaveData::weeklyRewards>("weeklyRewards", kDailyReward),
    Member<&SaveData::weekCount>("weekCount"),
    Member<&SaveData::loggedDays>("loggedDays"),
    Member<&SaveData::dayOfWeek>("dayOfWeek"),
    Member<&SaveData::nextExpeditionId>("nextExpeditionId"),
    Member<&SaveData::nextShipId>("nextShipId"),
    Member<&SaveData::saveTime>("saveTime"),
    Member<&SaveData::lastLoggedDate>("lastLoggedDate"),
    Member<&SaveData::nextVideoTime>("nextVideoTime"),
    Member<&SaveData::systemIndex>("systemIndex"),
    Member<&SaveData::starSystems>("starSystems", kStarSystem),
    Member<&SaveData::droneTutorial>("droneTutorial"),
    Member<&SaveData::mainTutorial>("mainTutorial"),
    Member<&SaveData::tradeStartTutorial>("tradeStartTutorial"),
    Member<&SaveData::tradePanelTutorial>("tradePanelTutorial"),
    Member<&SaveData::constructionTutorial>("constructionTutorial"),
    Member<&SaveData::mapTutorial>("mapTutorial"),
    Member<&SaveData::craftingTutorial>("craftingTutorial"),
    Member<&SaveData::expeditionButtonTutorial>("expeditionButtonTutorial"),
    Member<&SaveData::expeditionTutorial>("expeditionTutorial"),
    Member<&SaveData::sentryTutorial>("sentryTutorial"),
    Member<&SaveData::workerDroneData>("workerDroneData", kShipData),
    Member<&SaveData::miningDroneData>("miningDroneData", kShipData),
    Member<&SaveData::combatDroneData>("combatDroneData", kShipData),
    Member<&SaveData::sentryData>("sentryData", kShipData),
    Member<&SaveData::researchItems>("researchItems", kResearchItem),
};
constexpr ClassMap<SaveData> kSaveData{"com.Kelmora.Farholm.Scripts.Saves.SaveData", &kGame,
                                       kSaveDataMembers};

}  // namespace

std::vector<uint8_t> WriteSaveData(const SaveData& data) { return nrbf::Serialize(kSaveData, data); }

// The caller owns the buffer, so one vector can serve several saves and keep its capacity.
void WriteSaveData(std::vector<uint8_t>& out, const SaveData& data) {
    nrbf::SerializeInto(out, kSaveData, data);
}

// Nothing is caught here, so an exception raised while reading reaches the caller. The report
// pointer is passed on unchanged.
SaveData ReadSaveData(std::span<const uint8_t> bytes, nrbf::BindReport* report) {
    return nrbf::Deserialize(bytes, kSaveData, report);
}

// An empty result means this route produced no record. It takes no report, so a caller who needs
// to know what was left out has to use one of the other two readers.
std::optional<SaveData> ReadSaveDataDirect(std::span<const uint8_t> bytes) {
    return nrbf::DeserializeDirect(bytes, kSaveData);
}

SaveData ReadSaveDataFromGraph(std::span<const uint8_t> bytes, nrbf::BindReport* report) {
    // Works in two steps, parsing the bytes into a graph and then binding that graph to the
    // record. The graph is a temporary that lives until Bind has returned, and the caller's bytes
    // must stay unchanged for as long.
    return nrbf::Bind(nrbf::Graph::ParseView(bytes), kSaveData, report);
}

}  // namespace com::Kelmora::Farholm::Scripts::Saves
