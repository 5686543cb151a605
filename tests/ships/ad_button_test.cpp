/*
 * Tests the rewarded video button on the module upgrade panel and on the drone upgrade page.
 * NewStation prepares the save, Start writes it and builds both views on it, and Watch presses a
 * button and runs frames until the sponsor break is over. A finished video moves the due time of
 * the running upgrade and sets nextVideoTime in the save, which starts the rest. Frames do not
 * move the simulated clock; AdvanceClock does, which is why due times can be tested for equality.
 */
#include <gtest/gtest.h>

#include "drones_fixture.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/SponsorBreak.h"
#include "platform/clock/Clock.h"
#include "platform/io/Debug.h"
#include "platform/ui/Button.h"
#include "scenes/UiKit.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/BuildAdButton.h"
#include "ships/ShipUpgrade.h"
#include "station/ModuleUpgrade.h"
#include "ui/LocalizationSystem.h"

namespace dronestest {
namespace {

using platform::ads::Advertisement;
using S::UIs::BuildAdButton;

// The module upgrade panel and the drone upgrade page of the scene's builders, each with its video
// button, over the station's real records; our own sponsor break plays the videos.
class AdButtonTest : public DronesFixture {
protected:
    // The advertisement state is shared by the whole process, so it is reset on both sides of each
    // test and no video or listener carries over.
    void SetUp() override {
        DronesFixture::SetUp();
        Advertisement::Reset();
    }
    void TearDown() override {
        Advertisement::Reset();
        DronesFixture::TearDown();
    }

    // Needs the save from NewStation, because StartScene writes it to the file and loads the
    // station from there. The asteroid belt is left out, as nothing here mines. The panel is
    // switched on before a module is loaded into it, and the closing frame lets both views take up
    // their records.
    void Start() {
        StartScene(false);
        scenes::MainViewContext ctx;
        ctx.canvas = scenes::kit::MakeCanvas("Canvas");
        scenes::BuildModuleUpgradePanel(ctx);
        modules = ctx.canvas->GetComponentInChildren<S::UIs::ModuleUpgrade>(true);
        modules->gameObject()->SetActive(true);
        modules->LoadModule(StationModuleTypes::DroneControl);
        drones = scenes::MakeShipUpgradePage(ctx.canvas);
        drones->LoadShip(ShipType::MiningDrone);
        Frame();
    }

    static BuildAdButton& AdOf(const platform::Ref<platform::ui::Button>& button) {
        return *button->gameObject()->GetComponent<BuildAdButton>();
    }
    // 16 seconds at 30 frames a second are about 480 frames, enough for the break to play to its
    // end. The clock stands still meanwhile.
    static void Watch(BuildAdButton& ad, float seconds = 16) {
        ad.ShowRewardedVideo();
        for (float t = 0; t < seconds; t += kFrame) Frame();
    }
    static platform::DateTime In(double seconds) { return platform::Clock::Now().AddSeconds(seconds); }

