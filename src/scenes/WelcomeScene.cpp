#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/welcome/CalendarLayout.h"
#include "scenes/welcome/DayButtonTemplate.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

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

GameObject* MakeArea(GameObject* parent, const std::string& name, platform::Vector2 anchorMin,
                     platform::Vector2 anchorMax, platform::Vector2 offsetMin, platform::Vector2 offsetMax) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return o;
}

}  // namespace

// Laid out for a phone held upright and stretched to any other screen: the title along the top, the
// week's calendar below it (four days over three, or one row of seven on a wide screen), the mail box
// filling the middle and the continue button at the bottom, within reach of the thumb.
void BuildWelcomeScene(platform::Scene&) {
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

    GameObject* calendar = MakeArea(canvas, "Calendar", {0, kCalendarBottom}, {1, 1}, {kMargin, 0},
                                    {-kMargin, -kMargin - kTitleHeight - kGap});
    auto* grid = calendar->AddComponent<ui::GridLayoutGroup>();
    grid->spacing = {kGap, kGap};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    auto* fit = calendar->AddComponent<CalendarLayout>();
    fit->grid = grid;
    fit->gap = kGap;
    manager->calendarPanel = calendar;
    manager->dayButton = DayButtonTemplate();

    // The mail box's place, between the calendar and the continue button.
    MakeArea(canvas, "MailBox", {0, 0}, {1, kCalendarBottom}, {kMargin, 2 * kMargin + kContinueHeight},
             {-kMargin, -kGap});

    kit::MakeButton(canvas, "ContinueButton", "Continue", {0.5f, 0}, {0, kMargin}, {520, kContinueHeight},
                    [ref] {
                        if (ref) ref->ContinueClick();
                    });
}

}  // namespace scenes
