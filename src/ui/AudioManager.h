#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {

enum class SoundType : int32_t { Music = 0, Sound = 1 };

// One named clip of the scene and the channel made for it.
struct Sound {
    platform::AudioClip audioClip;
    std::string name;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    platform::Ref<platform::AudioSource> source;
    SoundType soundType = SoundType::Sound;
};

// Plays the main view's sounds by name, each on a channel of its own, so playing a sound again
// restarts it instead of layering it over itself. Music and effects take their volumes from the save.
class AudioManager : public platform::Component {
public:
    static inline AudioManager* instance = nullptr;

    std::vector<Sound> sounds;

    // Makes the channels; until then nothing plays.
    void InitAudioManager();
    // Restarts the first sound of that name; an unknown name plays nothing.
    void Play(const std::string& name);
    // Sets the volume of every channel that plays `clip`.
    void AdjustVolume(const platform::AudioClip& clip, float volume);

    void Awake() override;
    void OnDestroy() override;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts
