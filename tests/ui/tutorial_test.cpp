/*
 * Checks that tutorial overlays page forward, disappear once finished or skipped, and stay away or
 * come back according to flags kept in the save. The overlay tests build small object trees by
 * hand, run frames so the components start, and then compare active panels with the flags in
 * SaveSystem::data, which they all share. Going through the file on disk stands in for restarting
 * the game. Two further tests step a dialogue through its lines and click through the real main
 * view to measure where a card lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/SaveFixture.h"
#include "ui/Tutorial.h"
#include "ui/TutorialManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using S::UIs::SpeakerMoods;
using S::UIs::Tutorial;
using S::UIs::TutorialManager;
using S::UIs::TutorialTypes;

// StillToShow counts over this list, so a new save gives 10, and a type absent from it can never
// change the count.
constexpr std::array<TutorialTypes, 10> kAllTypes = {
    TutorialTypes::Main,         TutorialTypes::Drones,           TutorialTypes::Crafting,
    TutorialTypes::Map,          TutorialTypes::Construction,     TutorialTypes::TradeStart,
    TutorialTypes::TradePanel,   TutorialTypes::ExpeditionButton, TutorialTypes::ExpeditionPanel,
    TutorialTypes::SentryPanel,
};

class Tutorials : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        SaveSystem::LoadStation();  // no file: a new save, every overlay still to show
    }

    // An overlay of `panels` pages, started by a frame as it would be when its panel first opens. One
    // that is not to be shown is gone by the end of that frame.
    Ref<Tutorial> Overlay(TutorialTypes type, int panels) {
        GameObject* root = GameObject::Create("Overlay");
        auto* tutorial = root->AddComponent<Tutorial>();
        tutorial->tutorialType = type;
        // The type and the panels are filled in before the frame runs, because the overlay decides
        // during that frame whether to show and which panel to switch on.
        for (int i = 0; i < panels; ++i)
            tutorial->panels.emplace_back(GameObject::Create("Panel" + std::to_string(i), root));
        // The frame may destroy the overlay, so callers get a Ref, which then tests false, instead
        // of a raw pointer that would dangle.
        const Ref<Tutorial> ref = tutorial;
        platform::Engine::RunFrame(1.0f / 60);
        return ref;
    }

    static std::vector<bool> Shown(const Tutorial& t) {
        std::vector<bool> shown;
        // A panel that is empty or already destroyed reads as not shown. activeSelf looks at the
        // panel's own switch and ignores its parents.
        for (const auto& p : t.panels) shown.push_back(p && p->activeSelf());
        return shown;
    }

    static int StillToShow() {
        int n = 0;
        for (TutorialTypes type : kAllTypes) n += Tutorial::IsPending(type) ? 1 : 0;
        return n;
    }

    // Saves, drops the record in memory and loads it again, so later checks can only see what
    // reached the file. Saving has to come before the reset, or the changes would be lost. The
    // assertions need a void function, and a failing one leaves only this helper, not the test
    // that called it.
    static void Restart() {
        ASSERT_TRUE(SaveSystem::SaveStation());
        SaveSystem::data.reset();
        ASSERT_NE(SaveSystem::LoadStation(), nullptr);
    }
};

TEST_F(Tutorials, AThreePanelOverlayNeedsThreePressesAndTheThirdClearsItsFlagAndRemovesIt) {
    Tutorial* tutorial = Overlay(TutorialTypes::Crafting, 3).get();
    ASSERT_NE(tutorial, nullptr);
    // Taken while the overlay still exists, since the component pointer must not be used after the
    // frame that removes it.
    const Ref<GameObject> overlay = tutorial->gameObject();
    EXPECT_EQ(Shown(*tutorial), (std::vector<bool>{true, false, false}));

    tutorial->NextPanel();
    EXPECT_EQ(Shown(*tutorial), (std::vector<bool>{false, true, false}));
    tutorial->NextPanel();
    EXPECT_EQ(Shown(*tutorial), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(SaveSystem::data->craftingTutorial) << "two presses are not enough";

    tutorial->NextPanel();
    EXPECT_FALSE(SaveSystem::data->craftingTutorial);
    platform::Engine::RunFrame(1.0f / 60);
    EXPECT_FALSE(overlay) << "the overlay is gone once seen";
    EXPECT_EQ(StillToShow(), 9) << "only its own flag is cleared";
}

TEST_F(Tutorials, EveryOverlayShowsOnceOnANewSaveAndASkipKeepsItAwayAcrossASaveAndARestart) {
    for (TutorialTypes type : kAllTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        // Cleared flags carry over between passes, so this is 10 for the first type, 9 for the
        // second and 1 for the last, which leaves 0 after the loop.
        const int before = StillToShow();
        Tutorial* first = Overlay(type, 2).get();
        ASSERT_NE(first, nullptr) << "a new save shows it";
        ASSERT_EQ(Shown(*first), (std::vector<bool>{true, false})) << "a new save shows it";

        first->Skip();
        EXPECT_FALSE(Tutorial::IsPending(type)) << "skipping on the first panel clears the flag at once";
        EXPECT_EQ(StillToShow(), before - 1) << "and no other overlay's";
        Restart();
        EXPECT_FALSE(Tutorial::IsPending(type));

        EXPECT_FALSE(Overlay(type, 2)) << "never shown again";
    }
    EXPECT_EQ(StillToShow(), 0);
}

TEST_F(Tutorials, AnOverlayLeftBeforeItsLastPanelStartsAgainFromTheFirstAfterARestart) {
    // One press moves to the second of three panels, which must leave the flag set.
    Overlay(TutorialTypes::ExpeditionPanel, 3)->NextPanel();
    Restart();
    EXPECT_TRUE(SaveSystem::data->expeditionTutorial);
    const Ref<Tutorial> again = Overlay(TutorialTypes::ExpeditionPanel, 3);
    ASSERT_TRUE(again);
    EXPECT_EQ(Shown(*again), (std::vector<bool>{true, false, false}));
}

TEST_F(Tutorials, FlagBytesOutOfRangeReadAsStillToShowAndAnUnknownTypeIsDroppedUntouched) {
    // Alternate the ten flags in their saved order, so their bytes stand out in the file as a pattern no
    // other field makes.
    S::Saves::SaveData& d = *SaveSystem::data;
    d.droneTutorial = d.tradeStartTutorial = d.constructionTutorial = d.craftingTutorial = d.expeditionTutorial = true;
    // Both flags whose bytes are altered below start as false, so reading true afterwards can only
    // come from the altered byte.
    d.mainTutorial = d.tradePanelTutorial = d.mapTutorial = d.expeditionButtonTutorial = d.sentryTutorial = false;
    ASSERT_TRUE(SaveSystem::SaveStation());
    std::vector<uint8_t> bytes = ReadBytes(PathOf(SaveSystem::pathFileName));
    const std::vector<uint8_t> pattern = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(at, bytes.end());
    // The second search starts one byte further on, so it also catches an overlapping match: a
    // further 1, 0 right after the pattern would match again at offset 2. Only a single match
    // makes it certain that the bytes changed below are the flags.
    ASSERT_EQ(std::search(at + 1, bytes.end(), pattern.begin(), pattern.end()), bytes.end()) << "found once only";
    at[1] = 0x07;  // mainTutorial, saved as neither false nor true
    at[3] = 0xFF;  // tradePanelTutorial
    WriteBytes(PathOf(SaveSystem::pathFileName), bytes);
    SaveSystem::data.reset();
    ASSERT_NE(SaveSystem::LoadStation(), nullptr);
    EXPECT_TRUE(SaveSystem::data->mainTutorial);
    EXPECT_TRUE(SaveSystem::data->tradePanelTutorial);
    EXPECT_TRUE(SaveSystem::data->droneTutorial);
    // An untouched 0 still reads as false, so only the out-of-range bytes turned true.
    EXPECT_FALSE(SaveSystem::data->mapTutorial);
    const Ref<Tutorial> main = Overlay(TutorialTypes::Main, 1);
    ASSERT_TRUE(main);
    EXPECT_EQ(Shown(*main), std::vector<bool>{true});

    const int before = StillToShow();
    EXPECT_FALSE(Overlay(static_cast<TutorialTypes>(42), 2));
    EXPECT_EQ(StillToShow(), before);
}

TEST_F(Tutorials, CarlOpensHappyThenSoundsSurprisedAndThePanelClosesAfterHisLastLine) {
    GameObject* panel = GameObject::Create("Dialogue");
    auto* talk = panel->AddComponent<TutorialManager>();
    // The panel being closed is the very object that carries the component, so InitTutorial has to
    // work on an inactive object and switch it on itself.
    talk->tutorialPanel = panel;
    talk->tutorialText = GameObject::Create("Text", panel)->AddComponent<platform::ui::Text>();
    talk->characterImage = GameObject::Create("Portrait", panel)->AddComponent<platform::ui::Image>();
    talk->tutorialTexts = {"One", "Two", "Three"};
    panel->SetActive(false);

    talk->InitTutorial();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(talk->tutorialText->text, "One");
    EXPECT_EQ(talk->characterImage->sprite.name, "Icons/CarlHappy");
    // Two presses go from "One" through "Two" to "Three" with the panel still open; the third
    // press runs past the end, closes it and leaves GetText empty.
    talk->Next();
    talk->Next();
    EXPECT_EQ(talk->GetText(), "Three");
    EXPECT_EQ(talk->tutorialText->text, "Three");
    EXPECT_EQ(talk->characterImage->sprite.name, "Icons/CarlSurprised");
    EXPECT_TRUE(panel->activeSelf());
    talk->Next();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(talk->GetText(), "");

    // The portrait can be changed even while the panel is closed.
    talk->SetCharacterImage(S::UIs::Character::Carl, SpeakerMoods::Stern);
    EXPECT_EQ(talk->characterImage->sprite.name, "Icons/CarlStern");
    talk->InitTutorial();  // from the top again
    EXPECT_EQ(talk->tutorialText->text, "One");
}

// The introduction's card about the bar stands above the bar it points to, on a phone held upright
// where the bar has two rows, instead of over the top of its buttons.
TEST_F(Tutorials, TheIntroductionsCardAboutTheBarLeavesTheBarInSight) {
    const int width = platform::Screen::width, height = platform::Screen::height;
    // Set before the scene loads, so that its first layout already uses the upright size.
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(0.1f);
    const std::string intro = "Canvas/MainOverlay/MainTutorial/";
    // The dialogue's button is pressed three times, then Panel2's, which brings up Panel3. The
    // frame after each click lets the next button become ready.
    for (const char* next : {"Dialogue", "Dialogue", "Dialogue", "Panel2"}) {
        ASSERT_TRUE(platform::ui::EventSystem::Click(GameObject::Find(intro + next + "/NextButton"))) << next;
        platform::Engine::RunFrame(0.1f);
    }
    platform::Engine::RunFrame(1.0f / 60);
    // Brings the layout up to date before any rectangle is measured.
    platform::ui::Canvas::ForceUpdateCanvases();
    GameObject* card = GameObject::Find(intro + "Panel3");
    ASSERT_TRUE(card && card->activeInHierarchy());
    const float cardBottom = platform::ui::RectTransform::Of(card)->GetWorldRect().yMin();
    for (const auto& button : GameObject::Find("Canvas/MainOverlay/NavBar")->children()) {
        if (!button->activeInHierarchy()) continue;
        // Heights grow upwards, so the card's lower edge must be at or above each visible button's
        // upper edge: with a button top at 400, a card bottom of 400 passes and 399 fails.
        EXPECT_GE(cardBottom, platform::ui::RectTransform::Of(button.get())->GetWorldRect().yMax()) << button->name;
    }
    platform::Screen::width = width;
    platform::Screen::height = height;
}

}  // namespace
