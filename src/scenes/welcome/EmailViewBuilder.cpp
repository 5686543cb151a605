/*
 * Assembles the opened-mail screen from fixed bands and fills in the EmailView fields that point
 * at them. Positions are measured from the top for the subject, sender and addressee, and from the
 * bottom for the buttons and rewards; the body stretches over what is left between. The claim
 * button calls the view itself, while the close button goes through the WelcomeManager.
 */
#include "scenes/welcome/EmailViewBuilder.h"

#include "platform/ui/LayoutGroup.h"
#include "scenes/UiKit.h"
#include "scenes/welcome/MailTemplates.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Emails::EmailView;
using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;
using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kMargin = 40;
constexpr float kButtonHeight = 150;
constexpr float kRewardsHeight = 180;

// Lays a text across the panel, `top` below its upper edge. Offsets count upward from the top
// anchor, hence the negative values: the subject, top 40 and height 130, runs from -170 to -40. A
// long text shrinks from `size` down to kMinFont.
ui::Text* Line(GameObject* parent, const char* name, float top, float height, int size, ui::Color color,
               ui::TextAnchor alignment = ui::TextAnchor::MiddleLeft) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform* rect = ui::RectTransform::Of(o);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetOffsetMin({kMargin, -top - height});
    rect->SetOffsetMax({-kMargin, -top});
    ui::Text* text = kit::AddText(o, "", size, alignment, color);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = kit::kMinFont;
    text->resizeTextMaxSize = size;
    return text;
}

}  // namespace

EmailView* BuildEmailView(GameObject* canvas) {
    GameObject* panel = kit::MakeFill(canvas, "EmailView");
    kit::AddImage(panel, kit::palette::panel.WithAlpha(1));
    auto* view = panel->AddComponent<EmailView>();

    view->subjectText = Line(panel, "Subject", kMargin, 130, 52, kit::palette::accent);
    view->fromText = Line(panel, "From", kMargin + 140, 64, 36, kit::palette::dimText);
    view->toText = Line(panel, "To", kMargin + 210, 64, 36, kit::palette::dimText);

    // The button and a margin on either side: 230. Rewards take 230 to 410 and the body starts at
    // 450, so changing a height here moves both.
    const float bottom = 2 * kMargin + kButtonHeight;
    GameObject* body = GameObject::Create("Body", panel);
    ui::RectTransform* bodyRect = ui::RectTransform::Of(body);
    bodyRect->Stretch(kMargin, bottom + kRewardsHeight + kMargin, kMargin, kMargin + 300);
    view->bodyText = kit::AddText(body, "", 40, ui::TextAnchor::UpperLeft);
    view->bodyText->resizeTextForBestFit = true;
    view->bodyText->resizeTextMinSize = kit::kMinFont;
    view->bodyText->resizeTextMaxSize = 40;

    GameObject* rewards = GameObject::Create("Rewards", panel);
    ui::RectTransform* rewardsRect = ui::RectTransform::Of(rewards);
    rewardsRect->SetAnchors({0, 0}, {1, 0});
    rewardsRect->SetOffsetMin({kMargin, bottom});
    rewardsRect->SetOffsetMax({-kMargin, bottom + kRewardsHeight});
    auto* row = rewards->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    // Reward cells keep the 200 by 170 of their template, which fits the row's 180.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    view->rewardPanel = rewards;
    view->rewardTemplate = RewardIconTemplate();

    platform::Ref<EmailView> ref = view;
    // Offsets 520 apart and widths of 480 leave 40 between the two buttons.
    ui::Button* claim = kit::MakeButton(panel, "ClaimButton", "Claim", {0.5f, 0}, {-260, kMargin},
                                        {480, kButtonHeight}, [ref] {
                                            if (ref) ref->ClaimEmailRewards();
                                        });
    view->claimButton = claim;
    view->claimText = claim->gameObject()->GetComponentInChildren<ui::Text>();
    // The manager is looked up at the click, not captured, so none is needed while building.
    kit::MakeButton(panel, "CloseButton", "Close", {0.5f, 0}, {260, kMargin}, {480, kButtonHeight}, [] {
        if (WelcomeManager::instance) WelcomeManager::instance->CloseEmailPanel();
    });
    panel->SetActive(false);
    return view;
}

}  // namespace scenes
