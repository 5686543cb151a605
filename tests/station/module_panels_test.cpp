/*
 * Checks a module kind's own panel beside the shared upgrade panel: the two ask different prices
 * for the same step, and the own panel follows a build, a finished upgrade and damage. Each test
 * makes a station first, then Start brings up the scene and the shared panel, and Open adds the
 * kind's panel on the same canvas. After that the tests change the station's records, its stocks
 * or the clock, and run a frame before they read what the own panel shows.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/station/ModulePanelsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/drones_fixture.h"
#include "station/ModuleComponent.h"
#include "station/ModuleUpgrade.h"
#include "station/SelectedModuleComponentDisplay.h"
#include "station/StationModuleBase.h"

namespace dronestest {
namespace {

using S::UIs::StationModuleBase;
using Costs = std::vector<std::pair<int, int>>;  // (cost kind, amount): 0 minerals … 7 goldprints

// A module kind's own panel from the scene's builder beside the shared module upgrade panel, over the
// station's real records.
class ModulePanelsTest : public DronesFixture {
protected:
    // Call it after the station and its records are prepared and before Open, which needs the
    // canvas made here.
    void Start() {
        StartScene(false);
        canvas = scenes::kit::MakeCanvas("Canvas");
        scenes::MainViewContext ctx;
        ctx.canvas = canvas;
        scenes::BuildModuleUpgradePanel(ctx);
        shared = canvas->GetComponentInChildren<S::UIs::ModuleUpgrade>(true);
        shared->gameObject()->SetActive(true);
    }

    // Runs one frame after switching the panel on, so that callers read its contents only once it
    // has had an update.
    StationModuleBase* Open(StationModuleTypes type) {
        StationModuleBase* panel = scenes::MakeModulePanel(canvas, type);
        panel->gameObject()->SetActive(true);
        Frame();
        return panel;
    }

    // Keeps the order in which the panel lists its requirements, so a comparison checks the order
    // as well as the amounts.
    static Costs Price(const S::UIs::RequirementsPanelManager& panel) {
        Costs out;
        for (const auto& r : panel.requirements()) out.emplace_back(r.index, r.count);
        return out;
    }
    static Costs Price(const StationModuleBase& panel) { return Price(*panel.componentDisplay->requirementsPanel); }
    static std::string Label(const StationModuleBase& panel) { return panel.componentDisplay->upgradeButtonText->text; }
    static bool Enabled(const StationModuleBase& panel) { return panel.componentDisplay->upgradeButton->interactable; }

    platform::GameObject* canvas = nullptr;
    S::UIs::ModuleUpgrade* shared = nullptr;
};

TEST_F(ModulePanelsTest, ABuildCostsAGoldprintHereAndAComponentsFirstLevelABlueprint) {
    NewStation(1e5, 1e5);
    Start();
    StationModuleBase* habitation = Open(StationModuleTypes::Habitation);
    // -1 stands for a module the station has no record of; the build below turns it into a real
    // index.
    EXPECT_EQ(habitation->moduleIndex, -1);
    EXPECT_EQ(Price(*habitation), (Costs{{7, 1}}));
    EXPECT_EQ(Label(*habitation), "Unlock");
    EXPECT_TRUE(habitation->componentButtons().empty());
    shared->LoadModule(StationModuleTypes::Habitation);
    EXPECT_EQ(Price(*shared->requirementsPanel), (Costs{{0, 2000}, {1, 500}}));

    StationModuleBase* command = Open(StationModuleTypes::CommandCenter);
    ASSERT_FALSE(command->componentButtons().empty());
    S::StationComponents::ModuleComponent* first = command->componentButtons().front().get();
    // The blueprint price checked next belongs to the step from level 0 to 1, so another starting
    // level would make that check meaningless.
    ASSERT_EQ(first->level, 0);
    first->SetSelected();
    EXPECT_EQ(Price(*command), (Costs{{6, 1}}));
    shared->LoadModule(StationModuleTypes::CommandCenter);
    shared->componentButtons().front()->SetSelected();
    EXPECT_EQ(Price(*shared->requirementsPanel), (Costs{{0, 400}, {1, 50}}));

    // The build: the goldprint is taken and the record runs for half an hour.
    Station().SetGoldprints(1);
    // The button takes up the new goldprint on the next frame.
    Frame();
    EXPECT_TRUE(Enabled(*habitation));
    habitation->componentDisplay->UpgradeClick();
    ASSERT_GE(habitation->moduleIndex, 0);
    EXPECT_EQ(Station().Goldprints(), 0);
    ASSERT_TRUE(ModuleRecord(StationModuleTypes::Habitation).upgradeCompleteTime);
    // 1800 seconds are the thirty minutes of a first level; the exact match needs a clock that
    // stands still between click and check.
    EXPECT_EQ(*ModuleRecord(StationModuleTypes::Habitation).upgradeCompleteTime,
              platform::Clock::Now().AddSeconds(1800));
}

TEST_F(ModulePanelsTest, AnUpgradeWhoseTimeHasPassedCompletesOnTheNextFrameAndDamageShows) {
    NewStation(1e5, 1e5);
    // Set before Start, so the panel opens on a module that is already upgrading, with a minute to
    // go.
    ModuleRecordInSave(StationModuleTypes::DroneControl).upgradeCompleteTime = platform::Clock::Now().AddSeconds(60);
    SaveSystem::ClearActivity();
    Start();
    StationModuleBase* drones = Open(StationModuleTypes::DroneControl);
    EXPECT_FALSE(Enabled(*drones));
    EXPECT_TRUE(drones->componentDisplay->adButton->gameObject()->activeSelf());
    // One second beyond the 60 that were left.
    AdvanceClock(61);
    Frame();
    EXPECT_EQ(ModuleRecord(StationModuleTypes::DroneControl).moduleLevel, 2);
    EXPECT_EQ(SaveSystem::LoadActivity().back().content, "Upgraded DroneControl");
    // The frame before completes the record; the panel's texts are read after one more.
    Frame();
    EXPECT_EQ(drones->moduleLevel->text, "Level 2");
    EXPECT_EQ(Label(*drones), "Upgrade");
    // Upgradable again once the worker drone that attended the work is free.
    EXPECT_TRUE(RunUntil([&] { return Enabled(*drones); }, 120));
    // The price is the first level's times the level to be bought: 3 x 2000 and 3 x 500.
    EXPECT_EQ(Price(*drones), (Costs{{0, 6000}, {1, 1500}}));

    StationModuleBase* command = Open(StationModuleTypes::CommandCenter);
    EXPECT_FALSE(command->componentDisplay->damageText->gameObject()->activeSelf());
    // Edits the live record, and the panel shows the damage after one frame without being
    // reopened.
    ModuleRecord(StationModuleTypes::CommandCenter).structuralIntegrity = 80;
    Frame();
    EXPECT_TRUE(command->componentDisplay->damageText->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dronestest
