#include <gtest/gtest.h>

#include "ExpeditionFixture.h"
#include "expeditions/AvailableExpeditionDisplay.h"
#include "expeditions/CompletedExpedition.h"
#include "expeditions/CurrentExpedition.h"
#include "expeditions/ExpeditionShipIcon.h"
#include "persistence/ItemData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace expeditionstest {
namespace {

namespace ui = platform::ui;
using E::AvailableExpeditions;

class ExpeditionPanels : public ExpeditionFixture {
protected:
    // Two miners (cargo 50 each, mining 10), a worker (cargo 10, no mining) and the tutorial and two
    // more definitions on offer.
    void MakeStation(std::vector<ExpeditionData> table = {}) {
        // The order of these records matters: the tests take Live()[0] and Live()[1] as the miners
        // and Live()[2] as the worker.
        AddShipRecord(ShipType::MiningDrone);
        AddShipRecord(ShipType::MiningDrone);
        AddShipRecord(ShipType::WorkerDrone);
        SetAttribute(StationAttribyteTypes::Communications, 9);
        // An empty argument selects the standard three offers, so a test cannot ask for a station
        // with no definitions this way. In this table definition 1 takes 30 minutes, needs 100
        // cargo power and pays 10 coins, while definition 2 takes 60 minutes and needs 20 mining
        // power.
        if (table.empty())
            table = {Definition(0, 5, 10, 25, 0, 2, false, 0, 0), Definition(1, 30, 100, 10, 0),
                     Definition(2, 60, 20, 0, 2, 0)};
        MakeWorld(table);
        // Puts the whole table on offer, so the tests do not depend on which definitions the
        // manager would pick. It has to happen before the panel opens, because the offer entries
        // are counted right after that.
        manager->filteredExpeditions = manager->expeditionList;
        OpenPanel();
    }

    static std::string LabelOf(const ui::Button* button) {
        return button->gameObject()->GetComponentInChildren<ui::Text>(true)->text;
    }

