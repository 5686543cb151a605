/*
 * Ties a panel's button to a rewarded video that brings the end of a running upgrade closer. A
 * click runs ShowRewardedVideo, and the ad system reports back through the OnAd callbacks. A video
 * watched to the end goes to SpeedUpUpgrade, which finds the upgrade through the panels above the
 * button. Success starts a rest, kept in the save data as nextVideoTime, and Update holds the
 * button disabled until it is over.
 */
#include "ships/BuildAdButton.h"

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/ShipData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/SponsorBreak.h"
#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/io/Debug.h"
#include "platform/ui/Button.h"
#include "ships/ShipManager.h"
#include "ships/ShipUpgrade.h"
#include "station/ModuleUpgrade.h"
#include "station/SpaceStation.h"
#include "station/StationModuleBase.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

// Looks at `o` itself first, then at each parent up to the root, so the nearest panel wins. Null
// when no object on the way has a T, or when `o` is null.
template <class T>
T* PanelAbove(const platform::GameObject* o) {
    for (; o; o = o->parent())
        if (T* panel = o->GetComponent<T>()) return panel;
    return nullptr;
}

// `t` moved `seconds` earlier, no earlier than the calendar's start.
platform::DateTime Earlier(const platform::DateTime& t, double seconds) {
    const auto ticks = static_cast<int64_t>(seconds * platform::TimeSpan::TicksPerSecond);
    // Compared before subtracting, so the tick count never goes negative: a time at tick 100 moved
    // by 250 ticks gives tick 0. The kind of `t` is kept either way.
    return t.Ticks() > ticks ? platform::DateTime(t.Ticks() - ticks, t.Kind()) : platform::DateTime(0, t.Kind());
}

}  // namespace

void BuildAdButton::Start() {
    platform::ui::Button* button = myButton.get();
    if (button) {
        button->interactable = platform::ads::Advertisement::IsReady(myPlacementId);
        // The listener holds a Ref rather than `this`, so a click after the component is gone does
        // nothing.
        const platform::Ref<BuildAdButton> self = this;
        button->onClick.AddListener([self] {
            if (self) self->ShowRewardedVideo();
        });
    }
    // Registered before Initialize, so a callback raised while it runs is not missed. OnDestroy
    // undoes the registration.
    platform::ads::Advertisement::AddListener(this);
    platform::ads::Advertisement::Initialize(gameId, true);
}

void BuildAdButton::OnDestroy() { platform::ads::Advertisement::RemoveListener(this); }

// Keeps nextVideoTime at most one rest ahead of the clock, and returns true only when it had to
// change it. With a rest of five minutes, a video due at 12:05 when the clock is set back to 11:00
// becomes due at 11:05 instead of an hour later.
bool BuildAdButton::CapNextVideoTime() {
    if (!SaveSystem::data) return false;
    const platform::DateTime latest = platform::Clock::Now().AddSeconds(kRestSeconds);
    if (SaveSystem::data->nextVideoTime <= latest) return false;
    SaveSystem::data->nextVideoTime = latest;
    platform::Debug::LogWarning("The next rewarded video was due after the rest; it is now due in five minutes.");
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
    return true;
}

void BuildAdButton::Update() {
    CapNextVideoTime();
    platform::ui::Button* button = myButton.get();
    if (!button || !SaveSystem::data) return;
    button->interactable = platform::Clock::Now() > SaveSystem::data->nextVideoTime;
}

void BuildAdButton::ShowRewardedVideo() {
    // Our own sponsor card cannot read the game's table: it is handed its words in the player's language.
    using Localizations::LocalizationSystem;
    platform::ads::SponsorBreak::SetTexts({LocalizationSystem::GetLocalisedValue("Sponsored break"),
                                           LocalizationSystem::GetLocalisedValue("Thanks for supporting the station!"),
                                           LocalizationSystem::GetLocalisedValue("Watch to the end for your reward"),
                                           LocalizationSystem::GetLocalisedValue("Test"),
                                           LocalizationSystem::GetLocalisedValue("Close")});
    platform::ads::Advertisement::Show(myPlacementId, this);
}

void BuildAdButton::OnAdReady(const std::string& placementId) {
    if (platform::ui::Button* button = myButton.get()) button->interactable = placementId == myPlacementId;
}

void BuildAdButton::OnAdError(const std::string& message) { platform::Debug::Log(message); }

void BuildAdButton::OnAdStarted(const std::string&) {}

void BuildAdButton::OnAdFinished(const std::string&, platform::ads::ShowResult result) {
    switch (result) {
        case platform::ads::ShowResult::Failed:
            platform::Debug::LogWarning("The ad did not finish due to an error.");
            return;
        case platform::ads::ShowResult::Skipped:
            return;
        case platform::ads::ShowResult::Finished:
            break;
    }
    // A rest starts only if an upgrade was really shortened; with none running, the player may
    // watch again at once.
    if (!SpeedUpUpgrade() || !SaveSystem::data) return;
    SaveSystem::data->nextVideoTime = platform::Clock::Now().AddSeconds(kRestSeconds);
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

// Shortens at most one upgrade by bonusTime seconds: 600 turns an end at 12:30 into 12:20. A panel
// without a running upgrade falls through to the next kind. Only the end time moves here, possibly
// into the past; completing the upgrade is not done here.
bool BuildAdButton::SpeedUpUpgrade() {
    if (const ModuleUpgrade* panel = PanelAbove<ModuleUpgrade>(gameObject())) {
        if (StationModuleData* data = panel->moduleData(); data && data->upgradeCompleteTime) {
            data->upgradeCompleteTime = Earlier(*data->upgradeCompleteTime, bonusTime);
            return true;
        }
    }
    if (const StationModuleBase* panel = PanelAbove<StationModuleBase>(gameObject())) {
        if (StationModuleData* data = panel->moduleData(); data && data->upgradeCompleteTime) {
            data->upgradeCompleteTime = Earlier(*data->upgradeCompleteTime, bonusTime);
            return true;
        }
    }
    if (const Ships::ShipUpgrade* page = PanelAbove<Ships::ShipUpgrade>(gameObject())) {
        if (Ships::ShipData* data = page->shipData(); data && data->upgradeCompleteTime) {
            data->upgradeCompleteTime = Earlier(*data->upgradeCompleteTime, bonusTime);
            return true;
        }
    }
    return false;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
