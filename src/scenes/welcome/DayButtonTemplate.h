#pragma once

#include "platform/core/Template.h"
#include "welcome/DayButton.h"

namespace scenes {

// One day of the login calendar: the day number over the reward's icon and its amount, the whole
// cell one button. Its parts take shares of the cell, so the calendar can size the cells to the screen.
platform::Template<com::Kelmora::Farholm::Scripts::Welcome::DayButton> DayButtonTemplate();

}  // namespace scenes
