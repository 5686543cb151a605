#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/VoiceMixer.h"

namespace platform::sdl {

// Plays the scene's audio sources through one SDL audio device, mixed by a VoiceMixer.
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
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::unique_ptr<VoiceMixer> voices_;  // shared with the audio thread under the device lock
};

}  // namespace platform::sdl
