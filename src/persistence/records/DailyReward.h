#pragma once

#include <cstdint>

#include "persistence/records/GlobalEnums.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// One day of the login week.
struct DailyReward {
    DailyRewardIcon icon = DailyRewardIcon::Mineral;
    int32_t index = 0;  // which resource it pays, a DailyRewardIcon value
    int32_t amount = 0;
    bool awarded = false;

    DailyReward() = default;
    DailyReward(int32_t rewardIndex, int32_t rewardAmount)
        : icon(static_cast<DailyRewardIcon>(rewardIndex)), index(rewardIndex), amount(rewardAmount) {}

    bool operator==(const DailyReward&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
