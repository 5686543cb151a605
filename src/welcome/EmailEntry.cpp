/*
 * Shows one mail as a list row and hands clicks to WelcomeManager by the mail's own index, which
 * the manager also uses to find the row again when the mail is opened or claimed.
 */
#include "welcome/EmailEntry.h"

#include "platform/core/GameObject.h"
#include "welcome/WelcomeManager.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

void EmailEntry::InitEmail(const Email& mail, const Emails::ReadEmail* read) {
    email = mail;
    index = mail.index;
    if (borderImage) borderImage->color = read && read->isRead ? kRead : kUnread;
    // Without a record the gift image is left as the template has it.
    if (read && giftImage) giftImage->gameObject()->SetActive(!read->isClaimed);
    if (receivedDateText) receivedDateText->text = mail.receivedDate.ToShortDateString();
    if (subjectText) subjectText->text = mail.subjectText;
}

void EmailEntry::ReadEmail() {
    if (borderImage) borderImage->color = kRead;
}

void EmailEntry::ShowClaimed() {
    if (giftImage) giftImage->gameObject()->SetActive(false);
}

void EmailEntry::Click() {
    if (Welcome::WelcomeManager* manager = Welcome::WelcomeManager::instance) manager->ShowEmail(index);
}

}  // namespace com::Kelmora::Farholm::Scripts::Emails
