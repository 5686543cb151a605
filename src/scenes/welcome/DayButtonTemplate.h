#pragma once

#include "platform/core/Template.h"
#include "welcome/DayButton.h"

namespace scenes {

// Size of one day of the login calendar, in canvas units.
inline constexpr platform::Vector2 kDayCellSize{230, 260};

// One day of the login calendar: the day number over the reward's icon and its amount, the whole
// cell one button.
platform::Template<com::Kelmora::Farholm::Scripts::Welcome::DayButton> DayButtonTemplate();

}  // namespace scenes
