/*
 * Drives the mail box of the welcome scene through real clicks and compares what it shows with
 * what it stores. Each test uses its own copy of the game content, in which it replaces the mail
 * table before opening the scene. Reading a mail reaches the read file at once, while a claim
 * waits in pendingAwards and is recorded only after the player continues to the station. Restart()
 * drops the state in memory, so whatever a test sees afterwards was read back from disk. A table
 * of damaged inputs and a check of the activity list complete the set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "WelcomeFixture.h"
#include "platform/input/Input.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"
#include "welcome/ActivityList.h"

namespace welcometest {
namespace {

namespace E = com::Kelmora::Farholm::Scripts::Emails;
using com::Kelmora::Farholm::Scripts::SpaceStation;
using com::Kelmora::Farholm::Scripts::Localizations::LocalizationSystem;
using com::Kelmora::Farholm::Scripts::Welcome::ActivityList;
using com::Kelmora::Farholm::Scripts::Attributes::Attribute;
using platform::GameObject;

// Mail 0 has two rewards and a date, mail 1 a single reward, mail 2 none. In the tests kind 0
// shows as minerals, 4 as blueprints and 7 as money, each paired with the count at the same
// position.
constexpr const char* kThreeMails = R"([
  {"index": 0, "subjectText": "First", "toText": "Commander", "fromText": "A", "bodyText": "One",
   "rewards": [0, 4], "rewardCounts": [500, 3], "receivedOn": "2026-01-02"},
  {"index": 1, "subjectText": "Second", "toText": "Commander", "fromText": "B", "bodyText": "Two",
   "rewards": [7], "rewardCounts": [40]},
  {"index": 2, "subjectText": "Third", "toText": "Commander", "fromText": "C", "bodyText": "Three",
   "rewards": [], "rewardCounts": []}
])";

// The welcome scene over the game's own content, with the mail table the test gives.
class WelcomeMailTest : public WelcomeFixture {
protected:
    void SetUp() override {
        // The base comes first because dataDir is needed below.
        WelcomeFixture::SetUp();
        LocalizationSystem::Reset();
        const std::filesystem::path content = dataDir / "content";
        // Root() still names the game's own content at this point, so the copy has to be made
        // before SetRoot moves it. From then on Mails() overwrites the copy and leaves the
        // original table alone.
        std::filesystem::copy(platform::Resources::Root(), content, std::filesystem::copy_options::recursive);
        platform::Resources::SetRoot(content.string());
    }
    void TearDown() override {
        LocalizationSystem::Reset();
        WelcomeFixture::TearDown();
    }

    // Writes into the folder SetUp copied. The tests call this before Open, so that the scene
    // starts with the new table.
    void Mails(const std::string& json) { std::ofstream(dataDir / "content" / "Data" / "emails.json") << json; }
    // Despite the shared name, this overload writes the read file; the one without arguments
    // returns its text.
    void ReadMailFile(const std::string& text) { std::ofstream(PathOf("/reademails.kmv")) << text; }
    // Returns an empty string when the file does not exist, so a missing file and an empty one
    // look the same to a test.
    std::string ReadMailFile() const {
        std::ifstream in(PathOf("/reademails.kmv"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Closes the game and opens it again on the welcome scene.
    WelcomeManager* Restart() {
        platform::Engine::Reset();
        // The static pointer and the loaded save are cleared by hand, so neither can carry mail or
        // reward state into the next visit.
        WelcomeManager::instance = nullptr;
        SaveSystem::data.reset();
        // One hour after the 9:00 start the tests use, and on the same date, so the restart counts
        // no new login.
        return Open(Local(2024, 5, 1, 10));
    }

    // Clicks the object at the path and then runs a frame, so the result can be checked right
    // after. A failed ASSERT ends only this helper; the calling test carries on.
    static void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(platform::ui::EventSystem::Click(GameObject::Find(path), &why)) << path << ": " << why;
        platform::Engine::RunFrame(0.02f);
    }
    static void OpenMail(int index) { Tap("Canvas/MailBox/MailList/Content/Email" + std::to_string(index)); }

    static E::EmailView& View() { return *WelcomeManager::instance->emailView; }
    // The count as the player sees it: an inactive badge image gives "hidden", whatever its text
    // still holds.
    static std::string Badge() {
        const E::EmailButton& b = *WelcomeManager::instance->emailButton;
        return b.emailCountImage->gameObject()->activeSelf() ? b.emailCountText->text : "hidden";
    }
    static std::vector<platform::ui::Color> Borders() {
        std::vector<platform::ui::Color> out;
        for (const auto& e : WelcomeManager::instance->entries()) out.push_back(e->borderImage->color);
        return out;
    }
    // Each reward icon of the open mail as one string, sprite name and count, such as
    // "Icons/MoneyIcon 40".
    static std::vector<std::string> Icons() {
        std::vector<std::string> out;
        for (const auto& icon : View().icons())
            out.push_back(icon->image->sprite.name + " " + icon->text->text);
        return out;
    }
};

TEST_F(WelcomeMailTest, UnreadBadgeAndBordersFollowTheOpenedMailAcrossARestart) {
    Mails(kThreeMails);
    Open(Local(2024, 5, 1, 9));
    EXPECT_EQ(Badge(), "3");
    EXPECT_EQ(WelcomeManager::instance->emailButton->emailImage->sprite.name, "Icons/emailIcon_On");
    EXPECT_EQ(Borders(), std::vector<platform::ui::Color>(3, E::EmailEntry::kUnread));
    // The table's 2026-01-02 is shown month first and without leading zeros.
    EXPECT_EQ(WelcomeManager::instance->entries()[0]->receivedDateText->text, "1/2/2026");

    OpenMail(2);
    EXPECT_TRUE(View().gameObject()->activeSelf());
    EXPECT_EQ(View().subjectText->text, "Third");
    EXPECT_EQ(View().fromText->text, "From: C");
    EXPECT_EQ(WelcomeManager::instance->entries()[2]->borderImage->color, E::EmailEntry::kRead);
    // The badge tells what there was when the mail box opened.
    EXPECT_EQ(Badge(), "3");
    // Opening the mail has already written the file, and only the mail that was touched has a
    // record; the two unopened ones are absent.
    EXPECT_EQ(ReadMailFile(), R"({"ItemData":[{"index":2,"isRead":true,"isClaimed":false}]})");

    Restart();
    // The badge is counted afresh on this visit: three mails less the one on record as read.
    EXPECT_EQ(Badge(), "2");
    EXPECT_EQ(Borders(), (std::vector<platform::ui::Color>{E::EmailEntry::kUnread, E::EmailEntry::kUnread,
                                                           E::EmailEntry::kRead}));
}

TEST_F(WelcomeMailTest, ClaimingQueuesTheMailsRewardsOnceAndTheStationCreditsThem) {
    Mails(kThreeMails);
    WelcomeManager* manager = Open(Local(2024, 5, 1, 9));
    OpenMail(0);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"Icons/MineralIcon 500", "Icons/BlueprintIcon 3"}));
    EXPECT_TRUE(View().claimButton->interactable);
    EXPECT_EQ(View().claimText->text, "Claim");
    Tap("Canvas/EmailView/ClaimButton");
    EXPECT_FALSE(View().claimButton->interactable);
    EXPECT_EQ(View().claimText->text, "Claimed");
    EXPECT_FALSE(manager->entries()[0]->giftImage->gameObject()->activeSelf());
    ASSERT_EQ(manager->pendingAwards.size(), 2u);
    EXPECT_EQ(manager->pendingAwards[0], Attribute(AttributeType::Mineral, 500));
    EXPECT_EQ(manager->pendingAwards[1], Attribute(AttributeType::Blueprint, 3));

    // Opening another mail shows its own rewards and an open claim button; the claimed one stays
    // claimed when opened again.
    Tap("Canvas/EmailView/CloseButton");
    OpenMail(1);
    // The two icons of mail 0 must be gone, not merely joined by this one.
    EXPECT_EQ(Icons(), std::vector<std::string>{"Icons/MoneyIcon 40"});
    EXPECT_TRUE(View().claimButton->interactable);
    EXPECT_EQ(View().claimText->text, "Claim");
    Tap("Canvas/EmailView/CloseButton");
    OpenMail(0);
    EXPECT_FALSE(View().claimButton->interactable);
    EXPECT_EQ(View().claimText->text, "Claimed");
    // Reopening the claimed mail must not queue its rewards a second time.
    EXPECT_EQ(manager->pendingAwards.size(), 2u);

    Continue();
    ASSERT_NE(SpaceStation::instance, nullptr);
    // A new station's 1500 minerals and no blueprints, and the mail's rewards.
    EXPECT_EQ(SpaceStation::instance->Mineral(), 2000);
    EXPECT_EQ(SpaceStation::instance->Blueprints(), 3);
    // Continuing is what turns isClaimed to true for mail 0. Mail 1 was opened but not claimed, so
    // it is on record as read only.
    EXPECT_EQ(ReadMailFile(), R"({"ItemData":[{"index":0,"isRead":true,"isClaimed":true},)"
                              R"({"index":1,"isRead":true,"isClaimed":false}]})");

    // The queue is gone with the old scene, so the closed claim button and the hidden gift now
    // rest on the read file alone.
    Restart();
    OpenMail(0);
    EXPECT_EQ(View().claimText->text, "Claimed");
    EXPECT_FALSE(View().claimButton->interactable);
    EXPECT_FALSE(WelcomeManager::instance->entries()[0]->giftImage->gameObject()->activeSelf());
}

TEST_F(WelcomeMailTest, AClaimLeftBeforeContinuingIsOfferedAgainInsteadOfLost) {
    Mails(kThreeMails);
    Open(Local(2024, 5, 1, 9));
    OpenMail(0);
    Tap("Canvas/EmailView/ClaimButton");
    // The tap has queued the rewards, yet the file still says unclaimed. If it said claimed
    // already, closing the game here would cost the player the rewards.
    EXPECT_EQ(ReadMailFile(), R"({"ItemData":[{"index":0,"isRead":true,"isClaimed":false}]})");
    Restart();
    // Reading, unlike claiming, was kept: mail 0 no longer counts as unread.
    EXPECT_EQ(Badge(), "2");
    OpenMail(0);
    EXPECT_TRUE(View().claimButton->interactable);
}

TEST_F(WelcomeMailTest, TheBackKeyClosesTheOpenMail) {
    Mails(kThreeMails);
    Open(Local(2024, 5, 1, 9));
    OpenMail(1);
    platform::Input::InjectKey(platform::KeyCode::Escape, true);
    // The injected key takes effect during a frame, so one has to run before the view is checked.
    platform::Engine::RunFrame(0.02f);
    EXPECT_FALSE(View().gameObject()->activeSelf());
}

// One damaged input and what the mail box should make of it. The last two fields are compared only
// if the table yields at least one mail.
struct BadInput {
    const char* name;
    const char* mails;     // null: the three mails
    const char* readFile;  // null: no file
    std::string badge;
    std::vector<std::string> iconsOfMail0;
    size_t awardsOfMail0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadInput. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class WelcomeMailBadInput : public WelcomeMailTest, public ::testing::WithParamInterface<BadInput> {};

// Damaged files and tables open the mail box without losing the station or paying anything twice.
TEST_P(WelcomeMailBadInput, LoadsAndShowsWhatItCan) {
    const BadInput& c = GetParam();
    Mails(c.mails ? c.mails : kThreeMails);
    if (c.readFile) ReadMailFile(c.readFile);
    Open(Local(2024, 5, 1, 9));
    EXPECT_EQ(Badge(), c.badge);
    // An unreadable or empty table leaves no mail to open, so those cases end with the badge
    // check.
    if (WelcomeManager::instance->entries().empty()) return;
    OpenMail(0);
    EXPECT_EQ(Icons(), c.iconsOfMail0);
    // A mail already on record as claimed has its button off, and a tap on it would fail the test.
    // Skipping the tap lets the Duplicates case go on to expect an empty queue.
    if (View().claimButton->interactable) Tap("Canvas/EmailView/ClaimButton");
    EXPECT_EQ(WelcomeManager::instance->pendingAwards.size(), c.awardsOfMail0);
    Continue();
    // Whatever the mail files held, the player must still get through to the station view.
    EXPECT_EQ(platform::Engine::activeScene()->name(), scenes::kMainView);
}

// Shared by the cases that keep the three mails. Even the already claimed mail of the Duplicates
// case still shows its icons.
const std::vector<std::string> kMail0Icons = {"Icons/MineralIcon 500", "Icons/BlueprintIcon 3"};

// Rewards and counts are matched by position and unusable pairs are dropped: kinds 9, -1, 6 with
// counts 5, 5, 2 leave only the crystals with 2, and three kinds with one count leave only the
// first. Records for mails 7 and -1 match nothing, so the badge stays at 3. The lambda at the end
// turns name into part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WelcomeMailBadInput,
    ::testing::Values(
        BadInput{"NotJson", nullptr, "{\"ItemData\":[{\"index\":0,", "3", kMail0Icons, 2},
        BadInput{"Empty", nullptr, "", "3", kMail0Icons, 2},
        BadInput{"UnknownIndexes", nullptr,
                 R"({"ItemData":[{"index":7,"isRead":true,"isClaimed":true},{"index":-1,"isRead":true,"isClaimed":false}]})",
                 "3", kMail0Icons, 2},
        // One record says claimed: the rewards are not paid again.
        BadInput{"Duplicates", nullptr,
                 R"({"ItemData":[{"index":0,"isRead":true,"isClaimed":false},{"index":0,"isRead":true,"isClaimed":true}]})",
                 "2", kMail0Icons, 0},
        BadInput{"RewardKindOutOfRange",
                 R"([{"index":0,"subjectText":"S","rewards":[9,-1,6],"rewardCounts":[5,5,2]}])", nullptr, "1",
                 {"Icons/CrystalIcon 2"}, 1},
        BadInput{"CountsShorterThanRewards",
                 R"([{"index":0,"subjectText":"S","rewards":[0,1,2],"rewardCounts":[10]}])", nullptr, "1",
                 {"Icons/MineralIcon 10"}, 1},
        BadInput{"TableNotJson", "[{\"index\":0,", nullptr, "hidden", {}, 0},
        BadInput{"TableEmpty", "[]", nullptr, "hidden", {}, 0}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST_F(WelcomeMailTest, TheActivityListShowsTheLogInOrderSeventyOneUnitsARow) {
    WriteSave(SaveData());
    for (const char* line : {"Space Station Created.", "Built Mining Drone", "Upgraded Industry",
                             "Mining Drone Purchased.", "Upgraded Power Module"})
        SaveSystem::AddActivity(line);
    Open(Local(2024, 5, 1, 9));
    auto* list = GameObject::Find("Canvas/MailBox/ActivityList/Content")->GetComponent<ActivityList>();
    ASSERT_NE(list, nullptr);
    // Shown only once its tab is chosen.
    Tap("Canvas/MailBox/ActivityButton");
    ASSERT_EQ(list->recentActivity->gameObject()->children().size(), 5u);
    // Five rows of 71 units each: 5 * 71 = 355.
    EXPECT_EQ(list->recentActivity->rect().height, 355);
    const auto& rows = list->recentActivity->gameObject()->children();
    using com::Kelmora::Farholm::Scripts::Welcome::ActivityItemDisplay;
    // The first line added is at the top and the last one at the bottom.
    EXPECT_EQ(rows[0]->GetComponent<ActivityItemDisplay>()->content->text, "Space Station Created.");
    EXPECT_EQ(rows[0]->GetComponent<ActivityItemDisplay>()->date->text, "5/1/2024");
    EXPECT_EQ(rows[4]->GetComponent<ActivityItemDisplay>()->content->text, "Upgraded Power Module");
}

}  // namespace
}  // namespace welcometest
