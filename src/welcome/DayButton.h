#pragma once

#include "persistence/records/DailyReward.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// One day of the login calendar: its number, the reward's icon and amount, and the button that
// claims it.
class DayButton : public platform::Component {
public:
    platform::Ref<platform::ui::Text> dayText;
    platform::Ref<platform::ui::Text> amountText;
    platform::Ref<platform::ui::Button> dayButton;
    platform::Ref<platform::ui::Image> dailyImage;
    // Shown over a day whose reward has been claimed.
    platform::Ref<platform::GameObject> claimedMark;
    // The day number shown, counted from the first day of the streak.
    int dayIndex = 0;

    void InitButton(int day, const DailyReward& reward, bool isToday);
    // Claims this day's reward.
    void Click();
    // A day already claimed: the claimed picture and mark, no longer a button.
    void ShowClaimed();
    // A day the streak has not reached: the future picture, not a button yet.
    void ShowFuture();
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
