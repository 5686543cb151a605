#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/welcome/DayButtonTemplate.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;
using platform::GameObject;
namespace ui = platform::ui;

namespace {

constexpr float kTitleHeight = 120;
constexpr float kCalendarGap = 24;
constexpr float kContinueHeight = 150;
constexpr float kMargin = 40;

// A band across the whole width of the parent, `top` below its upper edge.
GameObject* MakeTopBand(GameObject* parent, const std::string& name, float top, float height) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -top};
    rect->sizeDelta = {-2 * kMargin, height};
    return o;
}

}  // namespace

// Laid out for a phone held upright: the title, the week's calendar of two rows (one on a wide
// screen), the mail box filling the middle and the continue button at the bottom, within reach of
// the thumb.
void BuildWelcomeScene(platform::Scene&) {
    auto* manager = GameObject::Create("WelcomeManager")->AddComponent<WelcomeManager>();
    platform::Ref<WelcomeManager> ref = manager;

    GameObject* canvas = kit::MakeCanvas("Canvas");
    kit::AddImage(kit::MakeFill(canvas, "Background"), kit::palette::panel);
    manager->dailyRewardText =
        kit::AddText(MakeTopBand(canvas, "Title", kMargin, kTitleHeight), "", 44, ui::TextAnchor::MiddleCenter,
                     kit::palette::accent);

    const float calendarTop = kMargin + kTitleHeight + kCalendarGap;
    const float calendarHeight = 2 * kDayCellSize.y + kCalendarGap;
    GameObject* calendar = MakeTopBand(canvas, "Calendar", calendarTop, calendarHeight);
    auto* grid = calendar->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kDayCellSize;
    grid->spacing = {kCalendarGap, kCalendarGap};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    manager->calendarPanel = calendar;
    manager->dayButton = DayButtonTemplate();

    // The mail box's place, between the calendar and the continue button.
    GameObject* mail = GameObject::Create("MailBox", canvas);
    ui::RectTransform::Of(mail)->Stretch(kMargin, 2 * kMargin + kContinueHeight, kMargin,
                                         calendarTop + calendarHeight + kCalendarGap);

    kit::MakeButton(canvas, "ContinueButton", "Continue", {0.5f, 0}, {0, kMargin}, {520, kContinueHeight},
                    [ref] {
                        if (ref) ref->ContinueClick();
                    });
}

}  // namespace scenes
