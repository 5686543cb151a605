#pragma once

#include <string>
#include <utility>

#include "platform/ads/AdProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}

namespace platform::ads {

class SponsorBreak;

// The words the card shows. The engine cannot read the game's texts: they are English until the game
// hands over its own, in the player's language.
struct SponsorTexts {
    std::string title = "Sponsored break";
    std::string message = "Thanks for supporting the station!";
    std::string hint = "Watch to the end for your reward";
    std::string testMode = "Test";
    std::string close = "Close";
};

// The full-screen card of a sponsor break: a countdown the player may cut short with the close button.
class SponsorCard : public Component {
public:
    float remaining = 15;
    Ref<ui::Text> countdownText;
    SponsorBreak* owner = nullptr;

    // The close button: the break ends early, without its reward.
    void Close();
    void Update() override;
    void OnDestroy() override;

private:
    friend class SponsorBreak;
    void End(ShowResult result);
    bool ended_ = false;
};

// Our own provider, used while the game has no advertising partner: the rewarded placement plays as a
// sponsor card over the whole screen that counts down fifteen seconds. Seeing it through is a finished
// show, closing it early a skipped one, and a card that disappears with its scene a failed one.
class SponsorBreak : public AdProvider {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr float kSeconds = 15;

    ~SponsorBreak() override;

    void Initialize(const std::string& gameId, bool testMode, Notices notices) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    // The card on screen, or null.
    SponsorCard* card() const { return card_.get(); }

    // The words of every card shown from now on.
    static void SetTexts(SponsorTexts texts) { texts_ = std::move(texts); }
    static const SponsorTexts& texts() { return texts_; }

private:
    friend class SponsorCard;
    void Ended(const std::string& placementId, ShowResult result);

    Notices notices_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string showing_;
    Ref<SponsorCard> card_;
    static inline SponsorTexts texts_;
};

}  // namespace platform::ads
