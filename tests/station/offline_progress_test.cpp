/*
 * Checks what the station grants for the time since the last quit, when the offline report
 * appears, and how ships of ended expeditions are freed. NewSave builds a record in memory and the
 * test shapes it; StartView writes it to file, drops the memory copy and starts the station on
 * what it reads back. References into the old record are dead after that, so the checks go through
 * Station(), which looks the data up each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"
#include "station/OfflineDisplay.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using S::OfflineDisplay;
using S::SpaceStation;
using S::Ships::ShipData;
using S::Ships::ShipType;

// A station file as the last quit left it, and the station view started on it.
class OfflineProgress : public testsupport::SaveFixture {
protected:
    // The reference points into the data held by the save system and ends when StartView resets
    // it. The command center is the first module, which SetScanning relies on.
    S::SpaceStationData& NewSave() {
        SaveSystem::data.emplace();
        S::Saves::StarSystem system;
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        SaveSystem::data->starSystems->push_back(std::move(system));
        S::SpaceStationData& s = *SaveSystem::GetSelectedSpaceStationData();
        s.stationModules->emplace_back(StationModuleTypes::CommandCenter).moduleLevel = 1;
        s.shipList.emplace();
        return s;
    }

    // In the cases below a mining drone with survey type 0 brings minerals and one with type 1
    // brings gas.
    static ShipData Drone(ShipType type, bool active, int survey = 0) {
        ShipData r(type);
        r.isActive = active;
        r.surveyType = survey;
        r.level = 1;
        return r;
    }

    // Replaces the whole component list of the first module, so scanning is its only component in
    // the file.
    void SetScanning(S::SpaceStationData& s, int level) {
        S::StationComponents::ModuleComponentData c;
        c.attributeType = StationAttribyteTypes::Scanning;
        c.moduleType = StationModuleTypes::CommandCenter;
        c.level = level;
        s.stationModules->front().components.emplace().push_back(c);
    }

    // Saves the record and starts the view on the file.
    void StartView() {
        // Numbers the ships by their place in the list, as the tests add them without an index.
        for (size_t i = 0; i < Station().shipList->size(); ++i) (*Station().shipList)[i].shipIndex = static_cast<int>(i);
        ASSERT_TRUE(SaveSystem::SaveStation());
        // With the memory copy gone, the station has to load the file just written.
        SaveSystem::data.reset();
        scenes::MainViewContext ctx;
        ctx.world = platform::GameObject::Create("World");
        ctx.canvas = scenes::kit::MakeCanvas("Canvas");
        // The report has to exist before the station runs its first frame, in which the yields are
        // worked out and shown.
        scenes::expeditions::BuildOfflineReport(ctx);
        station = platform::GameObject::Create("Station", ctx.world)->AddComponent<SpaceStation>();
        platform::Engine::RunFrame(0.02f);
    }

    S::SpaceStationData& Station() { return *SaveSystem::GetSelectedSpaceStationData(); }
    OfflineDisplay& Report() { return *OfflineDisplay::instance; }
    bool ReportShown() { return Report().displayPanel->activeSelf(); }

    SpaceStation* station = nullptr;
};

TEST_F(OfflineProgress, YieldsOfTheTimeAwayByDronesHubAndCap) {
    // A mining drone brings 20 a minute and the hub 10 organic: 45 minutes give 900 and 450. The
    // counted time stops at 60 minutes with scanning 0 and at 120 with scanning 2, so 300 minutes
    // away still give 120 x 20 = 2400. Two miners double the rate: 30 x 2 x 20 = 1200.
    const struct {
        const char* name;
        double minutesAway;  // before now; negative: the clock was set back
        int scanning;
        std::vector<ShipData> drones;
        bool hub;
        double mineral, gas, organic;
        const char* timeText;  // empty: no report
    } cases[] = {
        {"one miner and the hub", 45, 0, {Drone(ShipType::MiningDrone, true)}, true, 900, 0, 450,
         "Minutes: 45m 0s (Max. 60m)"},
        {"capped by scanning 2", 300, 2, {Drone(ShipType::MiningDrone, true)}, false, 2400, 0, 0,
         "Minutes: 120m 0s (Max. 120m)"},
        {"two miners", 30, 0, {Drone(ShipType::MiningDrone, true), Drone(ShipType::MiningDrone, true)}, false, 1200,
         0, 0, "Minutes: 30m 0s (Max. 60m)"},
        {"a gas drone only", 30, 0, {Drone(ShipType::MiningDrone, true, 1)}, false, 0, 600, 0,
         "Minutes: 30m 0s (Max. 60m)"},
        {"idle and working drones of other kinds", 30, 0,
         {Drone(ShipType::MiningDrone, false), Drone(ShipType::WorkerDrone, true)}, false, 0, 0, 0, ""},
        {"clock set back", -60, 0, {Drone(ShipType::MiningDrone, true)}, true, 0, 0, 0, ""},
        {"years away", 10.0 * 365 * 24 * 60, 0, {Drone(ShipType::MiningDrone, true)}, true, 1200, 0, 600,
         "Minutes: 60m 0s (Max. 60m)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's own steps by hand, so that no file, station or report is carried over
        // from one case to the next.
        TearDown();
        SetUp();
        S::SpaceStationData& s = NewSave();
        SetScanning(s, c.scanning);
        if (c.hub) s.stationModules->emplace_back(StationModuleTypes::AgricultureHub).moduleLevel = 1;
        *s.shipList = c.drones;
        // A negative value puts the last quit after the present, as if the clock had been set
        // back; nothing is granted then.
        SaveSystem::data->lastLoggedDate = Start().AddMinutes(-c.minutesAway);
        StartView();
        EXPECT_EQ(station->Mineral(), c.mineral);
        EXPECT_EQ(station->Gas(), c.gas);
        EXPECT_EQ(station->Organic(), c.organic);
        // Drones that were out mining are back at the station.
        for (const ShipData& record : *Station().shipList)
            EXPECT_FALSE(record.shipType == ShipType::MiningDrone && record.isActive);
        EXPECT_EQ(ReportShown(), *c.timeText != 0);
        if (!*c.timeText) continue;
        EXPECT_EQ(Report().timeText->text, c.timeText);
        // The expected yields are whole numbers, so the cast drops nothing.
        EXPECT_EQ(Report().mineralText->text, std::to_string(static_cast<int>(c.mineral)));
        EXPECT_EQ(Report().gasText->text, std::to_string(static_cast<int>(c.gas)));
        EXPECT_EQ(Report().organicText->text, std::to_string(static_cast<int>(c.organic)));
    }
}

TEST_F(OfflineProgress, NothingWithoutAReferenceTimeAndNothingFromADroneAwayOnARun) {
    S::SpaceStationData& s = NewSave();
    s.stationModules->emplace_back(StationModuleTypes::AgricultureHub).moduleLevel = 1;
    s.shipList->push_back(Drone(ShipType::MiningDrone, true));
    // No last date was set, so there is no time away to count. The drone also stays out, where a
    // counted absence would have brought it home.
    StartView();  // a save that never quit
    EXPECT_EQ(station->Organic(), 0);
    EXPECT_EQ(station->Mineral(), 0);
    EXPECT_TRUE((*Station().shipList)[0].isActive);
    EXPECT_FALSE(ReportShown());

    TearDown();
    SetUp();
    S::SpaceStationData& t = NewSave();
    // Active and a miner, but bound to run 4. Left free, it would have brought 30 x 20 = 600
    // minerals.
    ShipData away = Drone(ShipType::MiningDrone, true);
    away.isAssigned = true;
    away.expeditionId = 4;
    t.shipList->push_back(away);
    S::Expeditions::ExpeditionSaveData run;
    // The ship's expeditionId matches this id, not the run's own expeditionId, which differs here
    // on purpose of the check.
    run.id = 4;
    run.expeditionId = 1;
    // Two hours ahead, so the run is still going when the view starts.
    run.completeTime = Start().AddHours(2);
    t.currentExpeditions->push_back(run);
    SaveSystem::data->lastLoggedDate = Start().AddMinutes(-30);
    StartView();
    EXPECT_EQ(station->Mineral(), 0);
    EXPECT_FALSE(ReportShown());
}

TEST_F(OfflineProgress, ShipsOnRunsThatNoLongerRunAreFreedAndSaved) {
    S::SpaceStationData& s = NewSave();
    // Both ships name a run, but only run 9 is put in the list below, so the first ship is the
    // orphan.
    for (int id : {7, 9}) {
        ShipData r = Drone(ShipType::WorkerDrone, true);
        r.isAssigned = true;
        r.expeditionId = id;
        s.shipList->push_back(r);
    }
    S::Expeditions::ExpeditionSaveData run;
    run.id = 9;
    run.completeTime = Start().AddHours(1);
    s.currentExpeditions->push_back(run);
    StartView();
    EXPECT_TRUE(LogMentions("Removing orphaned ships from expeditions."));
    // The ships are freed in StartView's frame; this one lets the change reach the file before it
    // is read back.
    platform::Engine::RunFrame(0.02f);

    // Without dropping the memory copy the checks could pass on data that was never saved.
    SaveSystem::data.reset();
    const auto& ships = *SaveSystem::LoadStation()->starSystems->front().spaceStation->shipList;
    EXPECT_FALSE(ships[0].expeditionId);
    EXPECT_FALSE(ships[0].isAssigned || ships[0].isActive);
    EXPECT_EQ(ships[1].expeditionId, 9);
    EXPECT_TRUE(ships[1].isAssigned);
}

TEST_F(OfflineProgress, OfflineMinutesTextTakesWholeSecondsAndTheCap) {
    NewSave();
    // The text needs the cap of a started station, which is 60 minutes here as there is no
    // scanning component.
    StartView();
    const struct {
        double minutes;
        const char* text;
    } cases[] = {{45, "Minutes: 45m 0s (Max. 60m)"},
                 {1.5, "Minutes: 1m 30s (Max. 60m)"},
                 {0.5 / 60, "Minutes: 0m 0s (Max. 60m)"},  // half a second rounds to the even 0
                 {1.5 / 60, "Minutes: 0m 2s (Max. 60m)"}};
    for (const auto& c : cases) EXPECT_EQ(OfflineDisplay::FormatOfflineMinutes(c.minutes), c.text) << c.minutes;
    // 59.9999 minutes are 3599.994 seconds. They are rounded before the split into minutes, which
    // gives 60m 0s and not 59m 60s.
    EXPECT_EQ(OfflineDisplay::FormatOfflineMinutes(59.9999), "Minutes: 60m 0s (Max. 60m)");
    // A negative time is shown as zero.
    EXPECT_EQ(OfflineDisplay::FormatOfflineMinutes(-5), "Minutes: 0m 0s (Max. 60m)");
    // With all three amounts at zero the report stays closed, whatever the time away; a single
    // amount above zero opens it.
    Report().InitOfflineDisplay(0, 0, 0, 10);
    EXPECT_FALSE(ReportShown());
    Report().InitOfflineDisplay(0, 3, 0, 10);
    EXPECT_TRUE(ReportShown());
    Report().Close();
    EXPECT_FALSE(ReportShown());
}

}  // namespace
