#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// One playback channel. Playing it again restarts its clip from the beginning, so a channel never
// overlaps itself; PlayOneShot is the way to layer sounds on one source.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    float pitch = 1;  // playback speed: 2 is an octave up and half as long
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `shot` once over whatever the channel is doing, at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip; sound runs on wall time, so pausing the game does not stop the music.
    float time() const { return time_; }
    // Rises on every Play, so the mixer can tell a restart from a channel that simply kept playing.
    uint64_t playCount() const { return playCount_; }

    // Sources on active objects, for the mixer.
    static const std::vector<AudioSource*>& allSources();

    void Awake() override;
    void Describe(Fields& out) const override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    uint64_t playCount_ = 0;
};

// The clip bank and what has been played, for the mixer and for tests.
struct Audio {
    struct Played {
        const AudioSource* source;  // for identity only: the source may be gone by the time it is read
        std::string clip;
        bool oneShot;
        float volume;  // the channel's effective volume at the moment it started
        long long frame;
    };
    struct OneShot {
        AudioClip clip;
        float volume;
        float pitch;
    };

    static void RegisterClip(const AudioClip& clip);
    // A registered clip by name; an unknown name gives a silent clip of that name.
    static AudioClip Clip(const std::string& name);
    static bool HasClip(const std::string& name);
    static void ClearClips();

    // Every Play and PlayOneShot in order, the oldest dropped beyond a few thousand entries.
    static const std::vector<Played>& PlayedForTesting();
    static void ClearPlayedForTesting();
    // One-shots started since the last call; the mixer takes them every frame.
    static std::vector<OneShot> TakeOneShots();

    // Set by a backend that actually makes sound; headless runs leave it false.
    static inline bool deviceOpen = false;

private:
    friend class AudioSource;
    static void Record(const AudioSource* source, const AudioClip& clip, bool oneShot, float volume);
    static void QueueOneShot(const AudioClip& clip, float volume, float pitch);
};

}  // namespace platform
