/*
 * Drives the drone upgrade page as a player would: load a kind, select one of its components, buy,
 * and let frames and the clock run. The page works on the station's saved kind records, so the
 * tests set levels there and reload the page to show them. A component purchase takes effect at
 * once, while a kind purchase starts a timer that the page completes in a later frame. Prices,
 * button state and labels are read back from the page's own widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drones_fixture.h"
#include "fabrication/RequirementsPanelManager.h"
#include "persistence/records/ResearchItem.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "ships/ShipComponent.h"
#include "ships/ShipUpgrade.h"

namespace dronestest {
namespace {

using S::Ships::ShipComponent;
using S::Ships::ShipUpgrade;
using Costs = std::vector<std::pair<int, int>>;  // (cost kind, amount): 0 minerals … 7 goldprints

// The drone upgrade page from the scene's builder over the station's real fleet and kind records.
class ShipUpgradeTest : public DronesFixture {
protected:
    void SetUp() override {
        DronesFixture::SetUp();
        // The log is emptied first so that LastActivity() can only find entries written during the
        // current test.
        SaveSystem::ClearActivity();
        NewStation(1e6, 1e6);
        StartScene(false);
        // Stocks far above any price tested here keep money from being the reason a button is
        // disabled.
        Station().SetOrganic(1e6);
        Station().SetRadioactive(1e6);
        Station().SetGoldprints(10);
        page = scenes::MakeShipUpgradePage(scenes::kit::MakeCanvas("Canvas"));
        Frame();
    }

    // Gives the live record, so a write changes the save itself. The kind must have a record,
    // because the result is dereferenced at once.
    static ShipData& Kind(ShipType type) { return *ShipManager::GetShipData(type); }

    // Keeps the panel's own order, so comparing with a Costs list checks the order of the entries
    // as well as the amounts.
    Costs Price() const {
        Costs out;
        for (const auto& r : page->requirementsPanel->requirements()) out.emplace_back(r.index, r.count);
        return out;
    }

    // Empty slots are skipped. A missing title is reported as a failure and gives null, so callers
    // that use the result directly must name a tile of the loaded kind.
    ShipComponent* Tile(const std::string& title) const {
        for (const auto& t : page->tiles())
            if (t && t->title == title) return t.get();
        ADD_FAILURE() << "no tile " << title;
        return nullptr;
    }

    std::string Label() const { return page->upgradeButtonText->text; }
    bool Enabled() const { return page->upgradeButton->interactable; }

    static void Research(S::Research::ResearchTypes type) {
        S::Research::ResearchItem item;
        item.Index = static_cast<int>(type);
        item.IsUnlocked = true;
        SaveSystem::data->researchItems->push_back(item);
    }

    static std::string LastActivity() {
        const auto log = SaveSystem::LoadActivity();
        return log.empty() ? "" : log.back().content;
    }

    ShipUpgrade* page = nullptr;
};

TEST_F(ShipUpgradeTest, PricesOfKindLevelsAndComponentLevels) {
    struct KindCase {
        int level;
        Costs price;
    };
    // A kind costs 500 minerals and 100 gas per current level: 3 gives 1500 and 300. Level 0 costs
    // one goldprint instead, and from level 15 a further 100 per level of cost kind 3 is added.
    for (const KindCase& c : {KindCase{0, {{7, 1}}}, KindCase{3, {{0, 1500}, {1, 300}}},
                              KindCase{14, {{0, 7000}, {1, 1400}}},
                              KindCase{15, {{0, 7500}, {1, 1500}, {3, 1500}}}}) {
        Kind(ShipType::MiningDrone).level = c.level;
        page->LoadShip(ShipType::MiningDrone);
        EXPECT_EQ(Price(), c.price) << "kind level " << c.level;
    }

    Kind(ShipType::MiningDrone).level = 30;
    struct ComponentCase {
        int level;
        bool locked;
        Costs price;
    };
    // Components are priced by the level being bought: 8 to 9 costs 9 x 400 = 3600 minerals and 9
    // x 50 = 450 gas. Buying level 10 adds 10 x 10 of cost kind 2, and buying level 15 adds 15 x
    // 10 of kind 3 as well. A locked component has the first price whatever its stored level.
    for (const ComponentCase& c :
         {ComponentCase{0, true, {{0, 400}, {1, 50}}}, ComponentCase{5, true, {{0, 400}, {1, 50}}},
          ComponentCase{8, false, {{0, 3600}, {1, 450}}}, ComponentCase{9, false, {{0, 4000}, {1, 500}, {2, 100}}},
          ComponentCase{14, false, {{0, 6000}, {1, 750}, {2, 150}, {3, 150}}}}) {
        for (auto& entry : *Kind(ShipType::MiningDrone).components)
            if (entry.componentType == S::Ships::ShipComponentType::OreHold) {
                entry.level = c.level;
                entry.isLocked = c.locked;
            }
        page->LoadShip(ShipType::MiningDrone);
        Tile("Ore Hold")->SetSelected();
        EXPECT_FALSE(page->isShip);
        EXPECT_EQ(Price(), c.price) << "component level " << c.level;
    }
}

TEST_F(ShipUpgradeTest, AComponentRisesOnlyBelowItsKindsLevelAndItsFirstPurchaseUnlocksIt) {
    Kind(ShipType::MiningDrone).level = 1;
    page->LoadShip(ShipType::MiningDrone);
    ASSERT_EQ(page->tiles().size(), 4u);
    ShipComponent* propulsion = Tile("Propulsion");
    propulsion->SetSelected();
    Frame();
    EXPECT_EQ(Label(), "Unlock");
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(propulsion->titleText->color, platform::ui::Color::white());
    EXPECT_EQ(Tile("Scanning")->titleText->color, platform::ui::Color::grey());
    EXPECT_GT(propulsion->background->color.b, Tile("Scanning")->background->color.b);

    const double minerals = Station().Mineral();
    page->Upgrade();
    Frame();
    EXPECT_FALSE(propulsion->isLocked);
    // The first purchase takes the full 400 minerals but only lifts the lock; the level moves from
    // 0 to 1 with the second.
    EXPECT_EQ(propulsion->level, 0);
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::MiningDrone, S::Ships::ShipComponentType::Propulsion), 0);
    EXPECT_EQ(Station().Mineral(), minerals - 400);
    EXPECT_EQ(Label(), "Upgrade");
    EXPECT_TRUE(Enabled());

    page->Upgrade();
    Frame();
    EXPECT_EQ(propulsion->level, 1);
    EXPECT_EQ(propulsion->levelText->text, "Level 1");
    EXPECT_EQ(ShipManager::GetShipComponentLevel(ShipType::MiningDrone, S::Ships::ShipComponentType::Propulsion), 1);
    // At its kind's level: no further purchase, however rich the station.
    EXPECT_FALSE(Enabled());
    // Calling Upgrade() goes past the disabled button, so the method must refuse the purchase by
    // itself.
    page->Upgrade();
    EXPECT_EQ(propulsion->level, 1);

    // A saved component above its kind's level keeps its level and waits for the kind.
    for (auto& entry : *Kind(ShipType::MiningDrone).components)
        if (entry.componentType == S::Ships::ShipComponentType::Scanning) entry.level = 7, entry.isLocked = false;
    page->LoadShip(ShipType::MiningDrone);
    Tile("Scanning")->SetSelected();
    Frame();
    EXPECT_EQ(page->currentLevelText->text, "7");
    EXPECT_FALSE(Enabled());
}

TEST_F(ShipUpgradeTest, FromLevelTwentyTheNextLevelIsHiddenWhileTheKindStillAllowsMore) {
    Kind(ShipType::CombatDrone).level = 25;
    // At 19 the next level, 20, is still shown. After one purchase the component stands at 20,
    // where the text is hidden, but 20 is below the kind's 25 and so the button stays enabled.
    for (auto& entry : *Kind(ShipType::CombatDrone).components) entry.level = 19, entry.isLocked = false;
    page->LoadShip(ShipType::CombatDrone);
    Tile("Propulsion")->SetSelected();
    EXPECT_TRUE(page->nextLevelText->gameObject()->activeSelf());
    EXPECT_EQ(page->nextLevelText->text, "20");
    Frame();
    page->Upgrade();
    EXPECT_EQ(page->currentLevelText->text, "20");
    EXPECT_FALSE(page->nextLevelText->gameObject()->activeSelf());
    Frame();
    EXPECT_TRUE(Enabled());
    // Selecting the kind shows its next level again.
    page->SelectShip();
    EXPECT_TRUE(page->nextLevelText->gameObject()->activeSelf());
    EXPECT_EQ(page->nextLevelText->text, "26");
}

TEST_F(ShipUpgradeTest, AKindUpgradeTakesAMinuteSurvivesLeavingThePageAndLogsUpgraded) {
    Kind(ShipType::MiningDrone).level = 1;
    page->LoadShip(ShipType::MiningDrone);
    Frame();
    EXPECT_EQ(Label(), "Upgrade");
    const double minerals = Station().Mineral();
    page->Upgrade();
    ASSERT_TRUE(Kind(ShipType::MiningDrone).upgradeCompleteTime);
    // Exact equality works because the clock is moved by the test and does not run between the
    // purchase and this check.
    EXPECT_EQ(*Kind(ShipType::MiningDrone).upgradeCompleteTime, platform::Clock::Now().AddSeconds(60));
    // The price is taken when the timer starts, not when the level rises.
    EXPECT_EQ(Station().Mineral(), minerals - 500);
    EXPECT_TRUE(Station().dataChanged);
    Frame();
    EXPECT_FALSE(Enabled());
    EXPECT_TRUE(page->adButton->gameObject()->activeSelf());
    EXPECT_EQ(Label(), "1m 0s");
    // Components wait while the kind is being raised.
    Kind(ShipType::MiningDrone).level = 3;
    // Kind level 3 gives the Ore Hold room to rise, so the running upgrade is the only thing left
    // to disable the button. The level goes back to 1 afterwards, so that completion can be seen
    // as a step to 2.
    page->LoadShip(ShipType::MiningDrone);
    Tile("Ore Hold")->SetSelected();
    Frame();
    EXPECT_FALSE(Enabled());
    Kind(ShipType::MiningDrone).level = 1;

    page->LoadShip(ShipType::WorkerDrone);
    // One second beyond the minute, while another kind is on the page: the time has passed but
    // nothing raises the level yet.
    AdvanceClock(61);
    Frame();
    EXPECT_EQ(Kind(ShipType::MiningDrone).level, 1) << "only the page showing the kind completes it";
    page->LoadShip(ShipType::MiningDrone);
    Frame();
    EXPECT_EQ(Kind(ShipType::MiningDrone).level, 2);
    EXPECT_FALSE(Kind(ShipType::MiningDrone).upgradeCompleteTime);
    EXPECT_EQ(LastActivity(), "Upgraded MiningDrone");
    EXPECT_EQ(page->shipLevel->text, "Level 2");
    EXPECT_EQ(Label(), "Upgrade");
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(Price(), (Costs{{0, 1000}, {1, 200}}));
}

TEST_F(ShipUpgradeTest, TheSentryWaitsForItsResearchThenItsFirstGoldprintBuildsIt) {
    ASSERT_EQ(Kind(ShipType::Sentry).level, 0);
    page->LoadShip(ShipType::Sentry);
    Frame();
    EXPECT_EQ(page->shipTitle->text, "Sentry");
    EXPECT_EQ(Price(), (Costs{{7, 1}}));
    EXPECT_FALSE(Enabled());

    Research(S::Research::ResearchTypes::Sentry);
    // A frame is enough for the page to notice the research; it need not be loaded again.
    Frame();
    EXPECT_TRUE(Enabled());
    page->Upgrade();
    EXPECT_EQ(Station().Goldprints(), 9);
    // Exactly 60 seconds, so reaching the completion time already counts as done.
    AdvanceClock(60);
    Frame();
    EXPECT_EQ(Kind(ShipType::Sentry).level, 1);
    // Going from level 0 to 1 is logged as built, while a later step is logged as upgraded.
    EXPECT_EQ(LastActivity(), "Built Sentry");
    EXPECT_EQ(Price(), (Costs{{0, 500}, {1, 100}}));
}

TEST_F(ShipUpgradeTest, AKindMissingFromTheSaveShowsAsNeverBuiltAndBuyingItMakesItsRecord) {
    Research(S::Research::ResearchTypes::Sentry);
    // Without a record there are no components to list, so the page must fall back to level 0 and
    // the first price instead of reading one.
    SaveSystem::data->sentryData.reset();
    page->LoadShip(ShipType::Sentry);
    Frame();
    EXPECT_EQ(page->currentLevelText->text, "0");
    EXPECT_EQ(page->shipLevel->text, "");
    EXPECT_TRUE(page->tiles().empty());
    EXPECT_EQ(Price(), (Costs{{7, 1}}));
    EXPECT_EQ(Label(), "Unlock");
    EXPECT_TRUE(Enabled());
    page->Upgrade();
    // The new record must already carry the timer, otherwise the goldprint would be spent with no
    // upgrade under way.
    ASSERT_TRUE(SaveSystem::data->sentryData);
    EXPECT_TRUE(SaveSystem::data->sentryData->upgradeCompleteTime);
}

}  // namespace
}  // namespace dronestest
