#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

// The pause menu: the music and sound volumes, their mutes, the version, the about panel, the link to
// the players' community and the way out of the game. The game stands still while it is open.
class PauseUIManager : public platform::Component {
public:
    // The main canvas, whose hub shows the overlay again.
    platform::Ref<platform::GameObject> mainUI;
    platform::Ref<platform::ui::Slider> musicVolumeSlider, soundVolumeSlider;
    platform::Ref<platform::GameObject> aboutPanel;
    bool isMusicMuted = false, isSoundMuted = false;
    platform::Ref<platform::ui::Text> versionText;
    // The community chat's invite link, a setting of the build.
    std::string communityLink;

    // A muted kind comes back at this volume, whatever it was before.
    static constexpr float kUnmutedVolume = 0.7f;

    void Start() override;
    void Update() override;

    void Back();
    void Quit();
    void AdjustMusic(float value);
    void AdjustSound(float value);
    void InitPauseMenu(float music, float sound);
    void ShowAboutPanel();
    void CloseAboutPanel();
    void MuteMusicChecked();
    void MuteSoundChecked();
    void GotoDiscord();

private:
    int revision_ = -1;
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
