#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/records/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scenes/Scenes.h"
#include "support/SaveFixture.h"
#include "welcome/WelcomeManager.h"

namespace welcometest {

namespace W = com::Kelmora::Farholm::Scripts::Welcome;
using platform::DateTime;
using platform::DateTimeKind;
using W::DailyReward;
using W::DayButton;
using W::WelcomeManager;
using SaveData = com::Kelmora::Farholm::Scripts::Saves::SaveData;

inline DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Local);
}

// What one day button shows and allows.
struct DayView {
    std::string day, amount, icon, background;
    bool claimable = false;
};

// A data folder with a station file written from a record the test makes, and the welcome scene
// opened on the simulated clock at a chosen moment.
class WelcomeFixture : public testsupport::SaveFixture {
protected:
    // A save as the welcome scene left it on the day of `lastLogin`, in week `week`, `dayOfWeek`
    // reached and `claimed` rewards taken (the first ones of the week).
    static SaveData Streak(DateTime lastLogin, int week, int dayOfWeek, int claimed) {
        SaveData data;
        data.lastLoggedDate = lastLogin;
        data.weekCount = week;
        data.dayOfWeek = dayOfWeek;
        data.loggedDays = claimed;
        std::vector<DailyReward> rewards;
        for (int i = 0; i < 8; ++i) rewards.emplace_back(i < 4 ? i : (i == 4 ? 0 : i - 1), 100 * week);
        for (int i = 0; i < claimed && i < 8; ++i) rewards[i].awarded = true;
        data.weeklyRewards = rewards;
        return data;
    }

    void WriteSave(const SaveData& data) {
        SaveSystem::data = data;
        ASSERT_TRUE(SaveSystem::SaveStation());
        SaveSystem::data.reset();
    }

    // Opens the welcome scene at `now` and runs its first frame.
    WelcomeManager* Open(DateTime now) {
        platform::Clock::UseSimulated(now);
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kWelcomeScene);
        platform::Engine::RunFrame(0.02f);
        return WelcomeManager::instance;
    }

    // Leaves through the continue button, as the player does, and starts the station view.
    void Continue() {
        std::string why;
        ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find(scenes::kWelcomeContinuePath),
                                                     &why))
            << why;
        platform::Engine::RunFrame(0.02f);
        platform::Engine::RunFrame(0.02f);
    }

    static std::vector<DayView> Calendar() {
        std::vector<DayView> out;
        for (const platform::Ref<DayButton>& day : WelcomeManager::instance->days()) {
            DayView v;
            v.day = day->dayText->text;
            v.amount = day->amountText->text;
            v.icon = day->dailyImage->sprite.name;
            v.background = dynamic_cast<platform::ui::Image*>(day->dayButton->target())->sprite.name;
            v.claimable = day->dayButton->IsInteractable();
            out.push_back(v);
        }
        return out;
    }

    static std::string Title() { return WelcomeManager::instance->dailyRewardText->text; }
    static SaveData& Data() { return *SaveSystem::data; }
};

}  // namespace welcometest
