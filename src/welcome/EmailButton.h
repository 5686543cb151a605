#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// The welcome screen's mail button: its envelope lights up and a badge counts the unread mail.
class EmailButton : public platform::Component {
public:
    platform::Ref<platform::ui::Image> emailImage;
    platform::Ref<platform::ui::Image> emailCountImage;
    platform::Ref<platform::ui::Text> emailCountText;

    void SetView(int unreadCount);
};

}  // namespace com::Kelmora::Farholm::Scripts::Emails
