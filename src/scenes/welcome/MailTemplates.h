#pragma once

#include "platform/core/Template.h"
#include "welcome/ActivityItemDisplay.h"
#include "welcome/EmailEntry.h"
#include "welcome/RewardIcon.h"

namespace scenes {

// A row of the mail list: the whole row is one button, its frame the mail's border, a gift on the left
// while the rewards wait, the subject over the date.
platform::Template<com::Kelmora::Farholm::Scripts::Emails::EmailEntry> EmailEntryTemplate();
// One reward of the open mail: the resource's picture over its amount.
platform::Template<com::Kelmora::Farholm::Scripts::Emails::RewardIcon> RewardIconTemplate();
// One line of the recent-activity list: the date, then what happened.
platform::Template<com::Kelmora::Farholm::Scripts::Welcome::ActivityItemDisplay> ActivityRowTemplate();

}  // namespace scenes
