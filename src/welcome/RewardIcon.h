#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

// One reward of an open mail: the resource's picture and the amount.
class RewardIcon : public platform::Component {
public:
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::ui::Text> text;
};

}  // namespace com::Kelmora::Farholm::Scripts::Emails
