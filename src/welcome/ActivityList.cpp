/*
 * Builds one row per entry of the saved activity log and keeps the rows' wording in the current
 * language. LoadActivity replaces both the entries and the rows, and Update rewrites the row texts
 * only when the localisation revision differs from the one last drawn.
 */
#include "welcome/ActivityList.h"

#include "platform/core/GameObject.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

using Localizations::LocalizationSystem;

void ActivityList::Start() { LoadActivity(); }

void ActivityList::Update() {
    if (revision_ == LocalizationSystem::revision) return;
    revision_ = LocalizationSystem::revision;
    // Only the content is translated again; the dates keep the text they were given when the row
    // was built.
    for (size_t i = 0; i < rows_.size() && i < activityList.size(); ++i)
        if (rows_[i] && rows_[i]->content)
            rows_[i]->content->text = LocalizationSystem::GetLocalisedValue(activityList[i].content);
}

// The old rows go first, so a second call does not list the entries twice. Ten entries give a
// container height of 710.
void ActivityList::LoadActivity() {
    for (platform::Ref<ActivityItemDisplay>& row : rows_)
        if (row) platform::Destroy(row->gameObject());
    rows_.clear();
    activityList = SaveSystem::LoadActivity();
    if (activityList.empty() || !recentActivity || !rowTemplate) return;
    // Noted before the rows are filled, so the next Update does not translate the same texts
    // again.
    revision_ = LocalizationSystem::revision;
    for (const ActivityItem& item : activityList) {
        ActivityItemDisplay* row = platform::Instantiate(rowTemplate, recentActivity->gameObject());
        if (!row) continue;
        if (row->date) row->date->text = item.date.ToShortDateString();
        if (row->content) row->content->text = LocalizationSystem::GetLocalisedValue(item.content);
        rows_.emplace_back(row);
    }
    // The width follows the screen; the height is what the rows take.
    recentActivity->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                              kRowHeight * static_cast<float>(activityList.size()));
}

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
