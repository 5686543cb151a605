#pragma once

#include "persistence/Email.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "welcome/ReadEmail.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// One row of the mail list: a yellow border until the mail is opened, a gift while its rewards wait.
class EmailEntry : public platform::Component {
public:
    int index = 0;
    Email email;
    platform::Ref<platform::ui::Image> borderImage;
    platform::Ref<platform::ui::Image> giftImage;
    platform::Ref<platform::ui::Text> receivedDateText;
    platform::Ref<platform::ui::Text> subjectText;

    // `read` is null for a mail the player has never opened.
    void InitEmail(const Email& mail, const Emails::ReadEmail* read);
    // Greys the border of a mail that has been opened.
    void ReadEmail();
    // Hides the gift of a mail whose rewards have been claimed.
    void ShowClaimed();
    // Opens this mail.
    void Click();

    static constexpr platform::ui::Color kUnread = platform::ui::Color::FromBytes(255, 214, 64);
    static constexpr platform::ui::Color kRead = platform::ui::Color::FromBytes(120, 128, 140);
};

}  // namespace com::Kelmora::Farholm::Scripts::Emails
