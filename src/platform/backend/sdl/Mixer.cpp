#include "platform/backend/sdl/Mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

Mixer::~Mixer() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int Mixer::activeVoices() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    int n = static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
    SDL_UnlockAudioDevice(device_);
    return n;
}

void Mixer::Sync() {
    std::vector<Audio::OneShot> shots = Audio::TakeOneShots();
    if (!device_) return;
    const auto& sources = AudioSource::allSources();
    SDL_LockAudioDevice(device_);
    // Channels whose source stopped, paused or vanished fall silent.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     if (!v.owner) return v.finished;
                                     auto it = std::find(sources.begin(), sources.end(), v.owner);
                                     return it == sources.end() || !(*it)->isPlaying();
                                 }),
                  voices_.end());
    for (const AudioSource* src : sources) {
        if (!src->isPlaying() || src->clip.sampleCount() == 0) continue;
        auto it =
            std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == src; });
        if (it == voices_.end()) {
            voices_.push_back({});
            it = voices_.end() - 1;
            it->owner = src;
            it->playCount = src->playCount() - 1;  // forces the start below
        }
        if (it->playCount != src->playCount() || it->samples != src->clip.samples) {
            it->samples = src->clip.samples;
            it->position = 0;
            it->finished = false;
            it->playCount = src->playCount();
        }
        it->volume = src->mute ? 0.0f : std::max(0.0f, src->volume);
        it->step = std::max(0.0f, src->pitch) * src->clip.frequency / static_cast<double>(rate_);
        it->loop = src->loop;
    }
    for (const auto& s : shots) {
        if (s.clip.sampleCount() == 0 || voices_.size() > 64) continue;
        Voice v;
        v.samples = s.clip.samples;
        v.volume = s.volume;
        v.step = std::max(0.0f, s.pitch) * s.clip.frequency / static_cast<double>(rate_);
        voices_.push_back(v);
    }
    SDL_UnlockAudioDevice(device_);
}

void Mixer::Callback(void* self, uint8_t* stream, int bytes) {
    auto* m = static_cast<Mixer*>(self);
    m->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * m->channels_));
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames * channels_, 0.0f);
    for (Voice& v : voices_) {
        if (v.finished || !v.samples) continue;
        const std::vector<float>& s = *v.samples;
        const double n = static_cast<double>(s.size());
        for (int f = 0; f < frames; ++f) {
            if (v.position >= n) {
                if (!v.loop || n == 0) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, n);
            }
            auto i = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            float a = s[i], b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            float x = (a + (b - a) * frac) * v.volume;
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += x;
            v.position += v.step;
        }
    }
    // A soft knee instead of hard clipping when many sounds pile up.
    for (int i = 0; i < frames * channels_; ++i) {
        float x = out[i];
        out[i] =
            std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5), x);
    }
}

}  // namespace platform::sdl
