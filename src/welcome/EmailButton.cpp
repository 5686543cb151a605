/*
 * Switches the envelope picture, the badge and its number together from one unread count; zero or
 * less hides the badge and empties its text.
 */
#include "welcome/EmailButton.h"

#include <string>

#include "platform/core/GameObject.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

void EmailButton::SetView(int unreadCount) {
    const bool unread = unreadCount > 0;
    if (emailCountImage) emailCountImage->gameObject()->SetActive(unread);
    if (emailCountText) emailCountText->text = unread ? std::to_string(unreadCount) : std::string();
    if (emailImage) emailImage->sprite = platform::Sprite(unread ? "Icons/emailIcon_On" : "Icons/emailIcon_Off");
}

}  // namespace com::Kelmora::Farholm::Scripts::Emails
