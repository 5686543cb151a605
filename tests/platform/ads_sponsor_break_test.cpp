/*
 * Plays sponsored breaks through Advertisement and checks both what the listeners hear and what
 * stands in the scene meanwhile. The fixture registers two recorders and then initializes, so each
 * journal already holds the ready notice when a test body begins. Show puts up a card that counts
 * down as frames run, and the break ends in one of three ways: its time runs out, the card is
 * closed, or its object is destroyed. How it ended goes to the listener handed to Show and not to
 * the other one.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/Advertisement.h"
#include "platform/ads/SponsorBreak.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using platform::ads::Advertisement;
using platform::ads::ShowResult;
using platform::ads::SponsorBreak;

// Writes down every notice it hears, in order.
struct Recorder : platform::ads::AdListener {
    std::vector<std::string> heard;
    void OnAdReady(const std::string& p) override { heard.push_back("ready " + p); }
    void OnAdError(const std::string&) override { heard.push_back("error"); }
    void OnAdStarted(const std::string& p) override { heard.push_back("started " + p); }
    // The result is written as its number, which the tests read as 2 for watched to the end, 1 for
    // closed early and 0 for a card that was destroyed.
    void OnAdFinished(const std::string& p, ShowResult r) override {
        heard.push_back("finished " + p + " " + std::to_string(static_cast<int>(r)));
    }
};

class SponsorBreakTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Advertisement::Reset();
        // Both must be listening before Initialize, because the tests expect the ready notice
        // without having run a frame.
        Advertisement::AddListener(&pressed);
        Advertisement::AddListener(&other);
        Advertisement::Initialize("game", true);
    }
    void TearDown() override {
        Advertisement::Reset();
        EngineFixture::TearDown();
    }

    static SponsorBreak& Break() { return dynamic_cast<SponsorBreak&>(Advertisement::provider()); }
    static void Seconds(float s) {
        for (float t = 0; t < s; t += 0.1f) platform::Engine::RunFrame(0.1f);
    }

    Recorder pressed, other;
};

TEST_F(SponsorBreakTest, ABreakWatchedToTheEndFinishesAndOnlyTheOneWhoAskedHearsHowItWent) {
    EXPECT_EQ(pressed.heard, std::vector<std::string>{"ready rewardedVideo"});
    EXPECT_EQ(other.heard, std::vector<std::string>{"ready rewardedVideo"});
    EXPECT_FALSE(Advertisement::IsReady("banner"));
    Advertisement::Show("rewardedVideo", &pressed);
    ASSERT_NE(Break().card(), nullptr);
    EXPECT_FALSE(Advertisement::IsReady("rewardedVideo")) << "one break at a time";
    platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Break().card()->countdownText->text, "15");
    // With the frame above this makes about 14.6 seconds. The countdown rounds up: 14.9 left shows
    // 15, and 0.4 left still shows 1.
    Seconds(14.5f);
    ASSERT_NE(Break().card(), nullptr) << "not before fifteen seconds";
    EXPECT_EQ(Break().card()->countdownText->text, "1");
    Seconds(1);
    EXPECT_EQ(Break().card(), nullptr);
    EXPECT_EQ(pressed.heard,
              (std::vector<std::string>{"ready rewardedVideo", "started rewardedVideo", "finished rewardedVideo 2"}));
    EXPECT_EQ(other.heard, std::vector<std::string>{"ready rewardedVideo"});
    // The break lets go of its card at once, but the object is destroyed at the end of a frame, so
    // the lookup by name has to wait for one.
    platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(platform::GameObject::Find("SponsorBreak"), nullptr);
    EXPECT_TRUE(Advertisement::IsReady("rewardedVideo"));
}

TEST_F(SponsorBreakTest, TheCardShowsTheWordsItWasHandedAndEnglishBefore) {
    auto shown = [](const char* name) {
        return platform::GameObject::Find(std::string("SponsorBreak/Backdrop/") + name)->GetComponent<platform::ui::Text>()->text;
    };
    Advertisement::Show("rewardedVideo", &pressed);
    EXPECT_EQ(shown("Card/Title"), "Sponsored break");
    Break().card()->Close();
    // Without this frame the closed card would still be in the scene, and the lookups by name
    // could find its English words instead of the new ones.
    platform::Engine::RunFrame(0.1f);
    SponsorBreak::SetTexts({"Pause", "Merci", "Jusqu'au bout", "Essai", "Fermer"});
    Advertisement::Show("rewardedVideo", &pressed);
    EXPECT_EQ(shown("Card/Title"), "Pause");
    EXPECT_EQ(shown("Card/Message"), "Merci");
    EXPECT_EQ(shown("Card/Hint"), "Jusqu'au bout");
    EXPECT_EQ(shown("Card/TestMode"), "Essai");
    EXPECT_EQ(shown("CloseButton/Text"), "Fermer");
    Advertisement::Reset();
    EXPECT_EQ(SponsorBreak::texts().title, "Sponsored break") << "a new run starts in English";
}

TEST_F(SponsorBreakTest, ClosingEarlySkipsAndACardLostWithItsSceneFails) {
    Advertisement::Show("rewardedVideo", &pressed);
    Seconds(3);
    platform::GameObject* card = platform::GameObject::Find("SponsorBreak");
    ASSERT_NE(card, nullptr);
    card->GetComponentInChildren<platform::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(pressed.heard.back(), "finished rewardedVideo 1");

    platform::Engine::RunFrame(0.1f);
    Advertisement::Show("rewardedVideo", &pressed);
    // Close is not called here. Destruction is deferred, so the failure is looked for after the
    // next frame.
    platform::Destroy(platform::GameObject::Find("SponsorBreak"));
    platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(pressed.heard.back(), "finished rewardedVideo 0");

    // A listener that left hears nothing, and a show for it still runs safely.
    Advertisement::RemoveListener(&other);
    Advertisement::Show("rewardedVideo", &other);
    // Sixteen seconds outlast the fifteen of the break, so its end is covered too.
    Seconds(16);
    EXPECT_EQ(other.heard, std::vector<std::string>{"ready rewardedVideo"});
}

}  // namespace
