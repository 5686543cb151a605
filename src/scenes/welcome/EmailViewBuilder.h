#pragma once

#include "platform/core/GameObject.h"
#include "welcome/EmailView.h"

namespace scenes {

// The open mail, over the whole welcome screen: subject, sender and addressee along the top, the text,
// the row of rewards, and the claim and close buttons at the bottom within reach of the thumb. Built
// hidden.
com::Kelmora::Farholm::Scripts::Emails::EmailView* BuildEmailView(platform::GameObject* canvas);

}  // namespace scenes
