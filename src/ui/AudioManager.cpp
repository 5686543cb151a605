/*
 * Gives each listed sound an audio channel of its own, then plays, adjusts and reports those
 * channels. InitAudioManager has to run before Play or AdjustVolume has any effect, because it
 * makes the channels and sets their volume from the save. The first manager to awake is the shared
 * instance.
 */
#include "ui/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "persistence/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/util/Numbers.h"

namespace com::Kelmora::Farholm::Scripts {

namespace {

constexpr float kDefaultVolume = 0.7f;

// A volume from the save, kept to 0..1 so an edited file cannot blast or silence-by-NaN the speakers.
float Saved(float volume) {
    // NaN has to be caught before the clamp: it compares false with both bounds, so clamp would
    // hand it back unchanged.
    if (std::isnan(volume)) return kDefaultVolume;
    return std::clamp(volume, 0.0f, 1.0f);
}

// Without a loaded save both kinds of sound start at the default volume. The save is read only at
// this call, so a later change to it does not move existing channels by itself.
float VolumeOf(SoundType type) {
    const auto& data = SaveSystem::data;
    if (!data) return kDefaultVolume;
    return Saved(type == SoundType::Music ? data->musicVolume : data->soundVolume);
}

}  // namespace

void AudioManager::Awake() {
    if (!instance) instance = this;
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::InitAudioManager() {
    for (Sound& sound : sounds) {
        // A second set-up reuses the channels instead of stacking new ones beside them.
        platform::AudioSource* source = sound.source.get();
        if (!source) source = gameObject()->AddComponent<platform::AudioSource>();
        source->clip = sound.audioClip;
        source->volume = VolumeOf(sound.soundType);
        source->pitch = sound.pitch;
        source->loop = sound.loop;
        sound.source = source;
    }
}

void AudioManager::Play(const std::string& name) {
    for (Sound& sound : sounds) {
        if (sound.name != name) continue;
        // The first match ends the search even when it has no channel yet, so a second sound of
        // the same name is never reached.
        if (platform::AudioSource* source = sound.source.get()) source->Play();
        return;
    }
}

void AudioManager::AdjustVolume(const platform::AudioClip& clip, float volume) {
    // Goes through the whole list, unlike Play, because several sounds may share one clip. The
    // volume is set as given, without the clamp used for saved values.
    for (Sound& sound : sounds)
        if (platform::AudioSource* source = sound.source.get(); source && source->clip == clip)
            source->volume = volume;
}

void AudioManager::Describe(Fields& out) const {
    for (const Sound& sound : sounds) {
        const platform::AudioSource* source = sound.source.get();
        out.emplace_back(sound.name, source ? platform::FormatGeneral(source->volume) : "none");
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