    // Returns sprite names in child order, so comparing against a vector checks the order of the
    // icons as well as their presence.
    static std::vector<std::string> IconNames(platform::GameObject* container) {
        std::vector<std::string> names;
        for (auto* icon : container->GetComponentsInChildren<E::ExpeditionShipIcon>()) names.push_back(icon->image->sprite.name);
        return names;
    }
};

TEST_F(ExpeditionPanels, TabsRaiseTheChosenButtonAndShowItsPanel) {
    MakeStation();
    // Reads the position anew on each call, so the same helper serves before and after a tab
    // switch. The available tab is raised at first, which makes its height the reference for the
    // others.
    auto y = [](const platform::Ref<ui::Button>& b) { return ui::RectTransform::Of(b->gameObject())->anchoredPosition.y; };
    const float raised = y(manager->availableButton);
    EXPECT_FLOAT_EQ(y(manager->currentButton), raised - ExpeditionManager::kTabDrop);
    EXPECT_TRUE(manager->availablePanel->activeSelf());
    EXPECT_EQ(Tab().offerEntries().size(), 3u);

    manager->SelectCurrent();
    EXPECT_FLOAT_EQ(y(manager->currentButton), raised);
    EXPECT_FLOAT_EQ(y(manager->availableButton), raised - ExpeditionManager::kTabDrop);
    EXPECT_EQ(manager->currentButton->gameObject()->GetComponent<ui::Image>()->color, ui::Color::white());
    EXPECT_EQ(manager->availableButton->gameObject()->GetComponent<ui::Image>()->color, ui::Color::grey());
    EXPECT_TRUE(manager->currentPanel->activeSelf());
    EXPECT_FALSE(manager->availablePanel->activeSelf());
    manager->SelectCurrent();  // again: stays raised, not twice as high
    EXPECT_FLOAT_EQ(y(manager->currentButton), raised);

    manager->Close();
    EXPECT_FALSE(manager->expeditionPanel->activeSelf());
}

// Once every offer is taken, the tab says that nothing is on offer instead of showing a blank.
TEST_F(ExpeditionPanels, AnEmptyOfferSaysSo) {
    MakeStation();
    ASSERT_TRUE(Tab().noOffersText);
    EXPECT_FALSE(Tab().noOffersText->activeSelf());
    for (int index : {0, 1, 2}) Tab().RemoveExpedition(index);
    EXPECT_TRUE(Tab().offerEntries().empty());
    EXPECT_TRUE(Tab().noOffersText->activeSelf());
}

TEST_F(ExpeditionPanels, DifficultyScalesWhatIsShownAndATutorialHasOnlyEasy) {
    MakeStation();
    // Definition 0 is the tutorial, so medium and hard must be hidden. Loading definition 1
    // afterwards must bring hard back.
    Tab().LoadExpedition(0);
    EXPECT_FALSE(Tab().mediumButton->gameObject()->activeSelf());
    EXPECT_FALSE(Tab().hardButton->gameObject()->activeSelf());

    Tab().LoadExpedition(1);
    EXPECT_TRUE(Tab().hardButton->gameObject()->activeSelf());
    // Hard multiplies the figures by five: 30 minutes become 150, power 100 becomes 500 and the
    // reward of 10 coins becomes 50.
    Tab().ClickHard();
    EXPECT_EQ(Tab().timeToComplete->text, "150 min");
    EXPECT_EQ(Tab().minimumPowerText->text, "500");
    // Coins come first, followed by one icon for each of the five resource kinds, since this
    // definition can pay out resources.
    EXPECT_EQ(IconNames(Tab().possibleRewards.get()),
              (std::vector<std::string>{"Icons/CoinIcon", "Icons/MineralIcon", "Icons/GasIcon", "Icons/OrganicIcon",
                                        "Icons/RadioactiveIcon", "Icons/CrystalIcon"}));
    EXPECT_EQ(Tab().possibleRewards->GetComponentsInChildren<E::ExpeditionShipIcon>()[0]->displayText->text, "50");

    // Another definition keeps hard, but shows its unscaled figures until a difficulty is pressed.
    Tab().LoadExpedition(2);
    EXPECT_EQ(Tab().selectedDifficulty, 2);
    EXPECT_EQ(Tab().timeToComplete->text, "60 min");
    EXPECT_EQ(Tab().minimumPowerText->text, "20");
    EXPECT_EQ(Tab().powerLabel->text, "Mining Power Req:");
    // Medium multiplies by two and a half: 60 minutes become 150 and power 20 becomes 50. The
    // border has to move from hard to medium as well.
    Tab().ClickMedium();
    EXPECT_EQ(Tab().timeToComplete->text, "150 min");
    EXPECT_EQ(Tab().minimumPowerText->text, "50");
    EXPECT_TRUE(Tab().mediumBorder->activeSelf());
    EXPECT_FALSE(Tab().hardBorder->activeSelf());
}

TEST_F(ExpeditionPanels, AHardRunWithEnoughUnscaledPowerStartsAtOnceAndSucceeds) {
    MakeStation();
    Tab().LoadExpedition(1);
    Tab().ClickHard();
    // With no ship selected there is nothing to send, so Go stays disabled. One ship is enough to
    // enable it, even while the power is still too low.
    EXPECT_FALSE(Tab().goButton->interactable);
    Ship* first = Live()[0];
    Ship* second = Live()[1];
    TileOf(first)->Select();
    EXPECT_EQ(Tab().selectedCargoPowerText->text, "50");
    // Red means the sum is below the definition's own minimum: one miner brings 50 of 100.
    EXPECT_EQ(Tab().selectedCargoPowerText->color, ui::Color::red());
    EXPECT_TRUE(Tab().goButton->interactable);
    TileOf(second)->Select();
    EXPECT_EQ(Tab().selectedCargoPowerText->text, "100");
    // Two miners bring 100. The colour turns green against the unscaled minimum of 100, although
    // hard displays 500, and the confirmation and the outcome below follow the same comparison.
    EXPECT_EQ(Tab().selectedCargoPowerText->color, ui::Color::green());
    EXPECT_EQ(Tab().shipCountText->text, "2");

    Tab().GoClick();
    EXPECT_FALSE(Tab().confirmPanel->activeSelf());
    ASSERT_EQ(Record().currentExpeditions->size(), 1u);
    // A copy, so it stays usable whatever later happens to the list of current runs.
    const ExpeditionSaveData run = Record().currentExpeditions->front();
    EXPECT_EQ(run.selectedPower, 100);
    EXPECT_EQ(run.difficulty, 2);
    // The sent drones and the started definition are gone from the tab; the form starts again.
    EXPECT_EQ(Tab().offerEntries().size(), 2u);
    // Three ships less the two sent leave one tile, just as three offers less the started one
    // leave two.
    EXPECT_EQ(Tab().shipTiles().size(), 1u);
    EXPECT_EQ(Tab().shipCountText->text, "0");
    EXPECT_FALSE(Tab().detailsPanel->activeSelf());

    // The clock counts seconds, so this is the full hard duration of 150 minutes. The frame after
    // it lets the manager notice that the run is over.
    platform::Clock::Advance(150 * 60);
    Frame();
    ASSERT_EQ(Record().completedExpeditions->size(), 1u);
    EXPECT_FALSE(Record().completedExpeditions->front().isFailed);
}

TEST_F(ExpeditionPanels, TooLittlePowerAsksFirstAndTheRunThenFails) {
    MakeStation();
    Tab().LoadExpedition(1);
    TileOf(Live()[2])->Select();  // a worker: cargo 10 of 100
    Tab().GoClick();
    EXPECT_TRUE(Tab().confirmPanel->activeSelf());
    EXPECT_EQ(Tab().confirmMinPower->text, "100");
    EXPECT_EQ(Tab().confirmSelectPower->text, "10");
    // Declining starts nothing but keeps the expedition and the selected ship, which is why
    // GoClick can be repeated without selecting again.
    Tab().ConfirmNo();
    EXPECT_FALSE(Tab().confirmPanel->activeSelf());
    EXPECT_TRUE(Record().currentExpeditions->empty());
    Tab().GoClick();
    Tab().ConfirmYes();
    EXPECT_FALSE(Tab().confirmPanel->activeSelf());
    ASSERT_EQ(Record().currentExpeditions->size(), 1u);
    // No difficulty was pressed, so the run lasts its unscaled 30 minutes. Power 10 against 100
    // then decides that it fails.
    platform::Clock::Advance(30 * 60);
    Frame();
    EXPECT_TRUE(Record().completedExpeditions->front().isFailed);
}

TEST_F(ExpeditionPanels, FilteringDeselectsShipsWithoutThatPower) {
    MakeStation();
    Tab().LoadExpedition(2);  // mining
    TileOf(Live()[0])->Select();
    TileOf(Live()[2])->Select();
    // Both ships can be selected although the worker adds no mining power: the mining sum stays at
    // the miner's 10.
    EXPECT_EQ(Tab().shipCountText->text, "2");
    EXPECT_EQ(Tab().selectedMiningPowerText->text, "10");
    // Filter 0 shows all ships, so mining is 3 here although its power type is 2. The worker has
    // no mining power, so it is deselected and the cargo sum falls from 60 to 50.
    Tab().FilterShips(3);
    EXPECT_EQ(Tab().shipCountText->text, "1");
    EXPECT_EQ(Tab().selectedCargoPowerText->text, "50");
    EXPECT_FALSE(TileOf(Live()[2])->isSelected);
    EXPECT_FALSE(TileOf(Live()[2])->button->interactable);
    EXPECT_TRUE(TileOf(Live()[0])->button->interactable);
    const auto labelColor = [](const platform::Ref<ui::Button>& b) {
        return b->gameObject()->GetComponentInChildren<ui::Text>(true)->color;
    };
    EXPECT_EQ(labelColor(Tab().filterMiningButton), ui::Color::white());
    EXPECT_EQ(labelColor(Tab().filterAllButton), (ui::Color{0.19f, 0.19f, 0.19f, 1}));
    // Returning to all ships makes the worker's tile clickable again.
    Tab().FilterShips(0);
    EXPECT_TRUE(TileOf(Live()[2])->button->interactable);
}

TEST_F(ExpeditionPanels, CurrentRowsShowTheirShipsAndFinishForCrystals) {
    MakeStation();
    // Starts the run without the form, with the power passed in as 100 instead of summed from the
    // two ships. Difficulty 0 keeps the 30 minutes unscaled.
    manager->StartExpedition(manager->expeditionList[1], 0, {Live()[0], Live()[2]}, 100);
    // Finishing now costs 6 crystals here, so a balance of 10 must end at 4.
    SaveSystem::data->crystal = 10;
    manager->SelectCurrent();
    Frame();
    ASSERT_EQ(manager->currentRows().size(), 1u);
    // This reference must not be used after the frame that follows CompleteNow, because the row
    // may be gone by then.
    E::CurrentExpedition& row = *manager->currentRows()[0];
    EXPECT_EQ(row.titleText->text, "Run 1");
    EXPECT_EQ(IconNames(row.shipIconContainer.get()),
              (std::vector<std::string>{"Icons/MiningDroneIcon", "Icons/WorkerDroneIcon"}));
    EXPECT_EQ(row.completeNowText->text, "Complete Now (6)");
    row.CompleteNow();
    Frame();
    EXPECT_EQ(SaveSystem::data->crystal, 4);
    // The list may be empty or may still hold a handle whose row no longer exists; both count as
    // gone. The emptiness test comes first so that index 0 is read only when it exists.
    EXPECT_TRUE(manager->currentRows().empty() || !manager->currentRows()[0]);
    EXPECT_EQ(Record().completedExpeditions->size(), 1u);
}

TEST_F(ExpeditionPanels, CompletedRowsNewestFirstWithTheirRewardsAndClaimState) {
    MakeStation();
    S::Plans::ItemData bolts, gears;
    bolts.Id = 5;
    bolts.ItemName = "Bolts";
    gears.Id = 6;
    gears.ItemName = "Gears";
    // The catalog turns the item ids in a reward into names, which in turn give the icon names,
    // such as Bolts and Icons/BoltsIcon.
    fabrication->catalog = {bolts, gears};
    // Builds a finished run of definition 1. A larger minutesAgo means an older run, which is what
    // the row order depends on.
    auto done = [](int id, int minutesAgo) {
        ExpeditionSaveData r;
        r.id = id;
        r.expeditionId = 1;
        r.isCompleted = true;
        r.completeTime = testsupport::SaveFixture::Start().AddMinutes(-minutesAgo);
        return r;
    };
    ExpeditionSaveData items = done(1, 30);
    items.coins = 12;
    // The two lists run in parallel: item 5 is paid 3 times and item 6 is paid 4 times.
    items.items = std::vector<int>{5, 6};
    items.countList = std::vector<int>{3, 4};
    items.resources = std::vector<S::Attributes::Attribute>{{AttributeType::Gas, 5}};
    ExpeditionSaveData failed = done(2, 10);
    failed.isFailed = true;
    ExpeditionSaveData claimed = done(3, 20);
    claimed.isClaimed = true;
    claimed.resources = std::vector<S::Attributes::Attribute>{{AttributeType::Mineral, 250.5f}};
    // Saved as ids 1, 2, 3, finished 30, 10 and 20 minutes ago, so newest first must show 2, 3, 1.
    // The saved order differs from the expected one on purpose.
    Record().completedExpeditions = std::vector<ExpeditionSaveData>{items, failed, claimed};

    manager->SelectCompleted();
    const auto& rows = manager->completedRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->saveId, 2);
    EXPECT_EQ(rows[1]->saveId, 3);
    EXPECT_EQ(rows[2]->saveId, 1);
    EXPECT_EQ(rows[0]->claimText->text, "Failed");
    EXPECT_FALSE(rows[0]->claim->interactable);
    EXPECT_EQ(rows[0]->claimImage->color, ui::Color::red());
    EXPECT_EQ(rows[1]->claimText->text, "Claimed");
    EXPECT_FALSE(rows[1]->claim->interactable);
    EXPECT_EQ(IconNames(rows[1]->rewardContainer.get()), std::vector<std::string>{"Icons/MineralIcon"});
    // A fractional amount keeps its decimals on the label.
    EXPECT_EQ(rows[1]->rewardContainer->GetComponentsInChildren<E::ExpeditionShipIcon>()[0]->displayText->text,
              "250.5");
    // Items win over resources: the coins and two item icons.
    EXPECT_EQ(IconNames(rows[2]->rewardContainer.get()),
              (std::vector<std::string>{"Icons/CoinIcon", "Icons/BoltsIcon", "Icons/GearsIcon"}));
    EXPECT_TRUE(rows[2]->claim->interactable);
    rows[2]->ClaimClick();
    EXPECT_EQ(rows[2]->claimText->text, "Claimed");
    EXPECT_FALSE(rows[2]->claim->interactable);
    // Claiming pays into the catalog: item 6 started without stock and now holds the 4 from
    // countList.
    EXPECT_EQ(fabrication->GetCatalogItem(6)->Count, 4);
    // The claim must reach the save record and not just the row. Run 1 is at the front of the
    // records as assigned above, though its row is last.
    EXPECT_TRUE(Record().completedExpeditions->front().isClaimed);
}

