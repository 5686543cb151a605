/*
 * Checks the binary form of the save records from two sides. The round-trip tests push a filled
 * SaveData through WriteSaveData and ReadSaveData and compare the result. The layout tests parse
 * the same bytes with nrbf::Graph, or look at raw offsets, to pin down details that a round trip
 * would not notice, such as declared member types, list capacity and record order. EverythingSet
 * supplies the shared record, and some expected counts depend on what it contains. The last tests
 * feed in a foreign record, cut-off files and flipped bits, where loading must either succeed or
 * throw FormatError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "persistence/records/SaveRecordMaps.h"
#include "platform/serial/nrbf/ClassMap.h"
#include "platform/serial/nrbf/Graph.h"
#include "platform/serial/nrbf/StringStream.h"

using namespace com::Kelmora::Farholm::Scripts;
using platform::DateTime;
using platform::DateTimeKind;
namespace nrbf = platform::nrbf;

namespace {

// Minute, second and month are fixed, so a value is told apart by day and hour alone.
// EverythingSet gives each local time its own day, which makes a time that lands in the wrong
// field show up in the comparison.
DateTime Local(int day, int hour) { return DateTime(2025, 6, day, hour, 30, 15, DateTimeKind::Local); }

// A record in which every field differs from its default, nullables present, strings of both kinds.
Saves::SaveData EverythingSet() {
    Saves::SaveData d;
    d.money = 12345.5;
    d.crystal = 77;
    d.musicVolume = 0.25f;
    d.soundVolume = 0.5f;
    d.isMusicMuted = d.isSoundMuted = true;
    d.firstExpeditionStarted = true;
    // Two rewards, of which just the first is marked as awarded below, so the flag is seen in both
    // states.
    d.weeklyRewards = {Welcome::DailyReward(0, 100), Welcome::DailyReward(4, 500)};
    (*d.weeklyRewards)[0].awarded = true;
    d.weekCount = 3;
    d.loggedDays = 2;
    d.dayOfWeek = 5;
    d.nextExpeditionId = 41;
    d.nextShipId = 99;
    d.saveTime = Local(1, 8);
    // The one UTC time in this record. EveryFieldRoundTrips checks its kind on its own, because
    // equality of date-times would not notice if it came back as Local.
    d.lastLoggedDate = DateTime(2025, 6, 2, 0, 0, 0, DateTimeKind::Utc);
    d.nextVideoTime = Local(3, 22);
    d.systemIndex = 0;
    d.droneTutorial = d.mainTutorial = d.tradeStartTutorial = d.tradePanelTutorial = false;
    d.constructionTutorial = d.mapTutorial = d.craftingTutorial = d.expeditionButtonTutorial = false;
    d.expeditionTutorial = d.sentryTutorial = false;

    Ships::ShipComponentData part;
    part.shipType = Ships::ShipType::WorkerDrone;
    part.componentType = Ships::ShipComponentType::OreHold;
    part.title = "Ore hold";
    // Present but empty, whereas the generator's description further down is left unset.
    // EmptyAndNullStringsStayApart relies on this pair, so keep one of each.
    part.description = "";
    part.level = 4;
    part.boxLocation = std::vector<float>{10.5f, -20, 0};
    part.isLocked = false;
    // Pushes straight into the list, which relies on a new SaveData already having worker drone
    // data with a component list in it.
    d.workerDroneData->components->push_back(part);
    d.workerDroneData->level = 2;
    d.workerDroneData->upgradeCompleteTime = Local(4, 1);
    // A null record beside the filled worker drone data, so both forms of a nullable record go
    // through the writer.
    d.sentryData.reset();

    Research::ResearchItem research;
    research.Title = "Shielding";
    research.Description = "Protects";
    research.Category = 1;
    research.Index = 0;
    research.IsUnlocked = true;
    research.unlockTime = Local(5, 5);
    research.position = std::vector<float>{1, 2};
    research.unlockTimeInMinutes = 90;
    // The second item keeps its defaults, so a filled and an untouched record of the same class
    // follow each other in one list.
    d.researchItems = {research, Research::ResearchItem{}};

    SpaceStationData s;
    s.mineral = 1.5;
    s.gas = 2.5;
    s.organic = 3.5;
    s.radioactive = 4.5;
    s.maxResource = 20000;
    s.maxInventory = 1;
    s.argon = 2;
    s.xenon = 3;
    s.radon = 4;
    s.aluminum = 5;
    s.copper = 6;
    s.silver = 7;
    s.gold = 8;
    s.platinum = 9;
    s.titanium = 10;
    s.palladium = 11;
    s.plutonium = 12;
    s.blueprints = 13;
    s.goldprints = 14;
    s.location = std::vector<float>{1, 2, 3};
    // A null list next to the filled location. Reading must bring it back as null and not as an
    // empty list, or the comparison fails.
    s.rotation.reset();

    StationModuleData module(StationModuleTypes::PowerModule);
    module.moduleLevel = 3;
    module.topLocation = std::vector<float>{0.5f};
    module.buildTimeRemaining = 1;
    module.structuralIntegrity = 55.5f;
    module.upgradeCompleteTime = Local(6, 6);
    module.isLocked = false;
    StationComponents::ModuleComponentData generator;
    generator.attributeType = StationAttribyteTypes::PowerEfficiency;
    generator.moduleType = StationModuleTypes::PowerModule;
    generator.title = "Generator";
    generator.level = 5;
    generator.moduleIndex = 1;
    generator.assignedWorkers = 2;
    generator.boxLocation = std::vector<float>{-100, 50, 0};
    generator.isLocked = true;
    // Two components, and with them two values of each enumeration, which is the count
    // LayoutOfTheStationFile asserts. Adding or removing a component here means changing that test
    // too.
    module.components = {generator, generator};
    (*module.components)[1].attributeType = StationAttribyteTypes::FleetControl;
    s.stationModules = {module, StationModuleData()};

    s.storage = {Plans::InventoryItemData{3, 40, 12}};
    s.buildQueueItems = {Plans::BuildQueueData{7, Local(7, 7)}};
    s.drydockQueueItem = Plans::BuildQueueData{8, Local(8, 8)};

    Ships::ShipData ship(Ships::ShipType::MiningDrone);
    ship.homePos = std::vector<float>{4, 5, 6};
    ship.durability = 0.5f;
    ship.shipSize = Ships::ShipSize::Heavy;
    ship.level = 1;
    ship.surveyType = 1;
    ship.shipIndex = 17;
    ship.expeditionId = 40;
    ship.weapon0Type = 2;
    ship.weapon1Type = 1;
    ship.weapon2Type = 0;
    ship.weapon3Type = 2;
    ship.upgradeCompleteTime = Local(9, 9);
    ship.isActive = ship.isAssigned = true;
    ship.isLocked = false;
    // The ship's component list is null, while the module above has a filled one.
    ship.components.reset();
    s.shipList = {ship};

    s.constructionList = {StationComponents::ConstructionItem{ConstructionTypes::Ship, 2, Local(10, 10)}};

    Expeditions::ExpeditionSaveData trip;
    trip.expeditionId = 3;
    trip.id = 40;
    trip.coins = 250;
    trip.difficulty = 2;
    trip.selectedPower = 60;
    trip.completeTime = Local(11, 11);
    trip.isClaimed = trip.isCompleted = trip.isFailed = true;
    trip.resources = {Attributes::Attribute(AttributeType::Goldprint, 3)};
    (*trip.resources)[0].name = "Goldprint";
    trip.items = std::vector<int32_t>{1, 2, 3, 4, 5};
    // Empty but present, in contrast to completedExpeditions two lines below, which is null. The
    // round trip has to keep the two states apart.
    trip.countList = std::vector<int32_t>{};
    s.currentExpeditions = {trip};
    s.completedExpeditions.reset();

    Personnel::Guest guest;
    guest.departureTime = Local(12, 12);
    guest.mood = 3.25f;
    guest.name = "Ada Lovelace";
    guest.isMale = true;
    guest.imageIndex = 63;
    s.guests = {guest};

    Saves::StarSystem system;
    // Copies the station, so changes to s have to come before this line to reach the save.
    system.spaceStation = s;
    system.jumpGates = {JumpGateData{std::vector<float>{1, 1, 1}, std::vector<float>{0, 0.5f, 0}}};
    system.starIndex = 2;
    d.starSystems = {system};
    return d;
}

// Compares twice: first the records, then the bytes of a second write. The second comparison
// catches what record equality overlooks, and the kinds of two times are then named directly so
// that a failure is easy to place.
TEST(SaveRecords, EveryFieldRoundTrips) {
    Saves::SaveData d = EverythingSet();
    auto bytes = Saves::WriteSaveData(d);
    Saves::SaveData back = Saves::ReadSaveData(bytes);
    EXPECT_TRUE(back == d);
    // Equality of date-times looks at ticks only; writing again compares kinds too.
    EXPECT_EQ(Saves::WriteSaveData(back), bytes);
    EXPECT_EQ(back.lastLoggedDate.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.starSystems->at(0).spaceStation->guests->at(0).departureTime.Kind(), DateTimeKind::Local);

    // A new record round-trips too.
    Saves::SaveData fresh;
    EXPECT_TRUE(Saves::ReadSaveData(Saves::WriteSaveData(fresh)) == fresh);
}

// Walks the objects in graph order and gives the class of the first one with that name, or null if
// there is none, so callers assert the result before using it. The kind is tested first because a
// class is asked for only on class objects. The pointer refers to something reached through the
// graph, so keep g alive while using it.
const nrbf::ClassType* ClassNamed(const nrbf::Graph& g, std::string_view name) {
    for (const auto& o : g.Objects())
        if (o.kind == nrbf::ObjectKind::Class && g.Class(o).name == name) return &g.Class(o);
    return nullptr;
}

// The index from Find is used directly, so the member must exist in the class. The result is the
// declared type name, not the type of the value that one object holds.
std::string_view MemberTypeName(const nrbf::ClassType& ct, std::string_view member) {
    return ct.memberTypes[ct.Find(member)].className;
}

// Both modules share one class record, so the member's declared type can follow just one of them,
// and that is the first. With the time in the first module it is declared as System.DateTime; with
// the first one idle it is declared as the nullable type, even though the second module has a
// time. Both layouts must read back to the same data.
TEST(SaveRecords, UpgradeTimeIsDeclaredAfterTheFirstModulesValue) {
    const std::string nullable =
        "System.Nullable`1[[System.DateTime, " + std::string(nrbf::kSystemLibrary) + "]]";
    for (bool upgrading : {false, true}) {
        SCOPED_TRACE(upgrading ? "upgrading" : "idle");
        Saves::SaveData d;
        Saves::StarSystem system;
        system.spaceStation.emplace();
        StationModuleData first(StationModuleTypes::CommandCenter), second(StationModuleTypes::Industry);
        (upgrading ? first : second).upgradeCompleteTime = Local(1, 1);
        system.spaceStation->stationModules = {first, second};
        d.starSystems = {system};

        auto bytes = Saves::WriteSaveData(d);
        auto g = nrbf::Graph::Parse(bytes);
        const auto* module = ClassNamed(g, "com.Kelmora.Farholm.Scripts.StationModuleData");
        ASSERT_TRUE(module);
        EXPECT_EQ(MemberTypeName(*module, "upgradeCompleteTime"), upgrading ? "System.DateTime" : nullable);
        // In this class moduleType is stored as a plain primitive. ModuleComponentData has a
        // member of the same name that is stored as an enumeration object, see
        // LayoutOfTheStationFile.
        EXPECT_EQ(module->memberTypes[module->Find("moduleType")].binaryType, nrbf::BinaryType::Primitive);
        EXPECT_TRUE(Saves::ReadSaveData(bytes) == d);
    }
}

// Offset of the element class name in the BinaryArray record of the array whose elements are `element`:
// 07, id, 00 (single), rank 1, length, 04 (class), then the name and the library id.
size_t ArrayRecordName(const std::vector<uint8_t>& bytes, std::string_view element) {
    std::vector<uint8_t> name;
    // Strings in this format begin with their length in groups of seven bits, so a single byte is
    // enough for names of up to 127 bytes. DailyReward's full name has 47.
    name.push_back(static_cast<uint8_t>(element.size()));
    name.insert(name.end(), element.begin(), element.end());
    for (auto it = bytes.begin();; ++it) {
        it = std::search(it, bytes.end(), name.begin(), name.end());
        // Zero means not found. It cannot be mistaken for a hit, because a match has to lie at
        // offset 15 or later.
        if (it == bytes.end()) return 0;
        size_t at = static_cast<size_t>(it - bytes.begin());
        // The name also occurs outside the array record, so a hit counts only with the right bytes
        // before it. Counting back from the name's length byte: the type byte 4 is at 1, the array
        // length starts at 5, the rank at 9, the array kind is at 10, the id starts at 14 and the
        // record byte 7 is at 15. On a mismatch the search goes on one byte further.
        if (at >= 15 && bytes[at - 15] == 7 && bytes[at - 10] == 0 && bytes[at - 1] == 4) return at;
    }
}

// A .NET list grows its array to 4 and then to 8, so five rewards sit in an array of eight whose
// last three slots are null. The writer must reproduce that spare room, and the reader must still
// give back five entries.
TEST(SaveRecords, ListOfFiveHasCapacityEightAndOneRunOfThreeNulls) {
    Saves::SaveData d;
    for (int i = 0; i < 5; ++i) d.weeklyRewards->emplace_back(i, 10 * i);
    auto bytes = Saves::WriteSaveData(d);
    const std::string_view element = "com.Kelmora.Farholm.Scripts.Welcome.DailyReward";
    size_t at = ArrayRecordName(bytes, element);
    ASSERT_NE(at, 0u);
    int32_t length;
    // The length field lies 5 bytes before the name and need not be aligned, hence memcpy and no
    // cast.
    std::memcpy(&length, &bytes[at - 5], 4);
    EXPECT_EQ(length, 8);
    // Skips the name's length byte, the 47 bytes of the name and the 4-byte library id, 52 bytes
    // in all, to reach the first element. A reference takes 5 bytes, the record byte 9 and a
    // 4-byte id, so five of them end at body + 25, where the run of nulls begins.
    size_t body = at + 1 + element.size() + 4;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bytes[body + 5 * i], 9) << "a reference per reward";
    EXPECT_EQ(bytes[body + 25], 13) << "ObjectNullMultiple256";
    EXPECT_EQ(bytes[body + 26], 3);
    EXPECT_EQ(Saves::ReadSaveData(bytes).weeklyRewards->size(), 5u);
}

TEST(SaveRecords, LayoutOfTheStationFile) {
    Saves::SaveData d = EverythingSet();
    auto bytes = Saves::WriteSaveData(d);
    // Header with root 1, then the one library record with id 2.
    ASSERT_GT(bytes.size(), 22u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[17], 12);
    EXPECT_EQ(bytes[18], 2);
    auto g = nrbf::Graph::Parse(bytes);
    ASSERT_EQ(g.Libraries().size(), 1u);
    EXPECT_EQ(g.Libraries()[0].name, Saves::kSaveLibraryDisplayName);
    EXPECT_EQ(g.Root().id, 1);
    EXPECT_EQ(g.Class(g.Root()).name, "com.Kelmora.Farholm.Scripts.Saves.SaveData");

    const auto* guest = ClassNamed(g, "com.Kelmora.Farholm.Scripts.Personnel.Guest");
    ASSERT_TRUE(guest);
    // Compared as an ordered list, since values are stored in the order in which the members are
    // declared.
    EXPECT_EQ(guest->memberNames,
              (std::vector<std::string_view>{"departureTime", "mood", "name", "isMale", "imageIndex"}));

    // Enumerations in place, with ids below zero: the first value of each carries the class record,
    // the second points back at it, so both share one class type.
    for (std::string_view name : {"StationAttribyteTypes", "StationModuleTypes"}) {
        SCOPED_TRACE(name);
        std::vector<const nrbf::Object*> values;
        for (const auto& o : g.Objects())
            if (o.kind == nrbf::ObjectKind::Class && g.Class(o).name == name) values.push_back(&o);
        ASSERT_EQ(values.size(), 2u);
        EXPECT_LT(values[0]->id, 0);
        EXPECT_LT(values[1]->id, 0);
        EXPECT_EQ(values[0]->info, values[1]->info);
        EXPECT_TRUE(g.Class(*values[0]).hasTypes);
        // The name .NET gives to the field that holds an enumeration's number.
        EXPECT_EQ(g.Class(*values[0]).memberNames, std::vector<std::string_view>{"value__"});
    }
    const auto* component =
        ClassNamed(g, "com.Kelmora.Farholm.Scripts.StationComponents.ModuleComponentData");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->memberTypes[0].binaryType, nrbf::BinaryType::Class);
    EXPECT_EQ(MemberTypeName(*component, "attributeType"), "StationAttribyteTypes");
    EXPECT_EQ(MemberTypeName(*component, "moduleType"), "StationModuleTypes");
}

// Follows the two descriptions set up in EverythingSet: the worker drone part has an empty one,
// the generator none. Folding either into the other would lose a difference the format can
// express.
TEST(SaveRecords, EmptyAndNullStringsStayApart) {
    Saves::SaveData d = EverythingSet();
    auto back = Saves::ReadSaveData(Saves::WriteSaveData(d));
    const auto& part = back.workerDroneData->components->at(0);
    EXPECT_EQ(part.description, std::optional<std::string>(""));
    const auto& generator = back.starSystems->at(0).spaceStation->stationModules->at(0).components->at(0);
    EXPECT_EQ(generator.description, std::nullopt);
}

// Records as an older or newer version of the game would have written them: members missing, others
// unknown, and one under a type that no longer fits.
struct OtherSaveData {
    double money = 0;
    // SaveData has no member of this name, so the reader has to pass over its value and still find
    // the ones after it.
    int32_t futureCounter = 0;
    // A string here, while SaveData holds a number under the same name.
    std::optional<std::string> nextShipId;
};
constexpr nrbf::LibraryDef kOtherLibrary{
    "FarholmNext, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null"};
constexpr nrbf::MemberDef kOtherMembers[] = {
    nrbf::Member<&OtherSaveData::money>("money"),
    nrbf::Member<&OtherSaveData::futureCounter>("futureCounter"),
    nrbf::Member<&OtherSaveData::nextShipId>("nextShipId"),
};
// Carries the class name of the real root record, which is what lets ReadSaveData take the file as
// a SaveData despite the different members.
constexpr nrbf::ClassMap<OtherSaveData> kOther{"com.Kelmora.Farholm.Scripts.Saves.SaveData", &kOtherLibrary,
                                               kOtherMembers};

TEST(SaveRecords, FilesOfOtherVersionsLoad) {
    auto bytes = nrbf::Serialize(kOther, OtherSaveData{555, 9, "not a number"});
    Saves::SaveData d = Saves::ReadSaveData(bytes);
    Saves::SaveData fresh;
    EXPECT_EQ(d.money, 555);
    EXPECT_EQ(d.nextShipId, 0) << "a member of the wrong shape keeps its default";
    // Money did come from the file, so it is set back before the comparison. The save time is
    // evened out as well, which keeps it from deciding the result.
    d.money = fresh.money;
    d.saveTime = fresh.saveTime;
    EXPECT_TRUE(d == fresh) << "everything the file lacks is as a new record has it";
}

TEST(SaveRecords, UnreadableFilesThrowFormatError) {
    // Two extremes: no bytes at all, and a well-formed stream whose root is a string and not a
    // SaveData.
    EXPECT_THROW(Saves::ReadSaveData({}), nrbf::FormatError);
    EXPECT_THROW(Saves::ReadSaveData(nrbf::WriteStringStream("{\"ItemData\":[]}")), nrbf::FormatError);

    auto bytes = Saves::WriteSaveData(EverythingSet());
    // Tries each shorter length from 0 up to one byte less than the whole. Even a file that lacks
    // just its last byte has to be refused.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Saves::ReadSaveData(std::span(bytes.data(), n)), nrbf::FormatError) << n;

    // The fixed seed gives the same 3000 changes on each run, so a failure can be repeated.
    std::mt19937 random(99);
    for (int trial = 0; trial < 3000; ++trial) {
        auto copy = bytes;
        // Flips one bit of one byte. Many such changes, for example inside a number, leave a
        // readable file, so no result is expected. The test fails if anything other than
        // FormatError escapes or the reader crashes.
        copy[random() % copy.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        try {
            Saves::ReadSaveData(copy);
        } catch (const nrbf::FormatError&) {
        }
    }
}

}  // namespace
