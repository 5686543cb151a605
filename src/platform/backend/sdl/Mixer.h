#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioSource;
}

namespace platform::sdl {

// Plays the scene's audio sources through one SDL audio device: one voice per playing source (so a
// restart cuts the old sound), plus the one-shots, mixed with volume, pitch and looping.
class Mixer {
public:
    // False, with the reason, when the machine has no audio device; the game then runs silent.
    bool Open(std::string& error);
    ~Mixer();
    // Brings the voices in line with the sources; once a frame.
    void Sync();
    bool open() const { return device_ != 0; }
    int activeVoices() const;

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
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Mix(float* out, int frames);

    uint32_t device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    std::vector<Voice> voices_;  // shared with the audio thread under the device lock
};

}  // namespace platform::sdl
