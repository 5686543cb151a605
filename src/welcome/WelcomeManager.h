#pragma once

#include <vector>

#include "persistence/records/Attribute.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"
#include "welcome/DayButton.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// The welcome scene's controller: when the game opens it loads the save, counts the login streak and
// shows the week's calendar of daily rewards; the continue button leaves for the station. Rewards
// claimed here wait in pendingAwards until the station credits them at its start.
//
// A streak counts local calendar dates, never elapsed hours: the days between two logins are the
// difference of the dates the device's clock shows. A 23- or 25-hour day around a daylight-saving
// change is one day like any other; a date that is not later than the last counted one (a second
// visit, a clock set back, a flight westwards) changes nothing.
class WelcomeManager : public platform::Component {
public:
    static inline WelcomeManager* instance = nullptr;

    // Parent of the day buttons.
    platform::Ref<platform::GameObject> calendarPanel;
    platform::Template<DayButton> dayButton;
    platform::Ref<platform::ui::Text> dailyRewardText;
    // Claimed in this visit and not yet credited; kept in memory only.
    std::vector<Attributes::Attribute> pendingAwards;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadData();
    // Replaces the save's week list with a new one whose amounts grow with `week`.
    void BuildDailyAwardList(int week);
    // The seven day buttons of the current week.
    void DisplayRewards();
    // Claims the reward of day number `index` (1 for the first day of the streak).
    void AwardButtonClicked(int index);
    // Saves, then opens the station view.
    void ContinueClick();

    // The buttons DisplayRewards made, by position in the week.
    const std::vector<platform::Ref<DayButton>>& days() const { return days_; }

private:
    std::vector<platform::Ref<DayButton>> days_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
