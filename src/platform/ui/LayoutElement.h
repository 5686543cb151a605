#pragma once

#include "platform/core/Component.h"

namespace platform::ui {

// Overrides what a layout group reads about one child. Values below 0 are unset (the child's own
// graphic or layout group decides).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;  // placed by hand, not by the group
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;  // share of the space left once everyone has their preferred size
    float flexibleHeight = -1;
};

}  // namespace platform::ui
