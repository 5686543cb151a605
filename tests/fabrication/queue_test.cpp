#include <gtest/gtest.h>

#include <algorithm>

#include "fabrication/FabricationUIManager.h"
#include "fabrication/StorageManager.h"
#include "fabrication/QueueFixture.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Random.h"
#include "research/PerkManager.h"
#include "ui/ErrorManager.h"
#include "ui/MainUIManager.h"
#include "ui/Tutorial.h"

namespace queuetest {
namespace {

TEST_F(QueueFixture, SlotsFollowTheCraftingLevel) {
    StartMainView();
    // Slots are half the level, rounded down, plus one: level 3 gives 1 + 1 = 2 and level 9 gives
    // 4 + 1 = 5.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 5}};
    for (auto [level, slots] : cases) {
        SetCraftingLevel(level);
        EXPECT_EQ(Fabrication().GetBuildQueueLength(), slots) << "crafting level " << level;
    }
}

TEST_F(QueueFixture, TheSecondOrderAtCraftingLevelOneIsRefusedAndCostsNothing) {
    StartMainView();
    SetCraftingLevel(1);
    AddItem(9001, 120);
    Station().SetMineral(100);
    Card(9001)->ItemClick();
    EXPECT_EQ(QueuedIds(), std::vector<int>{9001});
    // The recipe costs 10 minerals, taken when the order is placed and not when it is finished.
    EXPECT_DOUBLE_EQ(Station().Mineral(), 90);
    EXPECT_EQ(Played(), std::vector<std::string>{"Crafting"});

    Frame();
    Card(9001)->ItemClick();
    // Level 1 has a single slot and the first order still holds it, so the second click must leave
    // both the queue and the minerals as they were.
    EXPECT_EQ(QueuedIds(), std::vector<int>{9001});
    EXPECT_DOUBLE_EQ(Station().Mineral(), 90);
    S::UIs::ErrorManager& errors = *S::UIs::ErrorManager::instance;
    EXPECT_TRUE(errors.errorPanel->activeSelf());
    EXPECT_EQ(errors.errorTitle->text, "Build Item");
    EXPECT_EQ(errors.errorMessage->text,
              "You have reached the maximum build queue slots available. To increase your build queue slots, "
              "Increase your Crafting Component level or build/upgrade the Storage and Fabrication module.");
    EXPECT_EQ(Played(), (std::vector<std::string>{"Crafting", "Error"}));
    errors.closeError();

    // Too little for the recipe is refused the same way, with a slot free.
    SetCraftingLevel(4);
    Station().SetMineral(5);
    Card(9001)->ItemClick();
    EXPECT_EQ(QueuedIds().size(), 1u);
    EXPECT_DOUBLE_EQ(Station().Mineral(), 5);
}

TEST_F(QueueFixture, ACraftingPerkShortensTheBuildAndTheCrystalPriceFollowsTheTimeLeft) {
    StartMainView();
    auto perk = std::make_shared<S::Perks::Perk>();
    perk->perkType = S::Perks::PerkType::CraftingSpeedIncrease;
    perk->timeInSeconds = 600;
    perk->modifier = 25;
    S::Perks::PerkManager::instance->AddPerk(perk);
    ASSERT_FLOAT_EQ(S::Perks::PerkManager::instance->GetPerk(S::Perks::PerkType::CraftingSpeedIncrease), 25);

    AddItem(9001, 120);
    Card(9001)->ItemClick();
    BuildQueueIcon* entry = Fabrication().QueueEntries().at(0);
    // The perk takes a quarter off 120 seconds. The due time is fixed when the order is placed, so
    // it can be compared with the clock before a frame runs.
    EXPECT_EQ(entry->timeToComplete, platform::Clock::Now().AddSeconds(90));
    Frame();
    // 90 seconds are 1.5 minutes, which rounds to 2 crystals. After 30 more seconds one minute is
    // left and the price is 1.
    EXPECT_EQ(entry->crystalCost, 2);
    Wait(30);
    EXPECT_EQ(entry->crystalCost, 1);
    // 30 + 59 = 89 seconds have passed, one short of the 90 needed. The next wait crosses the due
    // time.
    Wait(59);
    EXPECT_EQ(QueuedIds().size(), 1u);
    Wait(2);
    Frame();
    EXPECT_TRUE(QueuedIds().empty());
    EXPECT_EQ(Fabrication().GetCatalogItem(9001)->Count, 1);
    EXPECT_EQ(Fabrication().GetCatalogItem(9001)->ProgressCount, 1);
}

TEST_F(QueueFixture, CrystalPricesRoundTheMinutesLeftHalfToEven) {
    const platform::DateTime now(2024, 5, 1, 9, 0, 0);
    // The price is at least 1, even with nothing left. Halves go to the even neighbour: 90 seconds
    // are 1.5 minutes and cost 2, 150 are 2.5 and also cost 2, 210 are 3.5 and cost 4.
    const std::pair<double, int> cases[] = {{0, 1}, {89, 1}, {90, 2}, {150, 2}, {210, 4}, {3600, 60}};
    for (auto [seconds, cost] : cases)
        EXPECT_EQ(BuildQueueIcon::CrystalCostFor(now.AddSeconds(seconds), now), cost) << seconds;
    // The minutes up to the year 9000 exceed the range of int, so the price has to stop at the
    // largest int instead of overflowing in the conversion.
    EXPECT_EQ(BuildQueueIcon::CrystalCostFor(platform::DateTime(9000, 1, 1), now), std::numeric_limits<int>::max());
}

// An entry formats its texts only when their figure changes, so they must still follow the clock: the time
// left each second, the price (one frame behind, as it is priced after it is shown) each minute.
TEST_F(QueueFixture, AnEntrysTextsFollowTheClock) {
    StartMainView();
    SetCraftingLevel(4);
    AddItem(9001, 600);
    Station().SetMineral(100);
    Card(9001)->ItemClick();
    Frame();
    BuildQueueIcon* entry = Fabrication().QueueEntries().at(0);
    struct Step {
        double wait;
        const char* time;
        const char* cost;
    };
    const Step steps[] = {{0, "10m 0s", "Finish for 10 crystals"},
                          {0.5, "9m 59s", "Finish for 10 crystals"},
                          {60.5, "8m 59s", "Finish for 9 crystals"},
                          {510, "29s", "Finish for 1 crystal"}};
    for (const Step& step : steps) {
        Wait(step.wait);
        Frame();
        EXPECT_EQ(entry->timeText->text, step.time) << step.wait;
        EXPECT_EQ(entry->confirmText->text, step.cost) << step.wait;
    }
}

TEST_F(QueueFixture, FinishingTheThirdEntryForCrystalsFinishesThatOne) {
    StartMainView();
    // Three orders need three slots, and level 4 is the lowest level that gives them.
    SetCraftingLevel(4);
    AddItem(9001, 600);
    AddItem(9002, 600);
    AddItem(9003, 600);
    Station().SetMineral(100);
    Station().SetCrystal(20);
    for (int id : {9001, 9002, 9003}) Card(id)->ItemClick();
    Frame();
    // The last entry is chosen so that a mix-up of positions shows: finishing the first one
    // instead would raise the count of 9001 and leave 9003 in the queue.
    BuildQueueIcon* third = Fabrication().QueueEntries().at(2);
    EXPECT_EQ(third->crystalCost, 10);
    third->ShowConfirmPanel();
    EXPECT_TRUE(third->confirmPanel->activeSelf());
    EXPECT_EQ(third->confirmText->text, "Finish for 10 crystals");
    third->Confirm();
    EXPECT_FALSE(third->confirmPanel->activeSelf());
    // 600 seconds are 10 minutes, so 10 of the 20 crystals are spent.
    EXPECT_DOUBLE_EQ(Station().Crystal(), 10);
    Wait(1);
    EXPECT_EQ(QueuedIds(), (std::vector<int>{9001, 9002}));
    EXPECT_EQ(Fabrication().GetCatalogItem(9003)->Count, 1);
    EXPECT_EQ(Fabrication().GetCatalogItem(9001)->Count, 0);

    // Too few crystals: the question closes and nothing else changes.
    BuildQueueIcon* first = Fabrication().QueueEntries().at(0);
    Station().SetCrystal(3);
    first->Confirm();
    Wait(1);
    EXPECT_EQ(QueuedIds().size(), 2u);
    EXPECT_DOUBLE_EQ(Station().Crystal(), 3);
}

TEST_F(QueueFixture, TheChanceOfABlueprintGrowsWithEveryMissUntilItIsCertain) {
    StartMainView();
    // A fixed seed makes the draws repeat from run to run, so the checks on runs of misses below
    // cannot fail by chance now and then.
    platform::Random::InitState(7);
    // With 0.25 the fourth booking after a blueprint is certain; with 0.05, the twentieth.
    for (auto [base, certainAt] : {std::pair{0.25f, 4}, std::pair{0.05f, 20}}) {
        // blueprintCheck is the running chance and baseBlueprintCheck the value it returns to
        // after a blueprint. Both are set, or the first round would start from the chance left by
        // the previous base.
        Fabrication().baseBlueprintCheck = base;
        Fabrication().blueprintCheck = base;
        int misses = 0, longest = 0, blueprints = 0;
        for (int i = 0; i < 3000; ++i) {
            const int before = Station().Blueprints();
            // An id outside the catalog: no level-up can add a blueprint of its own.
            Fabrication().AddToStorage(-5, 1);
            if (Station().Blueprints() > before) {
                ++blueprints;
                misses = 0;
                EXPECT_FLOAT_EQ(Fabrication().blueprintCheck, base);
            } else {
                longest = std::max(longest, ++misses);
                // After n misses the chance is base * (n + 1). With 0.25 three misses bring it to
                // 4 * 0.25 = 1, so the next booking has to succeed.
                EXPECT_FLOAT_EQ(Fabrication().blueprintCheck, base * static_cast<float>(misses + 1));
            }
        }
        EXPECT_LE(longest, certainAt - 1) << base;
        // The longest possible run is expected to turn up just for the high base. Three misses in
        // a row have a chance of 0.75 * 0.5 * 0.25, about 9 percent, while nineteen in a row at
        // 0.05 are far too rare for 3000 bookings.
        if (certainAt == 4) {
            EXPECT_EQ(longest, 3);
        }
        // Certainty alone guarantees one blueprint in certainAt bookings, 750 or 150 here. Early
        // wins have to push the total above that.
        EXPECT_GT(blueprints, 3000 / certainAt);
    }
}

TEST_F(QueueFixture, AnOrderThatLevelsItsItemUpRebuildsTheCardsAndRevealsTheNext) {
    StartMainView();
    ItemData& item = AddItem(9001, 0);
    ItemData next;
    next.Id = 9002;
    next.ItemName = "NextItem";
    next.RequiredItemId = 9001;
    next.RequiredItemLevel = 1;
    // The follow-up goes straight into the catalog without a rebuild of the cards, so its card can
    // appear later just because the level-up rebuilds them.
    Fabrication().catalog.push_back(next);
    const int blueprints = Station().Blueprints();
    // Seven units in one call count as one step of progress. With the seven single bookings below
    // that makes 8, the number level 0 needs, so the item reaches level 1 with its progress back
    // at 0 of 10.
    Fabrication().AddToStorage(9001, 7);
    EXPECT_EQ(Fabrication().GetCatalogItem(9001)->ItemLevel, 0);
    EXPECT_EQ(Card(9001)->countText->text, "7");
    for (int i = 0; i < 7; ++i) Fabrication().AddToStorage(9001, 1);
    EXPECT_EQ(Fabrication().GetCatalogItem(9001)->ItemLevel, 1);
    // A lower bound, because each booking can also draw a blueprint by chance on top of the one
    // for the level.
    EXPECT_GE(Station().Blueprints(), blueprints + 1);
    ASSERT_NE(Card(9002), nullptr);
    EXPECT_EQ(Card(9001)->levelText->text, "Level 1");
    EXPECT_EQ(Card(9001)->progressText->text, "0 / 10");
    (void)item;
}

TEST_F(QueueFixture, FilteringByACategoryStillCountsEveryVisibleItemInTheWidth) {
    StartMainView();
    // Both lists are emptied so that the ten items added here are the whole catalog and the width
    // can be predicted.
    Fabrication().catalog.clear();
    Fabrication().VisibleCatalog.clear();
    for (int i = 0; i < 10; ++i) AddItem(100 + i, 60, i < 2 ? 3 : 1);
    Fabrication().BuildFabricationList(3);
    Frame();
    // The filter leaves two cards, those with ids 100 and 101, yet the width is the one for all
    // ten visible items.
    EXPECT_FLOAT_EQ(Fabrication().contentWidth(), 2150);
    ASSERT_EQ(Fabrication().Cards().size(), 2u);
    EXPECT_EQ(Fabrication().Cards()[0]->index, 100);
}

TEST_F(QueueFixture, UnlockingChargesBlueprintsAndGoldprintsByTheModuleLevelsNeeded) {
    struct Case {
        int fabrication, drydock, blueprints, goldprints;
    };
    // Blueprints are the fabrication level plus one and ignore the drydock: levels 0, 2, 0 and 1
    // cost 1, 3, 1 and 2. Goldprints rise with either level.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{2, 0, 3, 1}, Case{0, 3, 1, 3}, Case{1, 2, 2, 3}}) {
        ItemData item;
        item.FabricationModuleLevelRequired = c.fabrication;
        item.DrydockLevelRequired = c.drydock;
        EXPECT_EQ(FabricationItemManager::UnlockBlueprints(item), c.blueprints);
        EXPECT_EQ(FabricationItemManager::UnlockGoldprints(item), c.goldprints);
    }

