/*
 * Plays the rewarded placement as a full-screen countdown card built from UI objects. Show creates
 * the card and sends started; the card then counts itself down in Update and ends by running out,
 * by the close button or by being destroyed. Whichever comes first sets ended_, so one show gives
 * one result, which goes back through Ended to the finished notice. Card and provider point at
 * each other, and either may go first.
 */
#include "platform/ads/SponsorBreak.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ads {

namespace {

constexpr ui::Color kBackdrop{0.03f, 0.04f, 0.08f, 1};
constexpr ui::Color kCard{0.10f, 0.16f, 0.30f, 1};
constexpr ui::Color kGold{1.0f, 0.77f, 0.25f, 1};
constexpr ui::Color kLight{0.92f, 0.94f, 0.97f, 1};

// Anchors are fractions of the parent, and zero offsets make the part fill them exactly: 0.08 to
// 0.92 across a parent 1000 wide gives 840.
GameObject* Part(GameObject* parent, const std::string& name, Vector2 min, Vector2 max) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return o;
}

ui::Text* Words(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text,
                int size, ui::Color color) {
    auto* t = Part(parent, name, min, max)->AddComponent<ui::Text>(text);
    t->fontSize = size;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->color = color;
    // Labels let taps through; otherwise the text covering the close button could take the tap
    // meant for it.
    t->raycastTarget = false;
    return t;
}

// Rounds up, so 14.2 reads "15" and 0.3 still reads "1"; "0" appears only once the time is used
// up, and negative values are held there.
std::string CountdownText(float remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(remaining, 0.0f))));
}

}  // namespace

// --- The card ------------------------------------------------------------------------------------------

void SponsorCard::Update() {
    if (ended_) return;
    // Real seconds: a paused game does not stretch the break.
    remaining -= Time::unscaledDeltaTime;
    if (ui::Text* text = countdownText.get()) {
        std::string shown = CountdownText(remaining);
        // Assigned only when the whole second changes, not on each frame.
        if (text->text != shown) text->text = std::move(shown);
    }
    if (remaining <= 0) End(ShowResult::Finished);
}

void SponsorCard::Close() {
    if (!ended_) End(ShowResult::Skipped);
}

// Reports a failed show only if the card goes without having ended; after End the flag is already
// set and nothing more is sent.
void SponsorCard::OnDestroy() {
    if (!ended_) {
        ended_ = true;
        if (owner) owner->Ended(owner->showing_, ShowResult::Failed);
    }
}

void SponsorCard::End(ShowResult result) {
    // Must precede Destroy, so that OnDestroy does not report a second result.
    ended_ = true;
    Destroy(gameObject());
    if (owner) owner->Ended(owner->showing_, result);
}

// --- The provider --------------------------------------------------------------------------------------

SponsorBreak::~SponsorBreak() {
    // A card still on screen outlives the provider and counts on, but with a null owner it reports
    // to nobody.
    if (SponsorCard* card = card_.get()) card->owner = nullptr;
}

void SponsorBreak::Initialize(const std::string&, bool testMode, Notices notices) {
    notices_ = std::move(notices);
    initialized_ = true;
    testMode_ = testMode;
    // Sent last, when IsReady already answers true for a listener that asks at once.
    if (notices_.ready) notices_.ready(kRewardedPlacement);
}

bool SponsorBreak::IsReady(const std::string& placementId) const {
    return initialized_ && placementId == kRewardedPlacement && !card_;
}

void SponsorBreak::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        if (notices_.error) notices_.error("The placement " + placementId + " cannot be shown now.");
        return;
    }
    // Kept because the card hands this name back when the show ends.
    showing_ = placementId;
    GameObject* root = GameObject::Create("SponsorBreak");
    ui::RectTransform::Of(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->uiScaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->screenMatchMode = ui::Canvas::ScreenMatchMode::Expand;
    canvas->referenceResolution = {1080, 1920};
    // Above every panel of the game, so nothing under the card takes a tap.
    canvas->sortingOrder = 1000;
    root->AddComponent<ui::EventSystem>();
    auto* card = root->AddComponent<SponsorCard>();
    card->owner = this;
    card->remaining = kSeconds;
    // From here IsReady is false, which keeps a second card from opening over this one.
    card_ = card;

    GameObject* backdrop = Part(root, "Backdrop", {0, 0}, {1, 1});
    backdrop->AddComponent<ui::Image>()->color = kBackdrop;
    GameObject* panel = Part(backdrop, "Card", {0.08f, 0.25f}, {0.92f, 0.75f});
    panel->AddComponent<ui::Image>()->color = kCard;
    Words(panel, "Title", {0.05f, 0.78f}, {0.95f, 0.95f}, texts_.title, 64, kGold);
    Words(panel, "Message", {0.05f, 0.62f}, {0.95f, 0.78f}, texts_.message, 40, kLight);
    card->countdownText = Words(panel, "Countdown", {0.3f, 0.3f}, {0.7f, 0.6f}, CountdownText(kSeconds), 160, kLight);
    Words(panel, "Hint", {0.05f, 0.18f}, {0.95f, 0.3f}, texts_.hint, 36, kLight);
    if (testMode_) Words(panel, "TestMode", {0.05f, 0.02f}, {0.4f, 0.12f}, texts_.testMode, 32, kGold);

    GameObject* close = Part(backdrop, "CloseButton", {0.72f, 0.9f}, {0.96f, 0.98f});
    close->AddComponent<ui::Image>()->color = kCard;
    // The handler holds a Ref rather than the bare pointer, so a click after the card is gone does
    // nothing.
    Ref<SponsorCard> ref = card;
    close->AddComponent<ui::Button>()->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    Words(close, "Text", {0, 0}, {1, 1}, texts_.close, 44, kLight);

    // Sent once the card is complete, as the listener runs inside this call.
    if (notices_.started) notices_.started(placementId);
}

void SponsorBreak::Ended(const std::string& placementId, ShowResult result) {
    // Cleared before the notice, so a listener may start the next show from its finished handler.
    card_ = nullptr;
    if (notices_.finished) notices_.finished(placementId, result);
}

}  // namespace platform::ads
