/*
 * Holds the templates for a mail row, a reward and an activity line. Each call builds one under
 * the given parent and returns its component with the display fields already set, the texts empty.
 * The small helpers divide a cell by anchor fractions plus insets, so the parts follow the cell's
 * size. Only the mail row takes clicks, and it passes them to EmailEntry::Click.
 */
#include "scenes/welcome/MailTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "scenes/UiKit.h"
#include "welcome/ActivityList.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Emails::EmailEntry;
using com::Kelmora::Farholm::Scripts::Emails::RewardIcon;
using com::Kelmora::Farholm::Scripts::Welcome::ActivityItemDisplay;
using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kMailRowHeight = 150;

// `min` and `max` are fractions of the parent; the offsets then move the lower left and upper
// right corners, so an inset at the far side is negative.
GameObject* Span(GameObject* parent, const char* name, Vector2 min, Vector2 max, Vector2 offsetMin = {8, 4},
                 Vector2 offsetMax = {-8, -4}) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return o;
}

ui::Text* Label(GameObject* o, int size, ui::TextAnchor alignment, ui::Color color = kit::palette::text) {
    ui::Text* text = kit::AddText(o, "", size, alignment, color);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = kit::kMinFont;
    text->resizeTextMaxSize = size;
    // Labels take no pointer hits, leaving them to what lies beneath, such as the mail row's
    // button.
    text->raycastTarget = false;
    return text;
}

void Height(GameObject* o, float height) {
    auto* element = o->AddComponent<ui::LayoutElement>();
    // Minimum equals preferred, so a crowded layout does not squeeze the row.
    element->preferredHeight = element->minHeight = height;
}

}  // namespace

platform::Template<EmailEntry> EmailEntryTemplate() {
    return [](GameObject* parent) {
        GameObject* row = GameObject::Create("Email", parent);
        ui::RectTransform::Of(row);
        Height(row, kMailRowHeight);
        auto* entry = row->AddComponent<EmailEntry>();
        entry->borderImage = kit::AddImage(row, EmailEntry::kUnread, "UI/MailFrame");
        auto* button = row->AddComponent<ui::Button>();
        // Covers the frame all but a ring 6 wide, which is where the border colour shows. Made
        // before the gift and the texts, so they draw over it.
        kit::AddImage(kit::MakeFill(row, "Inner", 6), kit::palette::panel)->raycastTarget = false;
        // Both x anchors are 0, so the width is fixed at 120 - 20 = 100; the height is 150 - 25 -
        // 25 = 100, a square. The texts start at 140, clear of it.
        GameObject* gift = Span(row, "Gift", {0, 0}, {0, 1}, {20, 25}, {120, -25});
        entry->giftImage = kit::AddImage(gift, ui::Color::white(), "Icons/GiftIcon");
        entry->giftImage->raycastTarget = false;
        entry->subjectText = Label(Span(row, "Subject", {0, 0.42f}, {1, 1}, {140, 0}, {-20, -10}), 40,
                                   ui::TextAnchor::MiddleLeft);
        entry->receivedDateText = Label(Span(row, "Date", {0, 0}, {1, 0.42f}, {140, 10}, {-20, 0}), 32,
                                        ui::TextAnchor::MiddleLeft, kit::palette::dimText);
        platform::Ref<EmailEntry> ref = entry;
        button->onClick.AddListener([ref] {
            if (ref) ref->Click();
        });
        return entry;
    };
}

platform::Template<RewardIcon> RewardIconTemplate() {
    return [](GameObject* parent) {
        GameObject* cell = kit::MakeRect(parent, "Reward", {0.5f, 0.5f}, {0, 0}, {200, 170});
        auto* icon = cell->AddComponent<RewardIcon>();
        // In the 200 by 170 cell the picture gets 120 by 110.5, or 104 by 102.5 after the default
        // insets.
        icon->image = kit::AddImage(Span(cell, "Icon", {0.2f, 0.35f}, {0.8f, 1}), ui::Color::white());
        icon->image->raycastTarget = false;
        icon->text = Label(Span(cell, "Amount", {0, 0}, {1, 0.35f}), 40, ui::TextAnchor::MiddleCenter,
                           kit::palette::accent);
        return icon;
    };
}

platform::Template<ActivityItemDisplay> ActivityRowTemplate() {
    return [](GameObject* parent) {
        GameObject* row = GameObject::Create("Activity", parent);
        ui::RectTransform::Of(row);
        Height(row, com::Kelmora::Farholm::Scripts::Welcome::ActivityList::kRowHeight);
        auto* display = row->AddComponent<ActivityItemDisplay>();
        display->date = Label(Span(row, "Date", {0, 0}, {0.28f, 1}), 32, ui::TextAnchor::MiddleLeft,
                              kit::palette::dimText);
        display->content = Label(Span(row, "Content", {0.28f, 0}, {1, 1}), 34, ui::TextAnchor::MiddleLeft);
        return display;
    };
}

}  // namespace scenes
