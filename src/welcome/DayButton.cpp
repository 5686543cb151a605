/*
 * Fills one calendar cell from a day number and its reward, then lets the caller restyle it as
 * claimed or not yet reached. InitButton has to come before ShowClaimed or ShowFuture, because
 * their background colour must replace the one it may set. A click only passes the day number on;
 * WelcomeManager decides whether the reward is due and calls ShowClaimed in return.
 */
#include "welcome/DayButton.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "platform/core/GameObject.h"
#include "ui/LocalizationSystem.h"
#include "welcome/WelcomeManager.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

namespace {

const char* IconName(DailyRewardIcon icon) {
    switch (icon) {
        case DailyRewardIcon::Mineral: return "Mineral";
        case DailyRewardIcon::Gas: return "Gas";
        case DailyRewardIcon::Organic: return "Organic";
        case DailyRewardIcon::Radioactive: return "Radioactive";
        case DailyRewardIcon::Coin: return "Coin";
        case DailyRewardIcon::Crystal: return "Crystal";
    }
    // Null marks a value outside the enumerators, and RewardIconPath relies on it to choose its
    // fallback picture.
    return nullptr;
}

constexpr platform::ui::Color kToday = platform::ui::Color::FromBytes(255, 214, 64);

// "Icons/{0}Icon" for the reward's icon; a reward of no known kind gets the daily-gift picture.
std::string RewardIconPath(DailyRewardIcon icon) {
    const char* name = IconName(icon);
    return name ? fmt::format("Icons/{}Icon", name) : std::string("Icons/DailyRewardIcon");
}

constexpr platform::ui::Color kClaimed = platform::ui::Color::FromBytes(70, 160, 95);
constexpr platform::ui::Color kFuture = platform::ui::Color::FromBytes(90, 98, 118);

// The button must not be null, which both callers check. Its target may be some graphic other than
// an Image; then the button is still disabled but keeps its look.
void Paint(platform::ui::Button* button, const char* sprite, platform::ui::Color color) {
    button->interactable = false;
    if (auto* image = dynamic_cast<platform::ui::Image*>(button->target())) {
        image->sprite = platform::Sprite(sprite);
        image->color = color;
    }
}

}  // namespace

void DayButton::InitButton(int day, const DailyReward& reward, bool isToday) {
    dayIndex = day;
    // WelcomeManager::Update formats this label again with the same "Day {0}" key after a language
    // change, so the two must stay alike.
    if (dayText) dayText->text = Localizations::LocalizationSystem::Format("Day {0}", std::to_string(day));
    if (amountText) amountText->text = Extensions::FormatNumber(static_cast<double>(reward.amount));
    if (dailyImage) dailyImage->sprite = platform::Sprite(RewardIconPath(reward.icon));
    if (isToday && dayButton)
        if (platform::ui::Graphic* background = dayButton->target()) background->color = kToday;
}

// The number runs on across weeks and the manager folds it back to a place in the week: day 9
// gives (9 - 1) % 7 = 1, the second cell.
void DayButton::Click() {
    if (WelcomeManager* manager = WelcomeManager::instance) manager->AwardButtonClicked(dayIndex);
}

void DayButton::ShowClaimed() {
    if (dayButton) Paint(dayButton.get(), "Icons/DayOKBackground", kClaimed);
    if (claimedMark) claimedMark->SetActive(true);
}

void DayButton::ShowFuture() {
    if (dayButton) Paint(dayButton.get(), "Icons/DayFutureBackground", kFuture);
}

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
