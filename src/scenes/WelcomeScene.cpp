/*
 * Builds the welcome scene in one pass: the title, calendar, mail box and bottom buttons go on one
 * canvas, and the mail view and restore dialog follow. The builder makes the objects and hands
 * them, with the templates for days and mails, to WelcomeManager through its fields. Clicks come
 * back through callbacks that hold a Ref and test it first, since they run long after this code
 * has returned. The size constants are shared between neighbouring areas, so changing one moves
 * more than one edge.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/persistence/RestoreDialogBuilder.h"
#include "scenes/welcome/CalendarLayout.h"
#include "scenes/welcome/DayButtonTemplate.h"
#include "scenes/welcome/EmailViewBuilder.h"
#include "scenes/welcome/MailTemplates.h"
#include "ui/LanguageSelector.h"
#include "ui/LanguageSetting.h"
#include "welcome/ActivityList.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Emails::EmailButton;
using com::Kelmora::Farholm::Scripts::Localizations::LanguageSelector;
using com::Kelmora::Farholm::Scripts::Localizations::LanguageSetting;
using com::Kelmora::Farholm::Scripts::Welcome::ActivityList;
using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;
using platform::GameObject;
namespace ui = platform::ui;

namespace {

constexpr float kMargin = 40;
constexpr float kTitleHeight = 120;
constexpr float kGap = 24;
constexpr float kContinueHeight = 150;
// The calendar takes the screen from below the title down to this share of its height; the mail box
// has the rest, above the continue button.
constexpr float kCalendarBottom = 0.45f;
constexpr float kTabHeight = 140;
constexpr float kLanguageWidth = 220;

// Each offset is measured from its own anchor corner, offsetMin from the lower left and offsetMax
// from the upper right. Positive minimums and negative maximums therefore pull the area inwards.
GameObject* MakeArea(GameObject* parent, const std::string& name, platform::Vector2 anchorMin,
                     platform::Vector2 anchorMax, platform::Vector2 offsetMin, platform::Vector2 offsetMax) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return o;
}

// A scrolling list filling the rest of the mail box below its tabs; rows go under the returned content.
ui::RectTransform* ListArea(GameObject* box, const std::string& name, float spacing) {
    // The top inset is the tab height plus the gap, 164 units, which keeps the list clear of the
    // tabs.
    GameObject* scroll = MakeArea(box, name, {0, 0}, {1, 1}, {0, 0}, {0, -kTabHeight - kGap});
    kit::AddImage(scroll, kit::palette::button.WithAlpha(0.25f));
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->horizontal = false;
    GameObject* content = GameObject::Create("Content", scroll);
    ui::RectTransform* rect = ui::RectTransform::Of(content);
    // Anchored and pivoted at the top edge, the content extends downwards whatever its height, so
    // a short list sits at the top and not in the middle.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = spacing;
    // Otherwise a few rows would be spread over any spare height.
    column->childForceExpandHeight = false;
    scroller->content = rect;
    scroller->viewport = ui::RectTransform::Of(scroll);
    return rect;
}

// The mail box: two tabs, the mail (with its unread badge) and the recent activity, over the list of
// whichever is chosen.
void BuildMailBox(GameObject* canvas, WelcomeManager* manager) {
    // The bottom edge is the continue button's 150 plus a margin on either side of it. On a canvas
    // 1920 high the box runs from 230 to 840, a gap below the calendar's lower edge at 864.
    GameObject* box = MakeArea(canvas, "MailBox", {0, 0}, {1, kCalendarBottom}, {kMargin, 2 * kMargin + kContinueHeight},
                               {-kMargin, -kGap});
    ui::RectTransform* mail = ListArea(box, "MailList", 12);
    manager->emailListDisplay = mail->gameObject();
    manager->emailEntryTemplate = EmailEntryTemplate();

    ui::RectTransform* activity = ListArea(box, "ActivityList", 0);
    auto* list = activity->gameObject()->AddComponent<ActivityList>();
    list->recentActivity = activity;
    list->rowTemplate = ActivityRowTemplate();
    // ListArea returns the content, whose parent is the scroll area. Switching the parent hides
    // the background along with the rows.
    platform::Ref<GameObject> mailArea = mail->gameObject()->parent();
    platform::Ref<GameObject> activityArea = activity->gameObject()->parent();
    // Both lists fill the same rectangle, so just one may be active; the mail is shown first.
    activityArea->SetActive(false);

    // Calling show does not switch anything: it returns the click handler for one tab, with the
    // choice fixed inside. show(true) gives a handler that turns the mail on and the activity off.
    auto show = [mailArea, activityArea](bool mailShown) {
        return [mailArea, activityArea, mailShown] {
            if (mailArea) mailArea->SetActive(mailShown);
            if (activityArea) activityArea->SetActive(!mailShown);
        };
    };
    ui::Button* mailTab = kit::MakeButton(box, "MailButton", "Mail", {0, 1}, {0, 0}, {0, kTabHeight}, show(true));
    // The button is made with no width because the anchors set it: each tab spans half the box
    // less half the gap. In a box 1000 wide that is 488 each, with 24 between them.
    ui::RectTransform* mailRect = ui::RectTransform::Of(mailTab->gameObject());
    mailRect->SetAnchors({0, 1}, {0.5f, 1});
    mailRect->SetOffsetMin({0, -kTabHeight});
    mailRect->SetOffsetMax({-kGap / 2, 0});
    GameObject* label = mailTab->gameObject()->GetComponentInChildren<ui::Text>()->gameObject();
    // Keeps the text off the pictures: the envelope ends 126 from the left and the badge begins
    // 100 from the right.
    ui::RectTransform::Of(label)->Stretch(150, 8, 110, 8);
    auto* button = mailTab->gameObject()->AddComponent<EmailButton>();
    button->emailImage = kit::AddImage(kit::MakeRect(mailTab->gameObject(), "Envelope", {0, 0.5f}, {30, 0}, {96, 96}),
                                       ui::Color::white(), "Icons/emailIcon_Off");
    // Lets a tap on the envelope go to the tab behind it; the badge is treated the same way.
    button->emailImage->raycastTarget = false;
    GameObject* badge = kit::MakeRect(mailTab->gameObject(), "Badge", {1, 0.5f}, {-20, 0}, {80, 80});
    button->emailCountImage = kit::AddImage(badge, ui::Color::FromBytes(210, 50, 50), "UI/Circle");
    button->emailCountImage->raycastTarget = false;
    button->emailCountText = kit::AddText(kit::MakeFill(badge, "Count"), "", 40);
    button->emailCountText->raycastTarget = false;
    manager->emailButton = button;

    ui::Button* activityTab =
        kit::MakeButton(box, "ActivityButton", "Recent Activity", {1, 1}, {0, 0}, {0, kTabHeight}, show(false));
    ui::RectTransform* activityRect = ui::RectTransform::Of(activityTab->gameObject());
    activityRect->SetAnchors({0.5f, 1}, {1, 1});
    activityRect->SetOffsetMin({kGap / 2, -kTabHeight});
    activityRect->SetOffsetMax({0, 0});
}

}  // namespace

// Laid out for a phone held upright and stretched to any other screen: the title along the top, the
// week's calendar below it (four days over three, or one row of seven on a wide screen), the mail box
// filling the middle and the continue button at the bottom, within reach of the thumb.
void BuildWelcomeScene(platform::Scene&) {
    // Comes before the first label is made, as the kit marks each one for localisation when it
    // creates it.
    LanguageSetting::Load();
    auto* manager = GameObject::Create("WelcomeManager")->AddComponent<WelcomeManager>();
    platform::Ref<WelcomeManager> ref = manager;

    GameObject* canvas = kit::MakeCanvas("Canvas");
    kit::AddImage(kit::MakeFill(canvas, "Background"), kit::palette::panel);
    GameObject* title = MakeArea(canvas, "Title", {0, 1}, {1, 1}, {kMargin, -kMargin - kTitleHeight},
                                 {-kMargin, -kMargin});
    manager->dailyRewardText = kit::AddText(title, "", 44, ui::TextAnchor::MiddleCenter, kit::palette::accent);
    manager->dailyRewardText->resizeTextForBestFit = true;
    manager->dailyRewardText->resizeTextMinSize = kit::kMinFont;
    manager->dailyRewardText->resizeTextMaxSize = 48;

    // The top inset of 184 is the margin, the title and a gap. On a canvas 1920 high the calendar
    // runs from 864 to 1736.
    GameObject* calendar = MakeArea(canvas, "Calendar", {0, kCalendarBottom}, {1, 1}, {kMargin, 0},
                                    {-kMargin, -kMargin - kTitleHeight - kGap});
    auto* grid = calendar->AddComponent<ui::GridLayoutGroup>();
    grid->spacing = {kGap, kGap};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    auto* fit = calendar->AddComponent<CalendarLayout>();
    fit->grid = grid;
    // The grid and the layout that fits it must work with the same gap, so both take kGap.
    fit->gap = kGap;
    manager->calendarPanel = calendar;
    manager->dayButton = DayButtonTemplate();

    BuildMailBox(canvas, manager);

    // On the narrowest canvas, 1080 wide, this centred button spans 280 to 800 and the language
    // button 40 to 260. Widening either by much makes them overlap.
    kit::MakeButton(canvas, "ContinueButton", "Continue", {0.5f, 0}, {0, kMargin}, {520, kContinueHeight}, [ref] {
        if (ref) ref->ContinueClick();
    });
    // It starts with neither text nor callback: the label is handed to the selector, and the click
    // can be connected only once the selector exists on the button's own object.
    ui::Button* language = kit::MakeButton(canvas, "LanguageButton", "", {0, 0}, {kMargin, kMargin},
                                           {kLanguageWidth, kContinueHeight});
    auto* selector = language->gameObject()->AddComponent<LanguageSelector>();
    selector->label = language->gameObject()->GetComponentInChildren<ui::Text>();
    platform::Ref<LanguageSelector> pick = selector;
    language->onClick.AddListener([pick] {
        if (pick) pick->Click();
    });
    // The open mail covers the buttons along the bottom, so they take none of its taps.
    manager->emailView = BuildEmailView(canvas);
    BuildRestoreDialog();
}

}  // namespace scenes
