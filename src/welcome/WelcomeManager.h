#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence/Email.h"

#include "persistence/records/Attribute.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"
#include "welcome/DayButton.h"
#include "welcome/EmailButton.h"
#include "welcome/EmailEntry.h"
#include "welcome/EmailView.h"
#include "welcome/ReadEmail.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// The welcome scene's controller: when the game opens it loads the save, counts the login streak and
// shows the week's calendar of daily rewards; the continue button leaves for the station. Rewards
// claimed here wait in pendingAwards until the station credits them at its start.
//
// A streak counts local calendar dates, never elapsed hours: the days between two logins are the
// difference of the dates the device's clock shows. A 23- or 25-hour day around a daylight-saving
// change is one day like any other; a date that is not later than the last counted one (a second
// visit, a clock set back, a flight westwards) changes nothing.
//
// The save keeps one date for both the last counted login and the time of leaving. A session that
// runs past midnight is therefore counted as a login on the date it ends (CountDayOfLeaving, as the
// player leaves); otherwise the leaving time would hide the login date and the next visit that same
// day would count nothing.
class WelcomeManager : public platform::Component {
public:
    static inline WelcomeManager* instance = nullptr;

    // Parent of the day buttons.
    platform::Ref<platform::GameObject> calendarPanel;
    platform::Template<DayButton> dayButton;
    platform::Ref<platform::ui::Text> dailyRewardText;
    // Claimed in this visit and not yet credited; kept in memory only.
    std::vector<Attributes::Attribute> pendingAwards;

    // The mail box: the list's rows go under emailListDisplay; the open mail shows in emailView.
    platform::Ref<platform::GameObject> emailListDisplay;
    platform::Ref<Emails::EmailButton> emailButton;
    platform::Ref<Emails::EmailView> emailView;
    std::optional<std::vector<Emails::Email>> emailList;
    // What the player did with each mail; none until a file was read or a mail opened.
    std::optional<std::vector<Emails::ReadEmail>> readEmails;
    platform::Template<Emails::EmailEntry> emailEntryTemplate;
    std::string emailPath = "Data/emails";
    std::string readEmailPath = "/reademails.kmv";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadData();
    // Called as the player leaves, before the leaving time is stamped: a session that began on an
    // earlier date than `now`'s counts `now`'s date as the streak's next day, however many midnights
    // it spanned, since the player was there.
    static void CountDayOfLeaving(Saves::SaveData& data, platform::DateTime now);
    // Replaces the save's week list with a new one whose amounts grow with `week`.
    void BuildDailyAwardList(int week);
    // The seven day buttons of the current week.
    void DisplayRewards();
    // Claims the reward of day number `index` (1 for the first day of the streak).
    void AwardButtonClicked(int index);
    // Saves, then opens the station view.
    void ContinueClick();

    void LoadEmails();
    std::optional<std::vector<Emails::Email>> LoadEmailList();
    std::optional<std::vector<Emails::ReadEmail>> LoadReadEmails();
    void SaveReadEmails();
    // Opens the mail with that index.
    void ShowEmail(int index);
    void AddReadEmail(int index);
    void ClaimRewards(int index);
    void OpenEmailPanel();
    void CloseEmailPanel();

    // The buttons DisplayRewards made, by position in the week.
    const std::vector<platform::Ref<DayButton>>& days() const { return days_; }
    // The mail list's rows, in table order.
    const std::vector<platform::Ref<Emails::EmailEntry>>& entries() const { return entries_; }

private:
    Emails::ReadEmail* FindReadEmail(int index);
    void ShowTitle();

    std::vector<platform::Ref<DayButton>> days_;
    std::vector<platform::Ref<Emails::EmailEntry>> entries_;
    // Mails claimed in this visit: their rewards are only queued, so the file learns of the claim
    // together with the station's save when the player continues. A game closed before then offers
    // the rewards again instead of losing them.
    std::set<int> unsettledClaims_;
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
