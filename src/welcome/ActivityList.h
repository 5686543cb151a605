#pragma once

#include <vector>

#include "persistence/SaveSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "welcome/ActivityItemDisplay.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

// The welcome screen's list of what has happened on the station, oldest first, from the activity log.
class ActivityList : public platform::Component {
public:
    static constexpr float kRowHeight = 71;

    std::vector<ActivityItem> activityList;
    // The list's container, sized to its rows.
    platform::Ref<platform::ui::RectTransform> recentActivity;
    platform::Template<ActivityItemDisplay> rowTemplate;

    void Start() override;
    void Update() override;
    void LoadActivity();

private:
    std::vector<platform::Ref<ActivityItemDisplay>> rows_;
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