    StartMainView();
    ItemData& item = AddItem(9001, 60);
    item.IsUnlocked = false;
    item.FabricationModuleLevelRequired = 2;
    // The lock and the required level were changed after the item was added, so the visible list
    // and then the cards are built again before the card is looked up.
    Fabrication().BuildVisibleCatalog();
    Fabrication().BuildFabricationList(-1);
    Station().SetBlueprints(5);
    Station().SetGoldprints(1);
    FabricationItemManager* card = Card(9001);
    EXPECT_TRUE(card->lockedPanel->activeSelf());
    // On a locked item the click opens the unlock question and queues nothing.
    card->ItemClick();
    EXPECT_TRUE(card->unlockPanel->activeSelf());
    EXPECT_TRUE(QueuedIds().empty());
    card->Unlock();
    EXPECT_TRUE(Fabrication().GetCatalogItem(9001)->IsUnlocked);
    // Fabrication level 2 costs 3 blueprints and 1 goldprint, leaving 5 - 3 = 2 and 1 - 1 = 0.
    EXPECT_EQ(Station().Blueprints(), 2);
    EXPECT_EQ(Station().Goldprints(), 0);
    EXPECT_FALSE(card->lockedPanel->activeSelf());

    // Now it waits for an industrial module of level 2: the order plays the error and lists it.
    S::UIs::MainUIManager::instance->ShowBuildUI();
    Frame();
    card->ItemClick();
    EXPECT_TRUE(QueuedIds().empty());
    EXPECT_TRUE(card->requirementsMetPanel->activeSelf());
    // The text gives the level needed first and the level present second. The panel is still open
    // after one second and has closed by itself after three.
    EXPECT_EQ(card->industryText->text, "2 / 0");
    Wait(1);
    EXPECT_TRUE(card->requirementsMetPanel->activeSelf());
    Wait(2);
    EXPECT_FALSE(card->requirementsMetPanel->activeSelf());
}

TEST_F(QueueFixture, TheQueueIsSavedAndRestoredAndWhatCameDueWhileClosedBooksInTheFirstFrame) {
    StartMainView();
    SetCraftingLevel(4);
    const int id = Fabrication().VisibleCatalog.at(0).Id;
    Station().SetMineral(100000);
    Station().SetGas(100000);
    // Three due times for the same item: one that passes while the game is closed, one far in the
    // future and one long past. After the restart just the middle one may remain.
    Fabrication().AddToBuildQueue(*Fabrication().GetCatalogItem(id), platform::Clock::Now().AddSeconds(60));
    Fabrication().AddToBuildQueue(*Fabrication().GetCatalogItem(id), platform::DateTime(9000, 1, 1));
    Fabrication().AddToBuildQueue(*Fabrication().GetCatalogItem(id), platform::DateTime(0));
    ASSERT_TRUE(SaveSystem::SaveStation());
    ASSERT_EQ(S::SaveSystem::GetSelectedSpaceStationData()->buildQueueItems->size(), 3u);
    // An order for an item the catalog has since lost.
    S::SaveSystem::GetSelectedSpaceStationData()->buildQueueItems->insert(
        S::SaveSystem::GetSelectedSpaceStationData()->buildQueueItems->begin(), {424242, platform::DateTime(0)});
    // With the live queue detached, the second save keeps the list as edited by hand. The log
    // entry about item 424242 after the restart shows that the extra order reached the save.
    S::SaveSystem::buildQueueSource = nullptr;
    ASSERT_TRUE(SaveSystem::SaveStation());
    const int count = Fabrication().GetCatalogItem(id)->Count;
    platform::Engine::Reset();

    // Two minutes pass between the runs, more than the 60 seconds of the first order.
    platform::Clock::Advance(120);
    StartMainView();
    EXPECT_TRUE(LogMentions("Dropped a crafting order for item 424242"));
    Frame();
    Frame();
    ASSERT_EQ(QueuedIds(), std::vector<int>{id});
    EXPECT_EQ(Fabrication().QueueEntries()[0]->timeToComplete, platform::DateTime(9000, 1, 1));
    // The orders due after 60 seconds and at time zero are both booked, one unit each. The dropped
    // order books nothing.
    EXPECT_EQ(Fabrication().GetCatalogItem(id)->Count, count + 2);
}

// The entry in the column down the screen's edge takes a finger's tap, which asks about finishing it.
TEST_F(QueueFixture, AQueueEntryIsTappedWhereItIsDrawn) {
    StartMainView();
    AddItem(9001, 600);
    Card(9001)->ItemClick();
    Frame();
    // The new station's first-time help is put away first, as a player would.
    for (auto* help : platform::GameObject::Find("Canvas")->GetComponentsInChildren<com::Kelmora::Farholm::Scripts::UIs::Tutorial>())
        help->Skip();
    Frame();
    BuildQueueIcon* entry = Fabrication().QueueEntries().at(0);
    // Laid out as the frame that draws it would; a headless frame lays nothing out.
    platform::ui::Canvas::ForceUpdateCanvases();
    const auto rect = platform::ui::RectTransform::Of(entry->gameObject())->GetWorldRect();
    EXPECT_GT(rect.height, 40);
    EXPECT_EQ(platform::ui::EventSystem::RaycastTop(rect.center()), entry->gameObject());
}

// Puts away the first-time help that comes up on the way, as a player would, and plays a frame.
void SkipHelp() {
    // A frame first: help comes up in the frame after what brought it.
    platform::Engine::RunFrame(0.05f);
    for (auto* help : platform::GameObject::Find("Canvas")->GetComponentsInChildren<com::Kelmora::Farholm::Scripts::UIs::Tutorial>())
        help->Skip();
    platform::Engine::RunFrame(0.05f);
}

// The entry's question is up and nothing lies over it: its text and its Yes take the finger.
void ExpectAskedInFront(BuildQueueIcon& entry) {
    platform::ui::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(entry.confirmPanel->activeInHierarchy());
    for (const char* part : {"Text", "ConfirmButton"}) {
        platform::GameObject* shown = entry.confirmPanel->transform.Find(part)->gameObject();
        platform::GameObject* top =
            platform::ui::EventSystem::RaycastTop(platform::ui::RectTransform::Of(shown)->GetWorldRect().center());
        EXPECT_EQ(top, std::string(part) == "Text" ? entry.confirmPanel.get() : shown)
            << part << " under " << (top ? top->name : "nothing");
    }
}

// The question about finishing an entry opens towards the middle of the screen, which the open build
// panel covers: tapping the entry beside the panel puts the panel away, so the question's Yes is what
// the finger reaches.
TEST_F(QueueFixture, AnEntryTappedBesideTheOpenBuildPanelAsksInFrontOfIt) {
    StartMainView();
    AddItem(9001, 600);
    Card(9001)->ItemClick();
    SkipHelp();
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/NavBar/BuildButton")));
    SkipHelp();
    ASSERT_TRUE(Shown("Canvas/BuildUI"));
    BuildQueueIcon* entry = Fabrication().QueueEntries().at(0);
    ASSERT_TRUE(platform::ui::EventSystem::Click(entry->gameObject()));
    SkipHelp();
    platform::ui::Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(Shown("Canvas/BuildUI"));
    ExpectAskedInFront(*entry);
}

// With the queue in three columns, the first entry's question is drawn over the entries after it.
TEST_F(QueueFixture, AnEntrysQuestionStandsOverTheWholeQueue) {
    StartMainView();
    SetCraftingLevel(12);
    AddItem(9001, 600);
    for (int i = 0; i < 7; ++i) Card(9001)->ItemClick();
    ASSERT_EQ(Fabrication().QueueEntries().size(), 7u);
    SkipHelp();
    BuildQueueIcon* first = Fabrication().QueueEntries().front();
    BuildQueueIcon* last = Fabrication().QueueEntries().back();
    ASSERT_TRUE(platform::ui::EventSystem::Click(last->gameObject()));
    ASSERT_TRUE(platform::ui::EventSystem::Click(first->gameObject()));
    SkipHelp();
    EXPECT_FALSE(last->confirmPanel->activeSelf()) << "one question at a time";
    ExpectAskedInFront(*first);

    // The build panel opened over it puts the question away; the entry asks again when tapped.
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/NavBar/BuildButton")));
    SkipHelp();
    EXPECT_FALSE(first->confirmPanel->activeSelf());
    ASSERT_TRUE(platform::ui::EventSystem::Click(first->gameObject()));
    SkipHelp();
    ExpectAskedInFront(*first);

    // Finished, the entry takes its question with it.
    const platform::Ref<platform::GameObject> question = first->confirmPanel;
    Station().SetCrystal(1000);
    ASSERT_TRUE(platform::ui::EventSystem::Click(question->transform.Find("ConfirmButton")->gameObject()));
    Wait(1);
    Frame();
    EXPECT_EQ(Fabrication().QueueEntries().size(), 6u);
    EXPECT_FALSE(question);
}

// On a screen held sideways the open build panel moves over for the queue's columns, so every entry
// stays in sight and takes its tap beside the panel.
TEST_F(QueueFixture, ALandscapeBuildPanelLeavesEveryColumnOfTheQueueInSight) {
    ASSERT_GT(platform::Screen::width, platform::Screen::height);
    StartMainView();
    SetCraftingLevel(12);
    AddItem(9001, 600);
    for (int i = 0; i < 7; ++i) Card(9001)->ItemClick();
    SkipHelp();
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/NavBar/BuildButton")));
    SkipHelp();
    ASSERT_TRUE(Shown("Canvas/BuildUI"));
    platform::ui::Canvas::ForceUpdateCanvases();
    for (BuildQueueIcon* entry : Fabrication().QueueEntries()) {
        const auto rect = platform::ui::RectTransform::Of(entry->gameObject())->GetWorldRect();
        EXPECT_EQ(platform::ui::EventSystem::RaycastTop(rect.center()), entry->gameObject());
    }
}

TEST_F(QueueFixture, TheBuildButtonOpensThePanelAndTenBlueprintsMergeIntoAGoldprint) {
    StartMainView();
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/NavBar/BuildButton")));
    Frame();
    EXPECT_TRUE(Shown("Canvas/BuildUI"));
    // The merge button shows itself only with enough blueprints, and a frame has to run before it
    // reacts to a new amount.
    EXPECT_FALSE(Shown("Canvas/BuildUI/Header/MergeButton"));
    Station().SetBlueprints(12);
    Frame();
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/BuildUI/Header/MergeButton")));
    EXPECT_TRUE(Shown("Canvas/BuildUI/MergeConfirm"));
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/BuildUI/MergeConfirm/YesButton")));
    // Merging takes 10 of the 12 blueprints. The 2 left are too few for another merge, so the
    // button is gone again after the next frame.
    EXPECT_EQ(Station().Blueprints(), 2);
    EXPECT_EQ(Station().Goldprints(), 1);
    EXPECT_FALSE(Shown("Canvas/BuildUI/MergeConfirm"));
    Frame();
    EXPECT_FALSE(Shown("Canvas/BuildUI/Header/MergeButton"));
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/BuildUI/Header/CloseButton")));
    EXPECT_FALSE(Shown("Canvas/BuildUI"));
}

TEST_F(QueueFixture, TheOneSlotHintFollowsTheQueueWhileThePanelIsOpen) {
    StartMainView();
    SetCraftingLevel(1);
    AddItem(9001, 60);
    Station().SetMineral(100);
    const std::string hint = "Canvas/BuildUI/Hint";
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/MainOverlay/NavBar/BuildButton")));
    Frame();
    EXPECT_TRUE(Shown(hint)) << "the one slot is free";

    Card(9001)->ItemClick();
    Frame();
    EXPECT_FALSE(Shown(hint)) << "the order took the last slot";

    Wait(61);
    Frame();
    ASSERT_TRUE(QueuedIds().empty());
    EXPECT_TRUE(Shown(hint)) << "the finished entry gave its slot back";

    SetCraftingLevel(2);
    Frame();
    EXPECT_FALSE(Shown(hint)) << "two slots are free";
}

TEST_F(QueueFixture, ADamagedCatalogLoadsWithoutDuplicatesHighLevelsOrNegativeAmounts) {
    std::vector<ItemData> saved;
    // Two entries share one id. The first also has a level above 20, and both have negative
    // amounts, so one load runs into all three repairs.
    for (int i = 0; i < 2; ++i) {
        ItemData odd;
        odd.Id = 5000;
        odd.ItemName = i == 0 ? "FirstOdd" : "SecondOdd";
        odd.RequiredItemId = -1;
        odd.ItemLevel = i == 0 ? 57 : 0;
        odd.MineralAmount = -40;
        odd.Count = -3;
        saved.push_back(odd);
    }
    // The catalog has to be saved before the view starts, because starting the view is what loads
    // it.
    ASSERT_TRUE(S::SaveSystem::SaveCatalog(saved));
    StartMainView();
    Frame();
    int copies = 0;
    for (const ItemData& item : Fabrication().catalog) copies += item.Id == 5000;
    EXPECT_EQ(copies, 1);
    const ItemData* odd = Fabrication().GetCatalogItem(5000);
    ASSERT_NE(odd, nullptr);
    // Of two items with the same id the first one is kept. Its level 57 is cut to 20, its amounts
    // are raised to 0, and each repair leaves a line in the log.
    EXPECT_EQ(odd->ItemName, "FirstOdd");
    EXPECT_EQ(odd->ItemLevel, 20);
    EXPECT_EQ(odd->MineralAmount, 0);
    EXPECT_EQ(odd->Count, 0);
    EXPECT_TRUE(LogMentions("Catalog: a second item with Id 5000"));
    EXPECT_TRUE(LogMentions("Catalog: item 5000 had level 57"));
    EXPECT_TRUE(LogMentions("Catalog: item 5000 had negative amounts"));
    ASSERT_NE(Card(5000), nullptr);
}

}  // namespace
}  // namespace queuetest
