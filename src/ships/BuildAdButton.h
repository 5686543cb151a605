#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdListener.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

// The video button of an upgrade panel: a rewarded break watched to the end takes half an hour off the
// upgrade the panel shows, after which the button rests for five minutes.
class BuildAdButton : public platform::Component, public platform::ads::AdListener {
public:
    // The rest after a reward; also the most a clock set back can leave.
    static constexpr double kRestSeconds = 5 * 60;

    // The advertising game identifier; our own sponsor break does not need one.
    std::string gameId = "farholm";
    platform::Ref<platform::ui::Button> myButton;
    std::string myPlacementId = "rewardedVideo";
    float bonusTime = 1800;

    void ShowRewardedVideo();

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& message) override;
    void OnAdStarted(const std::string& placementId) override;
    void OnAdFinished(const std::string& placementId, platform::ads::ShowResult result) override;

    // Brings SaveData.nextVideoTime back to at most the rest from now: a clock set back, or a damaged
    // save, must not keep the button resting for years. True when it had to.
    static bool CapNextVideoTime();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Takes the bonus off the upgrade running in the panel around the button; false when none runs.
    bool SpeedUpUpgrade();
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
