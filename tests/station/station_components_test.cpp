/*
 * Tests how component records are loaded, levelled and staffed, and how they add up to
 * station-wide attribute levels. The station tests fill a save record first, build a SpaceStation
 * over it, call the station and then check the same record, so test and station work on shared
 * state. The dataChanged flag tells whether a change still waits to be saved, and several tests
 * pin down which calls raise it. Worker capacity and the ComponentManager need no station and are
 * tested on bare component values.
 */
#include <functional>

#include "StationFixture.h"
#include "persistence/records/ResearchEnums.h"
#include "station/ComponentManager.h"
#include "station/ComponentSets.h"

namespace stationtest {
namespace {

using S::Research::ResearchTypes;
using A = StationAttribyteTypes;
using M = StationModuleTypes;

class StationComponentsTest : public StationFixture {
protected:
    // Appends an unlocked topic to the save data without looking for an existing one. It writes
    // through SaveSystem::data, so NewRecord has to run first.
    void Research(ResearchTypes type) {
        S::Research::ResearchItem topic;
        topic.Index = static_cast<int>(type);
        topic.IsUnlocked = true;
        SaveSystem::data->researchItems->push_back(topic);
    }

    // Keeps the stored order, so comparing the result with a list checks the order of the
    // components as well as their presence.
    static std::vector<A> Attributes(const StationModuleData& module) {
        std::vector<A> out;
        for (const auto& c : *module.components) out.push_back(c.attributeType);
        return out;
    }
};

// One station to build and one question to ask it: the modules with their components, the
// attribute asked for and the level expected for the whole station.
struct LevelCase {
    const char* what;
    std::vector<std::pair<M, std::vector<ModuleComponentData>>> modules;
    A asked;
    float expected;
};

// The level is the sum over the modules, multiplied by 1 plus a tenth per worker. In the last case
// (3 + 4) * 1.5 = 10.5; raising only the staffed component would give 3 * 1.5 + 4 = 8.5.
TEST_F(StationComponentsTest, AttributeLevelsSumComponentsAndAddATenthPerWorker) {
    const auto C = [](A a, M m, int level, int workers = 0) { return Component(a, m, level, workers); };
    const std::vector<ModuleComponentData> basic{
        C(A::Power, M::CommandCenter, 1), C(A::Communications, M::CommandCenter, 1),
        C(A::Crafting, M::CommandCenter, 1), C(A::Storage, M::CommandCenter, 1)};
    // A copy, so the unstaffed case keeps its plain components. The workers sit on Power while
    // Storage is asked for, which shows that a worker raises other attributes too: 1 * 1.2 = 1.2.
    auto staffed = basic;
    staffed[0].assignedWorkers = 2;
    const LevelCase cases[] = {
        {"four basic components", {{M::CommandCenter, basic}}, A::Storage, 1},
        {"two workers on the generator", {{M::CommandCenter, staffed}}, A::Storage, 1.2f},
        {"no scanning component", {{M::CommandCenter, staffed}}, A::Scanning, 0},
        {"storage in two modules, five workers",
         {{M::CommandCenter, {C(A::Storage, M::CommandCenter, 3, 5)}},
          {M::Industry, {C(A::Storage, M::Industry, 4)}}},
         A::Storage,
         10.5f},
    };
    for (const LevelCase& c : cases) {
        // The record must be complete before the station is made over it, and the engine is reset
        // after each case so that the next one starts with its own station.
        NewRecord();
        for (const auto& [type, components] : c.modules) *AddRecord(type, 1).components = components;
        SpaceStation* station = MakeStation();
        EXPECT_FLOAT_EQ(station->GetStationAttributeLevel(c.asked), c.expected) << c.what;
        platform::Engine::Reset();
    }
}

// The levels are kept between changes; every way the game changes a component must show in the next
// read, whether the station has saved in between or not.
TEST_F(StationComponentsTest, AttributeLevelsFollowEachChangeOfAComponent) {
    NewRecord();
    *AddRecord(M::CommandCenter, 1).components = {Component(A::Storage, M::CommandCenter, 2),
                                                  Component(A::Power, M::CommandCenter, 1)};
    SaveRecord();
    SpaceStation* station = MakeStation();
    // Looks the component up again on each call instead of keeping a reference across frames.
    // Storage is the first component of the only module.
    const auto storage = [&]() -> ModuleComponentData& { return Record().stationModules->front().components->front(); };
    struct Case {
        const char* what;
        std::function<void()> change;
        float expected;
    };
    // The cases build on each other, so their order matters: the upgrade gives 4, the worker then
    // makes it 4 * 1.1 = 4.4, and level 6 with that same worker gives 6.6.
    const Case cases[] = {
        {"an upgrade", [&] { station->UpdateModuleComponentLevel(M::CommandCenter, A::Storage, 4); }, 4},
        {"a worker", [&] { station->AssignWorkersToComponent(M::CommandCenter, A::Power, 1); }, 4.4f},
        {"a record changed and marked",
         [&] {
             storage().level = 6;
             // Writing to the record goes past the station's own methods, so the flag is what
             // tells the station that its kept levels are out of date.
             station->dataChanged = true;
         },
         6.6f},
    };
    for (const Case& c : cases) {
        // Running frames until the flag is clear makes each change start from a saved state.
        for (int i = 0; i < 2; ++i) Frame();
        ASSERT_FALSE(station->dataChanged) << "saved";
        // This read lets the station keep a level from before the change. Without it the next read
        // could be computed fresh and a stale value would go unnoticed.
        station->GetStationAttributeLevel(A::Storage);
        c.change();
        EXPECT_FLOAT_EQ(station->GetStationAttributeLevel(A::Storage), c.expected) << c.what;
        Frame();
        EXPECT_FLOAT_EQ(station->GetStationAttributeLevel(A::Storage), c.expected) << c.what << ", after the save";
    }
}

// The table equals 1 plus 0.4 per level, rounded to the nearest whole number: level 7 gives 2.8,
// rounded to 3, so 4 workers. Even level 0 has room for one.
TEST_F(StationComponentsTest, WorkerCapacityFollowsTheLevel) {
    const int expected[21] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 9, 9};
    for (int level = 0; level <= 20; ++level)
        EXPECT_EQ(S::StationComponents::GetMaxWorkers(Component(A::Power, M::CommandCenter, level)),
                  expected[level])
            << "level " << level;
}

// The last argument is a change, not a new total, and the result is the count after clamping.
// Power at level 0 holds one worker and stays at 1; Storage goes from 2 by -3 to 0, then by 2 to
// 2, within its capacity of 3.
TEST_F(StationComponentsTest, AssigningWorkersStaysWithinZeroAndTheCapacity) {
    NewRecord();
    *AddRecord(M::CommandCenter, 1).components = {Component(A::Power, M::CommandCenter, 0, 1),
                                                  Component(A::Storage, M::CommandCenter, 4, 2)};
    SpaceStation* station = MakeStation();
    EXPECT_EQ(station->AssignWorkersToComponent(M::CommandCenter, A::Power, 1), 1);
    EXPECT_EQ(station->AssignWorkersToComponent(M::CommandCenter, A::Storage, -3), 0);
    EXPECT_EQ(station->AssignWorkersToComponent(M::CommandCenter, A::Storage, 2), 2);
    EXPECT_EQ(station->AssignWorkersToComponent(M::CommandCenter, A::Crafting, 1), 0) << "no such component";
    EXPECT_EQ(station->AssignWorkersToComponent(M::Industry, A::Storage, 1), 0) << "no such module";
    EXPECT_EQ(station->GetAssignedWorkerCount(), 3);
    // Assigning workers leaves the flag alone. No frame has run here, so a raised flag could not
    // have been cleared by a save.
    EXPECT_FALSE(station->dataChanged);
}

TEST_F(StationComponentsTest, ResearchGatedComponentsComeAndGoWithTheirResearch) {
    NewRecord();
    AddRecord(M::CommandCenter, 1);
    AddRecord(M::DroneControl, 1);
    AddRecord(M::Industry, 1);
    Research(ResearchTypes::ModuleArmor);
    SpaceStation* station = MakeStation();
    station->ReloadAllComponents();
    auto& modules = *Record().stationModules;
    EXPECT_EQ(Attributes(modules[0]),
              (std::vector<A>{A::Power, A::Communications, A::Crafting, A::Storage, A::Armor}));
    EXPECT_EQ(Attributes(modules[1]), (std::vector<A>{A::Scanning, A::SentryControl, A::Armor}));
    EXPECT_EQ(Attributes(modules[2]), (std::vector<A>{A::Crafting, A::Storage, A::Armor}));

    // A gated component found without its research goes, with its level and workers.
    modules[1].components->push_back(Component(A::FleetControl, M::DroneControl, 3, 1));
    // Loading one module also removes what its research no longer allows, not just adds what is
    // missing.
    station->LoadComponents(M::DroneControl);
    EXPECT_EQ(Attributes(modules[1]), (std::vector<A>{A::Scanning, A::SentryControl, A::Armor}));

    // Fleet control is researched before shielding, yet Shielding is expected first: the order of
    // the components does not follow the order of the research.
    Research(ResearchTypes::FleetControl);
    Research(ResearchTypes::Shielding);
    station->LoadComponents(M::DroneControl);
    EXPECT_EQ(Attributes(modules[1]),
              (std::vector<A>{A::Scanning, A::SentryControl, A::Armor, A::Shielding, A::FleetControl}));
    EXPECT_FALSE(station->dataChanged);
}

// The saved component has an outdated description and place, which loading replaces in the
// existing entry, while level 6 and its 2 workers stay.
TEST_F(StationComponentsTest, ABuiltInDefinitionRefreshesTextsAndPlaceButKeepsProgress) {
    NewRecord();
    auto old = Component(A::Scanning, M::DroneControl, 6, 2);
    old.title = "Scanning";
    old.description = "An old description.";
    old.boxLocation = std::vector<float>{1, 2, 0};
    AddRecord(M::DroneControl, 7).components->push_back(old);
    SpaceStation* station = MakeStation();
    station->LoadComponents(M::DroneControl);
    const ModuleComponentData& scanning = Record().stationModules->front().components->front();
    EXPECT_EQ(scanning.description, "Extends the maximum time for offline resource gathering.");
    EXPECT_EQ(scanning.boxLocation, (std::vector<float>{134, 175, 0}));
    EXPECT_EQ(scanning.level, 6);
    EXPECT_EQ(scanning.assignedWorkers, 2);
}

TEST_F(StationComponentsTest, ChangingAComponentLevelMarksTheSave) {
    NewRecord();
    AddRecord(M::CommandCenter, 1);
    SpaceStation* station = MakeStation();
    // Loading gives the module its Crafting component, so that the level update has a record to
    // change.
    station->LoadComponents(M::CommandCenter);
    station->UpdateModuleComponentLevel(M::CommandCenter, A::Crafting, 3);
    EXPECT_EQ(SpaceStation::FindComponent(Record().stationModules->front(), A::Crafting)->level, 3);
    EXPECT_TRUE(station->dataChanged);
    // Cleared by hand, so that a raised flag below could only come from the second update.
    station->dataChanged = false;
    station->UpdateModuleComponentLevel(M::Industry, A::Crafting, 3);
    EXPECT_FALSE(station->dataChanged) << "a module the station lacks changes nothing";
}

// The first record added for a key wins. The key is the attribute alone, so Storage of the command
// center is dropped although its level 5 is higher than the 2 already held. A missing key reads as
// level 0 and a null pointer.
TEST_F(StationComponentsTest, TheComponentManagerHoldsOneRecordPerKey) {
    S::StationComponents::ComponentManager manager;
    manager.AddModuleComponent(Component(A::Storage, M::Industry, 2));
    manager.AddModuleComponent(Component(A::Storage, M::CommandCenter, 5));
    EXPECT_EQ(manager.moduleComponents.size(), 1u);
    EXPECT_EQ(manager.GetModuleComponentLevel(A::Storage), 2);
    EXPECT_EQ(manager.GetModuleComponentLevel(A::Armor), 0);
    EXPECT_EQ(manager.GetModuleComponent(A::Armor), nullptr);

    S::Ships::ShipComponentData hold;
    hold.componentType = S::Ships::ShipComponentType::OreHold;
    hold.level = 4;
    manager.AddShipComponent(hold);
    // The same ship component type with a higher level is ignored too, so the level stays 4.
    hold.level = 9;
    manager.AddShipComponent(hold);
    EXPECT_EQ(manager.shipComponents.size(), 1u);
    EXPECT_EQ(manager.GetShipComponentLevel(S::Ships::ShipComponentType::OreHold), 4);
    EXPECT_EQ(manager.GetShipComponentLevel(S::Ships::ShipComponentType::Armor), 0);
}

}  // namespace
}  // namespace stationtest