TEST_F(ExpeditionPanels, ThousandsOfCompletedRunsOpenAPageAtATimeNewestFirst) {
    MakeStation();
    Record().completedExpeditions.emplace();
    for (int i = 0; i < 3000; ++i) {
        ExpeditionSaveData r;
        r.id = i;
        r.expeditionId = 1;
        r.isCompleted = true;
        // Higher ids finish later: run 2999 ends one minute before the start time and run 0 ends
        // 3000 minutes before it. The ids therefore tell whether the newest come first.
        r.completeTime = Start().AddMinutes(-3000 + i);
        Record().completedExpeditions->push_back(r);
    }
    manager->SelectCompleted();
    const auto page = static_cast<size_t>(ExpeditionManager::kCompletedPage);
    ASSERT_EQ(manager->completedRows().size(), page);
    EXPECT_EQ(manager->completedRows().front()->saveId, 2999);
    EXPECT_TRUE(manager->completedMoreButton->gameObject()->activeSelf());
    // The first page plus 40 more cover 3000 runs as long as a page holds at least 74. Calls past
    // the last page must add no rows, since the count has to be exactly 3000.
    for (int more = 0; more < 40; ++more) manager->ShowOlderCompleted();
    ASSERT_EQ(manager->completedRows().size(), 3000u);
    EXPECT_EQ(manager->completedRows().back()->saveId, 0);
    EXPECT_FALSE(manager->completedMoreButton->gameObject()->activeSelf());
    manager->SelectCompleted();  // a new opening starts from the newest page again
    EXPECT_EQ(manager->completedRows().size(), page);
}

}  // namespace
}  // namespace expeditionstest
