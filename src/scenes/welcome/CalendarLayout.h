#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/LayoutGroup.h"

namespace scenes {

// Fits the week's seven days to the calendar's rectangle: a row of seven on a wide screen, four over
// three on a phone held upright, the cells as large as the space allows and never taller than a
// little more than wide.
class CalendarLayout : public platform::Component {
public:
    platform::Ref<platform::ui::GridLayoutGroup> grid;
    float gap = 24;
    float largestCell = 360;

    void Update() override;
};

}  // namespace scenes