    S::UIs::ModuleUpgrade* modules = nullptr;
    S::Ships::ShipUpgrade* drones = nullptr;
};

TEST_F(AdButtonTest, AFinishedVideoTakesHalfAnHourOffTheUpgradeAndThenRestsForFiveMinutes) {
    NewStation();
    Start();
    StationModuleData& record = ModuleRecord(StationModuleTypes::DroneControl);
    record.upgradeCompleteTime = In(2 * 3600);
    Frames(2);
    BuildAdButton& ad = AdOf(modules->adButton);
    ASSERT_TRUE(modules->adButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(modules->adButton->interactable);

    // Closed early: nothing granted, still available.
    ad.ShowRewardedVideo();
    // 30 frames are one second, so the break is on screen but far from finished when its button is
    // pressed.
    Frames(30);
    ASSERT_NE(platform::GameObject::Find("SponsorBreak"), nullptr);
    platform::GameObject::Find("SponsorBreak")->GetComponentInChildren<platform::ui::Button>()->onClick.Invoke();
    Frame();
    EXPECT_EQ(*record.upgradeCompleteTime, In(2 * 3600));
    EXPECT_TRUE(modules->adButton->interactable);

    const platform::DateTime due = *ModuleRecord(StationModuleTypes::DroneControl).upgradeCompleteTime;
    Watch(ad);
    // Half an hour is 1800 s: of the two hours, 7200 s, there remain 5400 s.
    EXPECT_EQ(*ModuleRecord(StationModuleTypes::DroneControl).upgradeCompleteTime, due.AddSeconds(-1800));
    EXPECT_EQ(SaveSystem::data->nextVideoTime, In(BuildAdButton::kRestSeconds));
    Frame();
    EXPECT_FALSE(modules->adButton->interactable);
    // One second past the rest. The upgrade still has well over an hour to run, so the button has
    // something to shorten when it becomes available again.
    AdvanceClock(BuildAdButton::kRestSeconds + 1);
    Frame();
    EXPECT_TRUE(modules->adButton->interactable);

    // A 20-minute upgrade is over at once, through the panel's own completion.
    ModuleRecord(StationModuleTypes::DroneControl).upgradeCompleteTime = In(20 * 60);
    // 20 minutes are 1200 s, less than the 1800 s a video takes off, so the upgrade falls due at
    // once. The level is read just before, as the check is for exactly one step.
    const int level = ModuleRecord(StationModuleTypes::DroneControl).moduleLevel;
    Watch(ad);
    Frame();
    EXPECT_EQ(ModuleRecord(StationModuleTypes::DroneControl).moduleLevel, level + 1);
    EXPECT_FALSE(ModuleRecord(StationModuleTypes::DroneControl).upgradeCompleteTime);
}

TEST_F(AdButtonTest, TheDroneKindsMinuteIsCutToNothingAndAVideoWithNoUpgradeRunningGrantsNothing) {
    NewStation();
    Start();
    drones->Upgrade();
    Frames(2);
    ASSERT_TRUE(drones->adButton->gameObject()->activeInHierarchy());
    Watch(AdOf(drones->adButton));
    Frame();
    EXPECT_EQ(ShipManager::GetShipData(ShipType::MiningDrone)->level, 2);

    // No upgrade is running in the module panel: no reward, and no rest either.
    AdvanceClock(BuildAdButton::kRestSeconds + 1);
    // The rest from the drone video has run out by now, so it cannot be what holds the reward
    // back. An unchanged nextVideoTime shows that no new rest began.
    const platform::DateTime rest = SaveSystem::data->nextVideoTime;
    Watch(AdOf(modules->adButton));
    EXPECT_EQ(SaveSystem::data->nextVideoTime, rest);
}

TEST_F(AdButtonTest, TheRestSurvivesARestartAndAClockSetBackRestsFiveMinutesAtMost) {
    NewStation();
    // Both times are set before Start, so they reach the views only by way of the file. The module
    // record comes from the save, since the station object does not exist yet.
    SaveSystem::data->nextVideoTime = In(120);
    ModuleRecordInSave(StationModuleTypes::DroneControl).upgradeCompleteTime = In(3600);
    // The scene starts from the file, as after a restart.
    Start();
    Frames(2);
    EXPECT_FALSE(modules->adButton->interactable);
    AdvanceClock(121);
    Frame();
    EXPECT_TRUE(modules->adButton->interactable);

    // A rest ending three years ahead is what a clock set back would leave. The next frame must
    // cut it to the normal rest counted from now and note that in the log.
    SaveSystem::data->nextVideoTime = In(3 * 365 * 86400.0);
    Frame();
    EXPECT_EQ(SaveSystem::data->nextVideoTime, In(BuildAdButton::kRestSeconds));
    EXPECT_FALSE(modules->adButton->interactable);
    bool noted = false;
    for (const std::string& line : platform::Debug::RecentLines()) noted |= line.find("due in five minutes") != std::string::npos;
    EXPECT_TRUE(noted);
    AdvanceClock(BuildAdButton::kRestSeconds + 1);
    Frame();
    EXPECT_TRUE(modules->adButton->interactable);
}

// The engine's own card cannot read the game's table: the button hands it the player's language.
TEST_F(AdButtonTest, TheSponsorCardSpeaksThePlayersLanguage) {
    using L = S::Localizations::LocalizationSystem;
    L::Reset();
    // The language is chosen before the views are built and the video is started, so the card's
    // texts are looked up in Russian.
    L::SetLanguage(L::Language::Russian);
    NewStation();
    Start();
    ModuleRecord(StationModuleTypes::DroneControl).upgradeCompleteTime = In(2 * 3600);
    Frames(2);
    AdOf(modules->adButton).ShowRewardedVideo();
    ASSERT_NE(platform::GameObject::Find("SponsorBreak"), nullptr);
    // For an object that is not there it returns "no " and the path, so a failed check names the
    // missing part instead of following a null pointer.
    auto shown = [](const std::string& path) {
        const platform::GameObject* o = platform::GameObject::Find("SponsorBreak/Backdrop/" + path);
        return o ? o->GetComponent<platform::ui::Text>()->text : "no " + path;
    };
    EXPECT_EQ(shown("Card/Title"), "Спонсорская пауза");
    EXPECT_EQ(shown("Card/TestMode"), "Тест");
    EXPECT_EQ(shown("CloseButton/Text"), "Закрыть");
    L::Reset();
}

}  // namespace
}  // namespace dronestest
