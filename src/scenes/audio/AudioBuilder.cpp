/*
 * Creates the AudioManager object under the world and fills its sound list with one looping music
 * entry and nine effects. A clip is looked up by name as its entry is made, so the synthesised
 * clips, when they are needed, have to be registered before the first lookup.
 */
#include "scenes/audio/AudioBuilder.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "scenes/audio/SynthesisedClips.h"
#include "ui/AudioManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::AudioManager;
using com::Kelmora::Farholm::Scripts::Sound;
using com::Kelmora::Farholm::Scripts::SoundType;

namespace {

Sound Effect(const std::string& name) {
    Sound s;
    s.audioClip = platform::Audio::Clip(name);
    s.name = name;
    s.soundType = SoundType::Sound;
    return s;
}

}  // namespace

void BuildAudio(MainViewContext& ctx) {
    auto* audio = platform::GameObject::Create("AudioManager", ctx.world)->AddComponent<AudioManager>();

    // Unless a backend has loaded recorded sounds of its own.
    if (!platform::Audio::HasClip("Ambient")) RegisterSynthesisedClips();

    // Written out rather than made by Effect, which would mark it SoundType::Sound and leave loop
    // at its default.
    Sound ambient;
    ambient.audioClip = platform::Audio::Clip("Ambient");
    ambient.name = "Ambient";
    ambient.loop = true;
    ambient.soundType = SoundType::Music;
    audio->sounds.push_back(ambient);

    // Whoever registers Ambient has to supply these names too, since that one clip decides whether
    // the synthesised set is added.
    for (const char* name : {"Select", "Close", "Error", "Transaction", "Warning", "Crafting", "Success",
                             "Tick2", "DroneEngines"})
        audio->sounds.push_back(Effect(name));
}

}  // namespace scenes
