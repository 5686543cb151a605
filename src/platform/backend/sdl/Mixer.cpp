/*
 * Opens an SDL playback device whose audio thread pulls mixed samples out of a VoiceMixer, while
 * the game thread updates that same VoiceMixer once a frame. The device lock keeps the two apart.
 * Without a device, Sync just discards pending one-shot sounds.
 */
#include "platform/backend/sdl/Mixer.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioSource.h"

namespace platform::sdl {

bool Mixer::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (!std::getenv("SDL_AUDIODRIVER")) {
        // SDL's own choice tries every driver even on a machine with no sound at all, and their libraries
        // fill the console with complaints; only the drivers that can find something here are tried.
        namespace fs = std::filesystem;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::string rt = runtime ? runtime : "";
        bool cards = fs::exists("/dev/snd") || fs::exists("/dev/dsp");
        bool pulse = std::getenv("PULSE_SERVER") || (!rt.empty() && fs::exists(rt + "/pulse/native"));
        bool pipewire = !rt.empty() && fs::exists(rt + "/pipewire-0");
        bool started = false;
        for (int i = 0; i < SDL_GetNumAudioDrivers() && !started; ++i) {
            std::string name = SDL_GetAudioDriver(i);
            // Any other driver, such as alsa, is worth trying only with a sound device node
            // present; the dummy and disk drivers start but nobody hears them.
            bool worth = name == "pulseaudio"                  ? pulse
                         : name == "pipewire"                  ? pipewire
                         : (name == "dummy" || name == "disk") ? false
                                                               : cards;
            if (worth) started = SDL_AudioInit(name.c_str()) == 0;
        }
        if (!started) {
            error =
                cards || pulse || pipewire ? "no audio driver could start" : "no sound card or sound server";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // Only the rate may differ from the request, so the callback can count on float samples and
    // two channels.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Has to exist before the device is unpaused, as the callback uses it without a check.
    voices_ = std::make_unique<VoiceMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

Mixer::~Mixer() {
    if (device_) {
        // Ends the callbacks before voices_ is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int Mixer::activeVoices() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = voices_->activeVoices();
    SDL_UnlockAudioDevice(device_);
    return n;
}

void Mixer::Sync() {
    if (!device_) {
        Audio::TakeOneShots();  // nobody will hear them
        return;
    }
    SDL_LockAudioDevice(device_);
    voices_->Sync();
    SDL_UnlockAudioDevice(device_);
}

// Runs on SDL's audio thread with the device lock already held.
void Mixer::Callback(void* self, uint8_t* stream, int bytes) {
    VoiceMixer& m = *static_cast<Mixer*>(self)->voices_;
    // Bytes to frames: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024.
    m.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * m.channels()));
}

}  // namespace platform::sdl
