/*
 * Drives the module upgrade panel in the real main view, through its buttons and by direct calls,
 * and checks prices, charges, waiting times, worker limits and what the panel displays. A test
 * that needs particular modules writes its save before StartMainView; without one the view begins
 * a new game. Levels, stocks and integrity are then set on the live station, and a frame is run so
 * the panel can refresh its button before it is read or clicked. Upgrades of modules finish when
 * the simulated clock reaches their completion time, whereas component upgrades apply at once. The
 * station timer is tested separately at the end, without a scene.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "StationFixture.h"
#include "fabrication/RequirementsPanelManager.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "station/ModuleComponent.h"
#include "station/ModuleUpgrade.h"
#include "station/StationModule.h"
#include "station/Timer.h"

namespace stationtest {
namespace {

using S::StationComponents::ModuleComponent;
using S::UIs::ModuleUpgrade;
using S::UIs::RequirementsPanelManager;
using A = StationAttribyteTypes;
using M = StationModuleTypes;
using Costs = std::vector<std::pair<int, int>>;  // cost kind, amount

// The main view as the game builds it, with the module upgrade panel open.
class ModuleUpgradePanel : public StationFixture {
protected:
    // The scenes are registered before one is loaded by name, and a frame passes before the
    // station is used so that it can start and read its save. Tests may touch station and panel
    // only after this call.
    void StartMainView() {
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        Frame();
        station = SpaceStation::instance;
        ASSERT_NE(station, nullptr);
        platform::GameObject* root = platform::GameObject::Find("Canvas/ModuleUpgradePanel");
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        panel = root->GetComponent<ModuleUpgrade>();
    }

    // A save with the given modules, written so the main view loads it.
    void SaveWith(std::vector<std::pair<M, int>> modules) {
        NewRecord();
        for (auto [type, level] : modules) AddRecord(type, level);
        SaveRecord();
    }

    // Keeps the rows in the order the panel lists them, so comparisons also check the order. As
    // the charges in the tests show, kind 0 is mineral, 1 gas, 2 organic and 3 radioactive.
    Costs Listed() const {
        Costs out;
        for (const auto& r : panel->requirementsPanel->requirements()) out.emplace_back(r.index, r.count);
        return out;
    }

    // The path is relative to the panel, for example "Details/UpgradeButton".
    platform::GameObject* Find(const std::string& path) {
        return platform::GameObject::Find("Canvas/ModuleUpgradePanel/" + path);
    }
    // The result tells whether the click was taken; a button that is not interactable gives false.
    bool Click(const std::string& path) { return platform::ui::EventSystem::Click(Find(path)); }
    bool UpgradeEnabled() { return panel->upgradeButton->interactable; }
    std::string UpgradeLabel() { return panel->upgradeButtonText->text; }

    // Empty entries are passed over, and null means the panel shows no button for that attribute.
    ModuleComponent* Button(A attribute) {
        for (const auto& b : panel->componentButtons())
            if (b && b->attributeType == attribute) return b.get();
        return nullptr;
    }

    // Sets the four stocks that upgrades are paid from to one amount, so a charge reads as the
    // difference from it.
    void Stock(double amount) {
        station->SetMineral(amount);
        station->SetGas(amount);
        station->SetOrganic(amount);
        station->SetRadioactive(amount);
    }

    // Both are null until StartMainView finds them; they belong to the scene.
    SpaceStation* station = nullptr;
    ModuleUpgrade* panel = nullptr;
};

TEST_F(ModuleUpgradePanel, TheFirstIndustryIsBuiltThroughThePanelsButtons) {
    StartMainView();
    // Only the mineral is raised. The new game's gas is just enough for the 500 asked, which is
    // why it stands at 0 after the press.
    station->SetMineral(5000);
    panel->LoadModule(M::Industry);
    Frame();
    EXPECT_EQ(Listed(), (Costs{{0, 2000}, {1, 500}}));
    EXPECT_EQ(UpgradeLabel(), "Build");
    ASSERT_TRUE(UpgradeEnabled());

    // Taken before the click, so that the completion time can be measured from the moment of the
    // press.
    const platform::DateTime pressed = platform::Clock::Now();
    ASSERT_TRUE(Click("Details/UpgradeButton"));
    EXPECT_EQ(station->Mineral(), 3000);
    EXPECT_EQ(station->Gas(), 0);
    // The press already adds a record, the third in the save, but at level 0 and locked. The
    // module object itself does not appear until the build is complete.
    const StationModuleData* industry = station->GetModuleData(M::Industry);
    ASSERT_NE(industry, nullptr);
    EXPECT_EQ(industry->moduleLevel, 0);
    EXPECT_TRUE(industry->isLocked);
    ASSERT_TRUE(industry->upgradeCompleteTime);
    EXPECT_EQ(*industry->upgradeCompleteTime - pressed, platform::TimeSpan::FromMinutes(30));
    EXPECT_EQ(Record().stationModules->size(), 3u);

    // While the build runs, the button counts down and cannot be pressed again.
    Frame();
    EXPECT_FALSE(station->dataChanged) << "saved in the frame after the press";
    EXPECT_FALSE(UpgradeEnabled());
    EXPECT_EQ(UpgradeLabel(), "30m 0s");
    EXPECT_TRUE(panel->adButton->gameObject()->activeSelf());
    EXPECT_EQ(station->GetSationModule(M::Industry), nullptr);

    // At 29 of 30 minutes nothing may change yet.
    platform::Clock::Advance(29 * 60);
    Frame();
    EXPECT_EQ(station->GetModuleData(M::Industry)->moduleLevel, 0);
    // The clock now stands exactly on the completion time, which already counts as finished. The
    // frame is what applies the new level.
    platform::Clock::Advance(60);
    Frame();
    industry = station->GetModuleData(M::Industry);
    EXPECT_EQ(industry->moduleLevel, 1);
    EXPECT_FALSE(industry->upgradeCompleteTime);
    EXPECT_NE(station->GetSationModule(M::Industry), nullptr);
    // Completion gives the module its two components and the open panel a button for each. The
    // price list moves on to level 2, at 2 × 2000 mineral and 2 × 500 gas.
    EXPECT_EQ(industry->components->size(), 2u);
    EXPECT_EQ(panel->componentButtons().size(), 2u);
    EXPECT_EQ(panel->moduleLevel->text, "Level 1");
    EXPECT_EQ(Listed(), (Costs{{0, 4000}, {1, 1000}}));
    const auto log = SaveSystem::LoadActivity();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().content, "Built Industry");

    // One more frame lets the station write the finished build to its file. Loading then replaces
    // the data in memory, so the check reads the saved copy and earlier record pointers are no
    // longer used.
    Frame();
    SaveSystem::LoadStation();
    // New records go to the end, so the industry is expected at index 2. Another kind there gives
    // null, which the assertion below reports.
    const StationModuleData* saved =
        SaveSystem::GetSelectedSpaceStationData()->stationModules->at(2).moduleType ==
                static_cast<int>(M::Industry)
            ? &SaveSystem::GetSelectedSpaceStationData()->stationModules->at(2)
            : nullptr;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->moduleLevel, 1);
    EXPECT_FALSE(saved->upgradeCompleteTime);
    EXPECT_EQ(saved->components->size(), 2u);
}

TEST_F(ModuleUpgradePanel, NothingIsBuiltOrChargedWithoutTheStocks) {
    StartMainView();
    panel->LoadModule(M::Habitation);
    Frame();
    EXPECT_EQ(UpgradeLabel(), "Build");
    EXPECT_FALSE(UpgradeEnabled()) << "1500 mineral do not pay 2000";
    EXPECT_FALSE(Click("Details/UpgradeButton"));
    // Called directly, past the disabled button, to show that the upgrade itself also refuses when
    // the stocks fall short. No record is added and the 1500 mineral stay.
    panel->Upgrade();
    EXPECT_EQ(station->GetModuleData(M::Habitation), nullptr);
    EXPECT_EQ(station->Mineral(), 1500);
}

// One row of the price table: whether a module or a component is bought, the level it has now, and
// the cost of the next one.
struct CostCase {
    bool module;
    int level;
    Costs costs;
};

TEST_F(ModuleUpgradePanel, CostsRiseWithTheLevelToBeBought) {
    StartMainView();
    // Amounts are a fixed rate times the level to be bought. Module level 14 buys 15, so 15 × 2000
    // = 30000 mineral and 15 × 350 = 5250 organic; a component pays 15 × 400 = 6000 mineral.
    // Organic joins a module's list when level 10 is bought, and radioactive is on it by level 15.
    const CostCase cases[] = {
        {true, 0, {{0, 2000}, {1, 500}}},
        {true, 8, {{0, 18000}, {1, 4500}}},
        {true, 9, {{0, 20000}, {1, 5000}, {2, 3500}}},
        {true, 14, {{0, 30000}, {1, 7500}, {2, 5250}, {3, 1500}}},
        {false, 0, {{0, 400}, {1, 50}}},
        {false, 14, {{0, 6000}, {1, 750}, {2, 150}, {3, 150}}},
    };
    for (const CostCase& c : cases) {
        // Prices are set without a module being loaded, and each call has to replace the rows of
        // the one before.
        panel->SetRequirements(c.module, c.level);
        EXPECT_EQ(Listed(), c.costs) << (c.module ? "module" : "component") << " at level " << c.level;
    }
}

TEST_F(ModuleUpgradePanel, AnUpgradeTakesThirtyMinutesPerLevelAndNeedsAnIntactModule) {
    NewRecord();
    AddRecord(M::CommandCenter, 1);
    AddRecord(M::PowerModule, 9);
    SaveRecord();
    StartMainView();
    // Stocks far above any price here, so that integrity alone decides whether the button is
    // enabled.
    Stock(1e6);
    panel->LoadModule(M::PowerModule);
    Frame();
    EXPECT_EQ(Listed(), (Costs{{0, 20000}, {1, 5000}, {2, 3500}}));
    EXPECT_EQ(UpgradeLabel(), "Upgrade");
    EXPECT_TRUE(UpgradeEnabled());

    // One point below 100 is enough to block the upgrade.
    station->GetModuleData(M::PowerModule)->structuralIntegrity = 99;
    Frame();
    EXPECT_FALSE(UpgradeEnabled()) << "a damaged module is repaired before it is upgraded";
    // Restored, with a frame to enable the button again; without that frame the click below would
    // meet a disabled button.
    station->GetModuleData(M::PowerModule)->structuralIntegrity = 100;
    Frame();

    const platform::DateTime pressed = platform::Clock::Now();
    ASSERT_TRUE(Click("Details/UpgradeButton"));
    // Going from level 9 to 10 takes 30 × 10 = 300 minutes.
    EXPECT_EQ(*station->GetModuleData(M::PowerModule)->upgradeCompleteTime - pressed,
              platform::TimeSpan::FromMinutes(300));
    EXPECT_EQ(station->Mineral(), 1e6 - 20000);
    EXPECT_EQ(station->Organic(), 1e6 - 3500);

    platform::Clock::Advance(300 * 60);
    Frame();
    EXPECT_EQ(station->GetModuleData(M::PowerModule)->moduleLevel, 10);
    // The newest entry is the last. A module that already had a level is logged as upgraded, where
    // a first build is logged as built.
    EXPECT_EQ(SaveSystem::LoadActivity().back().content, "Upgraded PowerModule");
    EXPECT_EQ(UpgradeLabel(), "Upgrade");
}

TEST_F(ModuleUpgradePanel, AComponentUpgradeIsChargedOnceAndShowsTheNextPrice) {
    NewRecord();
    // The module's level is the ceiling for its components, so 20 leaves crafting room to rise
    // from 14.
    AddRecord(M::CommandCenter, 20);
    SaveRecord();
    StartMainView();
    SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Crafting)->level = 14;
    SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Storage)->level = 20;
    Stock(10000);
    panel->LoadModule(M::CommandCenter);
    Frame();
    ModuleComponent* crafting = Button(A::Crafting);
    ASSERT_NE(crafting, nullptr);
    // Clicking a component button turns the panel from the module to that component, and the list
    // changes to its prices for level 15.
    ASSERT_TRUE(platform::ui::EventSystem::Click(crafting->gameObject()));
    EXPECT_FALSE(panel->isModule);
    EXPECT_EQ(Listed(), (Costs{{0, 6000}, {1, 750}, {2, 150}, {3, 150}}));
    Frame();
    EXPECT_EQ(UpgradeLabel(), "Upgrade");
    ASSERT_TRUE(Click("Details/UpgradeButton"));
    // Taken from stocks of 10000: 6000 mineral, 750 gas and 150 each of the other two. A second
    // charge would show in these figures.
    EXPECT_EQ(station->Mineral(), 4000);
    EXPECT_EQ(station->Gas(), 9250);
    EXPECT_EQ(station->Organic(), 9850);
    EXPECT_EQ(station->Radioactive(), 9850);
    // A component has no waiting time: the level is 15 right after the click, with no frame or
    // clock step between.
    EXPECT_EQ(SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Crafting)->level, 15);
    EXPECT_EQ(panel->currentLevelText->text, "15");
    EXPECT_EQ(panel->nextLevelText->text, "16");
    // Level 16 costs 16 × 400 mineral, 16 × 50 gas and 16 × 10 of organic and radioactive.
    EXPECT_EQ(Listed(), (Costs{{0, 6400}, {1, 800}, {2, 160}, {3, 160}}));
    EXPECT_TRUE(station->dataChanged);

    // The next level is more than the stocks hold now: the button waits.
    Frame();
    // Only 4000 mineral are left against a price of 6400.
    EXPECT_FALSE(UpgradeEnabled());

    // A component at level 20 shows no next level, and one at its module's level cannot rise.
    panel->SetSelectedComponent(Button(A::Storage));
    Frame();
    // Storage stands at 20, which is both the top level and the level of its module.
    EXPECT_FALSE(panel->nextLevelText->gameObject()->activeSelf());
    EXPECT_FALSE(UpgradeEnabled());
}

TEST_F(ModuleUpgradePanel, ComponentsWaitWhileTheirModuleIsUpgrading) {
    NewRecord();
    AddRecord(M::CommandCenter, 3).upgradeCompleteTime = platform::Clock::Now().AddMinutes(10);
    SaveRecord();
    StartMainView();
    Stock(10000);
    // Level 2 is below the module's 3 and the stocks cover the price, so the running upgrade is
    // the one thing left to hold the component back.
    SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Power)->level = 2;
    panel->LoadModule(M::CommandCenter);
    panel->SetSelectedComponent(Button(A::Power));
    Frame();
    EXPECT_EQ(UpgradeLabel(), "Upgrade");
    EXPECT_FALSE(UpgradeEnabled());
    // Back on the module, the same button shows the time that remains. The component view kept its
    // plain label.
    panel->SelectModule();
    Frame();
    EXPECT_EQ(UpgradeLabel(), "10m 0s");
}

TEST_F(ModuleUpgradePanel, ThePoolOfTwoWorkersPerCommandCenterLevelIsTheLimit) {
    NewRecord();
    AddRecord(M::CommandCenter, 2);
    AddRecord(M::DroneControl, 9);
    SaveRecord();
    StartMainView();
    // Scanning at level 9 has five worker places, more than the pool can fill, so the pool is what
    // stops the count.
    SpaceStation::FindComponent(*station->GetModuleData(M::DroneControl), A::Scanning)->level = 9;
    // Two workers for each of two command center levels make a pool of 4. This one is already in
    // use in another module, so three remain for scanning.
    SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Power)->assignedWorkers = 1;
    panel->LoadModule(M::DroneControl);
    Frame();
    panel->SetSelectedComponent(Button(A::Scanning));
    platform::GameObject* increase = Find("Details/WorkerPanel/IncreaseWorkers");
    platform::GameObject* decrease = Find("Details/WorkerPanel/DecreaseWorkers");
    EXPECT_TRUE(increase->activeSelf());
    // With nobody assigned to scanning there is nothing to take away, so the button is hidden.
    EXPECT_FALSE(decrease->activeSelf());

    // After three clicks the station counts 1 + 3 = 4 workers, while the panel's text shows the
    // component's own 3.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(platform::ui::EventSystem::Click(increase)) << i;
    EXPECT_EQ(station->GetAssignedWorkerCount(), 4);
    EXPECT_EQ(panel->assignedWorkersText->text, "3");
    EXPECT_FALSE(increase->activeSelf()) << "the pool of 4 is used up";
    EXPECT_TRUE(decrease->activeSelf());
    // Called directly because the button is hidden; the limit has to hold in the method as well.
    panel->AssignWorker();
    EXPECT_EQ(station->GetAssignedWorkerCount(), 4);

    // Taking one worker off frees a place and brings the increase button back at once. Adding one
    // again restores the full pool that the figures below are counted against.
    ASSERT_TRUE(platform::ui::EventSystem::Click(decrease));
    EXPECT_TRUE(increase->activeSelf());
    ASSERT_TRUE(platform::ui::EventSystem::Click(increase));
    EXPECT_FALSE(increase->activeSelf());
    EXPECT_TRUE(station->dataChanged);

    // The figures show the pool, the free part full and the used part empty.
    Frame();
    // Hidden figures are skipped. Among the visible ones the sprite name tells a full figure from
    // an empty one.
    int shown = 0, free = 0;
    for (const auto& figure : panel->availableWorkerImages) {
        if (!figure->gameObject()->activeSelf()) continue;
        ++shown;
        if (figure->sprite.name == "Icons/PaperDoll_Small") ++free;
    }
    EXPECT_EQ(shown, 4);
    // All four workers are assigned, so no figure of the pool is drawn full.
    EXPECT_EQ(free, 0);
    // The component's own figures: level 9 takes 5, 3 of them filled.
    ModuleComponent* scanning = Button(A::Scanning);
    // Here a full figure means an assigned worker, the reverse of the pool's figures, where it
    // means a free one.
    int slots = 0, filled = 0;
    for (const auto& figure : scanning->workerImages) {
        if (!figure->gameObject()->activeSelf()) continue;
        ++slots;
        if (figure->sprite.name == "Icons/PaperDoll_Small") ++filled;
    }
    EXPECT_EQ(slots, 5);
    EXPECT_EQ(filled, 3);
}

// A component button redraws its level and its figures only when they change; each upgrade must still
// show in both: the level at once, and a sixth figure once the level reaches 12.
TEST_F(ModuleUpgradePanel, AComponentButtonFollowsItsUpgrades) {
    NewRecord();
    // Module level 20 keeps the ceiling well above the three upgrades made below.
    AddRecord(M::DroneControl, 20);
    SaveRecord();
    StartMainView();
    SpaceStation::FindComponent(*station->GetModuleData(M::DroneControl), A::Scanning)->level = 9;
    panel->LoadModule(M::DroneControl);
    Frame();
    ModuleComponent* scanning = Button(A::Scanning);
    panel->SetSelectedComponent(scanning);
    // Counts the visible figures anew at each call, so it can be used again after every upgrade.
    const auto slots = [&] {
        return std::count_if(scanning->workerImages.begin(), scanning->workerImages.end(),
                             [](const auto& figure) { return figure->gameObject()->activeSelf(); });
    };
    EXPECT_EQ(slots(), 5);
    for (int level = 10; level <= 12; ++level) {
        // Raises scanning from 9 to 10, 11 and 12 in turn. The frame after it gives the button its
        // chance to redraw.
        ASSERT_TRUE(panel->UpgradeComponent());
        Frame();
        EXPECT_EQ(scanning->levelText->text, "Level " + std::to_string(level));
        // Levels 10 and 11 keep the five figures of level 9, so the count must change exactly
        // once.
        EXPECT_EQ(slots(), level < 12 ? 5 : 6) << level;
    }
}

// Works on a bare timer: the test sets the frame time and calls Update itself. The remaining
// seconds run on frame time, while the completion time is reckoned from the clock.
TEST(StationTimer, CountsDownAndHoldsItsCompletionTime) {
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    S::Timer timer;
    timer.InitTimer(90);
    EXPECT_EQ(timer.CompletionTime, platform::DateTime(2024, 5, 1, 9, 1, 30, platform::DateTimeKind::Local));
    EXPECT_TRUE(timer.IsChanged());

    // A frame of 60 seconds leaves 90 - 60 = 30.
    platform::Time::deltaTime = 60;
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.TimerDuration(), 30);
    // While paused, another update of 60 seconds must not touch the 30 that are left.
    timer.Pause();
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.TimerDuration(), 30);
    platform::Clock::Advance(600);
    // The clock has moved to 9:10:00. Resuming sets the completion time anew from there, 30
    // seconds on, so the pause postpones it.
    timer.Resume();
    EXPECT_EQ(timer.CompletionTime, platform::DateTime(2024, 5, 1, 9, 10, 30, platform::DateTimeKind::Local));

    // Shortens both figures together: 30 - 20 = 10 seconds left, and the completion time moves
    // from 9:10:30 to 9:10:10.
    timer.SubtractTime(20);
    EXPECT_DOUBLE_EQ(timer.TimerDuration(), 10);
    EXPECT_EQ(timer.CompletionTime, platform::DateTime(2024, 5, 1, 9, 10, 10, platform::DateTimeKind::Local));
    // The frame is longer than the 10 seconds left, so running past zero has to count as complete.
    platform::Time::deltaTime = 11;
    timer.Update();
    EXPECT_TRUE(timer.IsComplete());

    // A duration past the calendar's end stops there instead of failing.
    timer.InitTimer(1e15);
    EXPECT_EQ(timer.CompletionTime.Ticks(), platform::DateTime::MaxTicks);
    // Frame time and clock are shared by the whole program, so they are put back for the tests
    // that run later.
    platform::Time::deltaTime = 0;
    platform::Clock::UseReal();
}

}  // namespace
}  // namespace stationtest
