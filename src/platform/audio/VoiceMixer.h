#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioSource;

// Mixes the scene's audio sources into interleaved float frames: one voice per playing source (so a
// restart cuts the old sound), plus the one-shots, with volume, pitch and looping. Each client's sound
// output owns one and asks it for frames; the caller keeps Sync and Mix from running at once.
class VoiceMixer {
public:
    VoiceMixer(int rate, int channels) : rate_(rate), channels_(channels) {}

    // Brings the voices in line with the sources and starts the one-shots queued since last time; once
    // a frame.
    void Sync();
    // Fills `frames` frames of `out` (frames x channels floats).
    void Mix(float* out, int frames);
    int activeVoices() const;
    int channels() const { return channels_; }

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        double step = 1;
        float volume = 1;
        bool loop = false;
        bool finished = false;
        const AudioSource* owner = nullptr;  // null for a one-shot
        uint64_t playCount = 0;
    };

    int rate_;
    int channels_;
    std::vector<Voice> voices_;
};

}  // namespace platform
