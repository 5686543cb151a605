#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// One row of the recent-activity list.
class ActivityItemDisplay : public platform::Component {
public:
    platform::Ref<platform::ui::Text> date;
    platform::Ref<platform::ui::Text> content;
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
