/*
 * Drives the research screen from the save record to what the player sees. A test starts the main
 * view, acts by tapping a path or calling the ResearchUIManager behind Research(), and then
 * compares three layers: the saved topics, their cards, and which objects are active. Time moves
 * only when a test asks for it, through Wait or Clock::Advance, so due times can be compared
 * exactly. Most state changes are followed by a Frame before the screen is read. The restart test
 * saves first, because the next start reads its topics back from the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "persistence/records/StationModuleData.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "research/ResearchFixture.h"
#include "station/ModuleUpgrade.h"
#include "ui/MainUIManager.h"

namespace researchtest {
namespace {

using StationComponents = S::StationComponents::ModuleComponentData;
constexpr const char* kPanel = "Canvas/ResearchUI";

// Builds the full path of an object inside the panel: PanelPath("CloseButton") gives
// "Canvas/ResearchUI/CloseButton". The module upgrade view is a sibling under Canvas, so its path
// is written out in full where it is checked.
std::string PanelPath(const std::string& rest) { return std::string(kPanel) + "/" + rest; }

TEST_F(ResearchFixture, ANewGameListsTheTwelveTechnologiesUnresearchedAndHidesTheModulesTheyOpen) {
    StartMainView();
    ASSERT_EQ(Topics().size(), 12u);
    // The position in the list has to equal Index for the built-in topics. An unlockTime without a
    // value means that the research has not been started.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Topics()[i].Index, i);
        EXPECT_FALSE(Topics()[i].IsUnlocked);
        EXPECT_FALSE(Topics()[i].unlockTime);
    }
    const ResearchItem& drydock = Topic(ResearchTypes::DryDockModule);
    EXPECT_EQ(drydock.Title, " Dry Dock Module");
    EXPECT_EQ(drydock.Category, 1);
    EXPECT_FLOAT_EQ(drydock.unlockTimeInMinutes, 60);
    EXPECT_EQ(drydock.position, (std::vector<float>{-410, -937, 0}));
    EXPECT_EQ(Topic(ResearchTypes::Sentry).Description,
              "A sentry is a specialized stationary drone used for defensive purposes.");

    // Cards by tab: general 0, 4, 5, 6; drone 1, 2, 3; module 7 to 11.
    auto* tabs = Research().techResearch.get();
    // One card is sampled per tab, and its parent object is what decides the tab it appears on.
    EXPECT_EQ(Card(ResearchTypes::ModuleArmor)->gameObject()->parent(), tabs->generalPanel.get());
    EXPECT_EQ(Card(ResearchTypes::SentryLasers)->gameObject()->parent(), tabs->dronePanel.get());
    EXPECT_EQ(Card(ResearchTypes::PowerModule)->gameObject()->parent(), tabs->modulePanel.get());

    ASSERT_TRUE(Click("Canvas/MainOverlay/NavBar/ResearchButton"));
    Frame();
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown("Canvas/MainOverlay"));
    // Of the seven module kinds, 0 and 1 have a selector button from the start. Kinds 2 to 6 are
    // the five that research opens, so Shown must be false for them in a new game.
    for (int kind = 0; kind < 7; ++kind)
        EXPECT_EQ(Shown(PanelPath("StationSelector/Module" + std::to_string(kind))), kind < 2) << kind;
    EXPECT_FALSE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::Shielding));
}

// Covers two ways of having no list: the first query comes before this test has made any save
// data, the second finds a save whose optional list was reset. The query is static, so it can be
// asked without starting the main view.
TEST_F(ResearchFixture, IsTechnologyResearchedAnswersFalseWithoutAList) {
    EXPECT_FALSE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::Shielding));
    SaveSystem::data.emplace();
    SaveSystem::data->researchItems.reset();
    EXPECT_FALSE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::Shielding));
}

TEST_F(ResearchFixture, TheDrydockTakesAnHourAndAGoldprintAndThenGetsItsButton) {
    StartMainView();
    ResearchItemDisplay* card = Card(ResearchTypes::DryDockModule);
    Research().OpenDisplay();
    Research().ShowTechSelector();
    // The drydock topic has category 1, and its tab is opened with the same number.
    Research().ShowResearch(1);
    Frame();
    EXPECT_FALSE(card->unlockButton->interactable) << "no goldprint yet";
    EXPECT_FALSE(card->researchedMark->activeSelf());

    Station().SetGoldprints(1);
    // The card takes up the new goldprint count in a frame, so the button is read only after one
    // has run.
    Frame();
    ASSERT_TRUE(card->unlockButton->interactable);
    card->Unlock();
    EXPECT_EQ(Station().Goldprints(), 0);
    EXPECT_TRUE(Station().dataChanged);
    ASSERT_TRUE(Topic(ResearchTypes::DryDockModule).unlockTime);
    // No frame or wait lies between Unlock and this line, so Now() is still the moment of the
    // press and the due time can be tested for equality.
    EXPECT_EQ(*Topic(ResearchTypes::DryDockModule).unlockTime, platform::Clock::Now().AddMinutes(60));

    // A second press while it runs changes nothing, not even with a goldprint to spare.
    Station().SetGoldprints(1);
    // Copied before the second press, so that the comparison below is with the old due time and
    // not with the record itself.
    const platform::DateTime due = *Topic(ResearchTypes::DryDockModule).unlockTime;
    card->Unlock();
    EXPECT_EQ(Station().Goldprints(), 1);
    EXPECT_EQ(*Topic(ResearchTypes::DryDockModule).unlockTime, due);

    // 20 of the 60 minutes pass, which leaves 40, so the button's text becomes the countdown "40m
    // 0s". The goldprint handed out above is still there, so the button is disabled because the
    // research runs and not for lack of one.
    Wait(20 * 60);
    EXPECT_EQ(card->unlockButtonText->text, "40m 0s");
    EXPECT_FALSE(card->unlockButton->interactable);
    EXPECT_FALSE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::DryDockModule));

    // 1200 s have passed and 2401 s follow, 3601 s in all, one second beyond the hour.
    Wait(40 * 60 + 1);
    EXPECT_TRUE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::DryDockModule));
    // Completion clears the due time as well, so a finished topic cannot be taken for a running
    // one.
    EXPECT_FALSE(Topic(ResearchTypes::DryDockModule).unlockTime);
    Research().OpenDisplay();
    Frame();
    EXPECT_TRUE(Shown(PanelPath("StationSelector/Module6")));
    EXPECT_FALSE(card->unlockPanel->activeSelf());
    EXPECT_TRUE(card->researchedMark->activeSelf()) << "the card reads as done";
}

// Two restarts bracket the due time of a 120-minute research. The first comes up after 119 minutes
// and must find it still running with its due time unchanged; the second comes up after 121 and
// must finish it. Each restart is a save, an engine reset, a clock advance and a new start, in
// that order.
TEST_F(ResearchFixture, ARunningResearchSurvivesARestartAndCompletesInTheFirstFrameOnceDue) {
    StartMainView();
    Station().SetGoldprints(1);
    Frame();
    Card(ResearchTypes::Shielding)->Unlock();
    // Taken by value, since the restart replaces the topic record that it is read from.
    const platform::DateTime due = *Topic(ResearchTypes::Shielding).unlockTime;
    // The save also holds texts and durations of an older version; the built-in ones replace them.
    Topic(ResearchTypes::Shielding).Title = "Old title";
    Topic(ResearchTypes::Shielding).unlockTimeInMinutes = 5;
    // The altered title and duration have to reach the file, otherwise the next start would have
    // nothing to correct. The due time of the running research is player progress and must come
    // back as it was saved.
    ASSERT_TRUE(SaveSystem::SaveStation());
    platform::Engine::Reset();

    platform::Clock::Advance(119 * 60);
    StartMainView();
    EXPECT_EQ(Topic(ResearchTypes::Shielding).unlockTime, due);
    EXPECT_EQ(Topic(ResearchTypes::Shielding).Title, " Shielding");
    // The saved 5 gives way to the built-in 120 minutes. The due time is not worked out again from
    // either number.
    EXPECT_FLOAT_EQ(Topic(ResearchTypes::Shielding).unlockTimeInMinutes, 120);
    EXPECT_FALSE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::Shielding));
    const auto* center = Station().GetModuleData(StationModuleTypes::CommandCenter);
    // FindComponent takes a non-const reference, hence the cast; the lookup only asks whether the
    // component is there. It must be absent while the research still runs.
    EXPECT_FALSE(S::SpaceStation::FindComponent(*const_cast<S::StationModuleData*>(center),
                                                StationAttribyteTypes::Shielding));
    ASSERT_TRUE(SaveSystem::SaveStation());
    platform::Engine::Reset();

    // Closed past the due time: the next start completes it and the shielding component appears.
    platform::Clock::Advance(2 * 60);
    StartMainView();
    Frame();
    EXPECT_TRUE(ResearchUIManager::IsTechnologyResearched(ResearchTypes::Shielding));
    S::StationModuleData* command = Station().GetModuleData(StationModuleTypes::CommandCenter);
    EXPECT_TRUE(S::SpaceStation::FindComponent(*command, StationAttribyteTypes::Shielding));
}

// The save holds only two topics, with indexes and a category outside the built-in set. Loading
// must add the twelve built-in ones and keep these two, which makes 14. Category 2 is a known tab,
// so topic 42 lands on the drone panel. Category 9 has no tab, so topic 43 falls back to the
// general panel and leaves a line in the log.
TEST_F(ResearchFixture, ASavedTopicTheGameDoesNotKnowKeepsItsCard) {
    SaveSystem::data.emplace();
    ResearchItem unknown;
    unknown.Index = 42;
    unknown.Category = 2;
    unknown.Title = "Old topic";
    ResearchItem odd;
    odd.Index = 43;
    odd.Category = 9;
    SaveSystem::data->researchItems = std::vector<ResearchItem>{unknown, odd};
    ASSERT_TRUE(SaveSystem::SaveStation());
    StartMainView();

    EXPECT_EQ(Topics().size(), 14u);
    ASSERT_NE(Card(42), nullptr);
    EXPECT_EQ(Card(42)->gameObject()->parent(), Research().techResearch->dronePanel.get());
    EXPECT_EQ(Card(42)->titleText->text, "Old topic");
    ASSERT_NE(Card(43), nullptr);
    EXPECT_EQ(Card(43)->gameObject()->parent(), Research().techResearch->generalPanel.get());
    EXPECT_TRUE(LogMentions("Research topic 43 has category 9"));
}

TEST_F(ResearchFixture, ShowContentRoutesToTheModuleViewTheDronePageOrTheTabs) {
    StartMainView();
    std::vector<S::Ships::ShipType> asked;
    // Replaces the panel's callback with a recorder, so the test sees which drone kind was asked
    // for without depending on the upgrade page.
    Research().showDroneUpgrades = [&](S::Ships::ShipType kind) { asked.push_back(kind); };
    Research().OpenDisplay();
    Frame();
    auto* upgrade = Research().moduleUpgrade.get();
    ASSERT_NE(upgrade, nullptr);

    struct Case {
        int view;
        const char* shown;  // under the panel's content, or the module view
        int collection, button;
    };
    // Negative views lead to the technologies, 0 to 6 to that module kind, and from 7 on to the
    // drones, where the button is the view minus 7. View 9 gives button 2, the combat drone. View
    // 12 would give 5, past the four kinds, and falls back to button 0, the worker.
    const Case cases[] = {
        {-1, "tech", 2, 0}, {-5, "tech", 2, 0},    {0, "module", 0, 0}, {6, "module", 0, 6},
        {7, "drone", 1, 0}, {8, "drone", 1, 1},    {9, "drone", 1, 2},  {10, "drone", 1, 3},
        {12, "drone", 1, 0},
    };
    for (const Case& c : cases) {
        asked.clear();
        Research().ShowContent(c.view);
        const std::string what = c.shown;
        // Exactly one of the three contents may be active, so all three are checked for each view,
        // whichever is expected.
        EXPECT_EQ(Research().techContent->activeSelf(), what == "tech") << c.view;
        EXPECT_EQ(upgrade->gameObject()->activeSelf(), what == "module") << c.view;
        EXPECT_EQ(Research().droneContent->activeSelf(), what == "drone") << c.view;
        if (what == "module") {
            EXPECT_EQ(static_cast<int>(upgrade->moduleType), c.view);
        }
        if (what == "drone") {
            // Only the drone rows index this array. The module row with button 6 would run past
            // its four entries, which is why the lookup stays inside this branch.
            const S::Ships::ShipType kinds[] = {S::Ships::ShipType::WorkerDrone, S::Ships::ShipType::MiningDrone,
                                                S::Ships::ShipType::CombatDrone, S::Ships::ShipType::Sentry};
            // Comparing the whole list also catches a second call for the same view, because asked
            // was emptied before ShowContent.
            EXPECT_EQ(asked, std::vector{kinds[c.button]}) << c.view;
        }
        const auto& buttons = c.collection == 0   ? Research().stationButtons
                              : c.collection == 1 ? Research().droneButtons
                                                  : Research().techButtons;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto color = buttons[i]->gameObject()->GetComponent<platform::ui::Image>()->color;
            const bool chosen = static_cast<int>(i) == c.button;
            // The highlight shows in the blue channel: 0.5 for the chosen button and 1 for the
            // others. Checking every button of the row proves that the previous choice lost its
            // highlight.
            EXPECT_FLOAT_EQ(color.b, chosen ? 0.5f : 1.0f) << c.view << " button " << i;
            EXPECT_FLOAT_EQ(color.a, 0.47f);
        }
    }
    // Collections 0 to 2 are the station, drone and technology buttons. 3 names none of them and
    // must end in a log line.
    Research().ToggleButton(3, 0);
    EXPECT_TRUE(LogMentions("no selector found"));
}

TEST_F(ResearchFixture, TheSelectorsSwitchAndClosingReturnsToTheOverlay) {
    StartMainView();
    ASSERT_TRUE(Click("Canvas/MainOverlay/NavBar/ResearchButton"));
    Frame();
    EXPECT_TRUE(Shown(PanelPath("StationSelector")));
    // The module view lies outside the research panel, so hiding or showing the panel does not
    // carry it along; it has to be switched separately, here and on closing.
    EXPECT_TRUE(Shown("Canvas/ModuleUpgradePanel"));
    ASSERT_TRUE(Click(PanelPath("Selectors/TechnologiesButton")));
    EXPECT_TRUE(Shown(PanelPath("TechSelector")));
    EXPECT_FALSE(Shown(PanelPath("StationSelector")));
    EXPECT_FALSE(Shown("Canvas/ModuleUpgradePanel"));
    EXPECT_TRUE(Shown(PanelPath("Content/Technologies/Scroll/Content/GeneralPanel")));
    ASSERT_TRUE(Click(PanelPath("TechSelector/ModuleTab")));
    EXPECT_TRUE(Shown(PanelPath("Content/Technologies/Scroll/Content/ModulePanel")));
    EXPECT_FALSE(Shown(PanelPath("Content/Technologies/Scroll/Content/GeneralPanel")));
    ASSERT_TRUE(Click(PanelPath("Selectors/DronesButton")));
    EXPECT_TRUE(Shown(PanelPath("Content/DroneContent")));
    // The chosen selector is drawn white: its label must not be.
    for (const char* selector : {"ModulesButton", "DronesButton", "TechnologiesButton"}) {
        platform::GameObject* button = platform::GameObject::Find(PanelPath(std::string("Selectors/") + selector));
        const auto background = button->GetComponent<platform::ui::Image>()->color;
        const auto label = button->transform.Find("Text")->gameObject()->GetComponent<platform::ui::Text>()->color;
        // Adds up the red and green differences between background and label. White (1, 1) against
        // a label of (0.5, 0.5) gives 1.0 and passes, white on white gives 0 and fails. The last
        // tap chose the drones, so both a chosen and unchosen selectors are covered.
        EXPECT_GT(std::abs(background.r - label.r) + std::abs(background.g - label.g), 0.8f) << selector;
    }

    ASSERT_TRUE(Click(PanelPath("CloseButton")));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("Canvas/MainOverlay"));

    // The back key closes the panel with the module view it shows, which lies outside it.
    ASSERT_TRUE(Click("Canvas/MainOverlay/NavBar/ResearchButton"));
    // The close button above was pressed with the drones on show, when the module view was already
    // hidden. Opening again brings the module view back, so the back key really has it to close.
    ASSERT_TRUE(Shown("Canvas/ModuleUpgradePanel"));
    ASSERT_TRUE(S::UIs::MainUIManager::instance->CloseTopmostPanel());
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown("Canvas/ModuleUpgradePanel"));
    EXPECT_TRUE(Shown("Canvas/MainOverlay"));
}

// The drone selector reaches the real upgrade page of each kind by taps; the sentry's button waits for
// its research.
TEST_F(ResearchFixture, TheDroneSelectorShowsTheUpgradePageOfTheChosenKind) {
    StartMainView();
    ASSERT_TRUE(Click("Canvas/MainOverlay/NavBar/ResearchButton"));
    ASSERT_TRUE(Click(PanelPath("Selectors/DronesButton")));
    Frame();
    const std::string page = PanelPath("Content/DroneContent/ShipUpgrade/");
    // Looks the title up at each call, so it reads the text of the page as it stands after the
    // latest tap.
    auto title = [&] {
        return platform::GameObject::Find(page + "ShipButton/ShipTitle")->GetComponent<platform::ui::Text>()->text;
    };
    EXPECT_EQ(title(), "Worker Drone");
    EXPECT_FALSE(Shown(PanelPath("DroneSelector/SentryButton")));
    ASSERT_TRUE(Click(PanelPath("DroneSelector/CombatButton")));
    Frame();
    EXPECT_EQ(title(), "Combat Drone");
    EXPECT_TRUE(Shown(page + "Diagram/ComponentContainer/ShipComponent"));

    // A due time of now makes the research finish within the next second of waiting, without a
    // goldprint or the full duration.
    Topic(ResearchTypes::Sentry).unlockTime = platform::Clock::Now();
    Wait(1);
    EXPECT_TRUE(Shown(PanelPath("DroneSelector/SentryButton")));
    ASSERT_TRUE(Click(PanelPath("DroneSelector/SentryButton")));
    Frame();
    EXPECT_EQ(title(), "Sentry");
}

// Every card, the longest description included, keeps its texts clear of the unlock panel below them.
TEST_F(ResearchFixture, EveryCardsTextsFitAboveItsUnlockButton) {
    StartMainView();
    Research().OpenDisplay();
    Research().ShowTechSelector();
    // Makes sure there are cards to check, since the loop below would pass without a single
    // comparison on an empty list.
    ASSERT_EQ(Research().techResearch->cards().size(), 12u);
    // Cards on the hidden tabs are skipped as inactive, so each tab is opened in turn and given a
    // frame before its cards are measured.
    for (int tab = 0; tab < 3; ++tab) {
        Research().ShowResearch(tab);
        Frame();
        for (const auto& card : Research().techResearch->cards()) {
            if (!card->gameObject()->activeInHierarchy()) continue;
            SCOPED_TRACE(card->titleText->text);
            EXPECT_TRUE(card->titleText->Fits());
            EXPECT_TRUE(card->descriptionText->Fits());
            const auto text = platform::ui::RectTransform::Of(card->descriptionText->gameObject())->GetWorldRect();
            const auto unlock = platform::ui::RectTransform::Of(card->unlockPanel.get())->GetWorldRect();
            // World y grows upwards: the lower edge of the description must not fall below the
            // upper edge of the unlock panel. Touching edges are allowed.
            EXPECT_GE(text.yMin(), unlock.yMax());
        }
    }
}

// The station selector shares its shown buttons out over rows where one row would make them too narrow
// for their names, and the panel's content starts under whichever selector is shown.
TEST_F(ResearchFixture, TheStationSelectorWrapsOnAnUprightPhoneAndTheContentStartsUnderTheShownSelector) {
    StartMainView();
    struct Case {
        int width, height;
        int opened;  // module kinds researched, of the five research opens
        std::vector<int> perRow;
    };
    // The shown buttons are the two basic kinds plus the opened ones. On the upright screen 2 + 5
    // = 7 split into 4 and 3, 2 + 3 = 5 into 3 and 2, and two alone stay in one row. The wide
    // screen holds all seven in one.
    const Case cases[] = {
        {1080, 1920, 5, {4, 3}},
        {1080, 1920, 3, {3, 2}},
        {1080, 1920, 0, {2}},
        {1920, 1080, 5, {7}},
    };
    auto top = [](platform::GameObject* o) { return platform::ui::RectTransform::Of(o)->GetWorldRect().yMax(); };
    auto bottom = [](platform::GameObject* o) { return platform::ui::RectTransform::Of(o)->GetWorldRect().yMin(); };
    auto settle = [] {
        // The first frame after a change of screen lays the rows out for the width it had.
        for (int i = 0; i < 2; ++i) {
            Frame();
            platform::ui::Canvas::ForceUpdateCanvases();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.opened));
        platform::Screen::width = c.width;
        platform::Screen::height = c.height;
        // Writes all five flags, false ones too, so that a case does not inherit modules opened by
        // the one before. It relies on the five module topics following each other in the enum
        // from IndustrialModule.
        for (int i = 0; i < 5; ++i)
            Topic(static_cast<ResearchTypes>(static_cast<int>(ResearchTypes::IndustrialModule) + i)).IsUnlocked =
                i < c.opened;
        // Also returns from the drone selector, where the previous pass ended, to the station
        // selector measured next.
        Research().OpenDisplay();
        settle();

        // Buttons with the same rounded top edge count as one row, so small float differences do
        // not split it. The descending order puts the upper row first, as perRow lists it.
        std::map<float, int, std::greater<>> rows;  // buttons by their top edge, the top row first
        float lowest = top(Research().stationSelector.get());
        for (const auto& button : Research().stationButtons) {
            if (!button->gameObject()->activeInHierarchy()) continue;
            ++rows[std::round(top(button->gameObject()))];
            lowest = std::min(lowest, bottom(button->gameObject()));
        }
        std::vector<int> perRow;
        for (const auto& [y, count] : rows) perRow.push_back(count);
        EXPECT_EQ(perRow, c.perRow);
        // The gap is 16 canvas units, turned into world units by the selector's scale: at a scale
        // of 0.5 it would be 8. The checks below allow a deviation of 1 for rounding.
        const float gap = 16 * platform::ui::RectTransform::Of(Research().stationSelector.get())->worldScale().y;
        EXPECT_NEAR(lowest - top(Research().moduleUpgrade->gameObject()), gap, 1);

        // The drone kinds take one row: what the panel shows moves up under it.
        Research().ShowDroneSelector();
        settle();
        EXPECT_NEAR(bottom(Research().droneSelector.get()) - top(Research().droneContent.get()), gap, 1);
    }
}

}  // namespace
}  // namespace researchtest
