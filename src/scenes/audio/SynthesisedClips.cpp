#include "scenes/audio/SynthesisedClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace scenes {

using platform::Audio;
using platform::AudioClip;

namespace {

constexpr float kTau = 6.28318530718f;

struct Synth {
    int rate;
    std::vector<float> out;
    uint32_t noise = 0x2545F491u;

    explicit Synth(int r, float seconds) : rate(r), out(Count(r, seconds), 0.0f) {}
    static size_t Count(int rate, float seconds) { return static_cast<size_t>(seconds * rate); }
    float t(size_t i) const { return static_cast<float>(i) / rate; }
    float Noise() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise & 0xFFFF) / 32768.0f - 1.0f;
    }
    // A tone from `start` for `len` seconds whose frequency glides from f0 to f1, with a quick attack and
    // an exponential decay.
    void Tone(float start, float len, float f0, float f1, float amp, float decay, int harmonics = 1) {
        size_t a = static_cast<size_t>(start * rate), n = static_cast<size_t>(len * rate);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < out.size(); ++i) {
            float u = static_cast<float>(i) / n;
            float f = f0 + (f1 - f0) * u;
            phase += kTau * f / rate;
            float env = std::min(1.0f, static_cast<float>(i) / (0.004f * rate)) * std::exp(-decay * u);
            float s = 0;
            for (int h = 1; h <= harmonics; ++h) s += std::sin(phase * h) / h;
            out[a + i] += amp * env * s;
        }
    }
    void Normalise(float peak) {
        float m = 1e-6f;
        for (float s : out) m = std::max(m, std::fabs(s));
        for (float& s : out) s *= peak / m;
    }
};

// Registers a clip whose samples `make` writes when it is first played: a headless run, which never
// plays a sound, starts without synthesising a second of them.
void Lazy(const char* name, int rate, float seconds, void (*make)(Synth&)) {
    AudioClip clip;
    clip.name = name;
    clip.frequency = rate;
    clip.lazy = std::make_shared<platform::LazySamples>(Synth::Count(rate, seconds), [rate, seconds, make] {
        Synth s(rate, seconds);
        make(s);
        return std::move(s.out);
    });
    Audio::RegisterClip(clip);
}

}  // namespace

void RegisterSynthesisedClips(int rate) {
    // A low hum of three tones beating slowly, eight seconds with every partial a whole number of
    // cycles long, so the loop has no seam.
    Lazy("Ambient", rate, 8, [](Synth& s) {
        float lp = 0;
        for (size_t i = 0; i < s.out.size(); ++i) {
            float t = s.t(i);
            float swell = 0.6f + 0.4f * std::sin(kTau * 0.25f * t);
            lp += 0.02f * (s.Noise() - lp);
            s.out[i] = swell * (0.5f * std::sin(kTau * 55 * t) + 0.3f * std::sin(kTau * 82.5f * t) +
                                0.2f * std::sin(kTau * 110.125f * t)) +
                       0.6f * lp * (0.7f + 0.3f * std::sin(kTau * 0.125f * t));
        }
        s.Normalise(0.35f);
    });
    // Select: a bright rising blip.
    Lazy("Select", rate, 0.09f, [](Synth& s) {
        s.Tone(0, 0.09f, 880, 1320, 1, 3, 2);
        s.Normalise(0.6f);
    });
    // Close: the same blip falling.
    Lazy("Close", rate, 0.1f, [](Synth& s) {
        s.Tone(0, 0.1f, 990, 560, 1, 3, 2);
        s.Normalise(0.55f);
    });
    // Error: two low buzzes.
    Lazy("Error", rate, 0.3f, [](Synth& s) {
        s.Tone(0, 0.12f, 150, 140, 1, 1.5f, 7);
        s.Tone(0.15f, 0.14f, 150, 130, 1, 1.5f, 7);
        s.Normalise(0.6f);
    });
    // Transaction: a coin ring, two bell partials.
    Lazy("Transaction", rate, 0.45f, [](Synth& s) {
        s.Tone(0, 0.45f, 1568, 1568, 0.7f, 5);
        s.Tone(0.06f, 0.39f, 2093, 2093, 0.8f, 5);
        s.Tone(0.06f, 0.39f, 4186, 4186, 0.2f, 8);
        s.Normalise(0.6f);
    });
    // Warning: an alarm swinging between two pitches.
    Lazy("Warning", rate, 1.2f, [](Synth& s) {
        for (int k = 0; k < 4; ++k)
            s.Tone(k * 0.3f, 0.3f, k % 2 ? 620.0f : 880.0f, k % 2 ? 880.0f : 620.0f, 1, 0.3f, 3);
        s.Normalise(0.6f);
    });
    // Crafting: three metallic clanks with a burst of noise each.
    Lazy("Crafting", rate, 0.7f, [](Synth& s) {
        for (int k = 0; k < 3; ++k) {
            float at = k * 0.22f;
            s.Tone(at, 0.2f, 420 + 60.0f * k, 400 + 60.0f * k, 0.6f, 9, 5);
            size_t a = static_cast<size_t>(at * s.rate);
            for (size_t i = 0; i < static_cast<size_t>(0.03f * s.rate) && a + i < s.out.size(); ++i)
                s.out[a + i] += 0.5f * s.Noise() * (1 - static_cast<float>(i) / (0.03f * s.rate));
        }
        s.Normalise(0.55f);
    });
    // Success: a rising major arpeggio.
    Lazy("Success", rate, 0.7f, [](Synth& s) {
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        for (int k = 0; k < 4; ++k) s.Tone(k * 0.1f, 0.7f - k * 0.1f, notes[k], notes[k], 0.7f, 4, 2);
        s.Normalise(0.6f);
    });
    // Tick2: a dry click.
    Lazy("Tick2", rate, 0.03f, [](Synth& s) {
        s.Tone(0, 0.03f, 2000, 1800, 1, 12, 1);
        s.Normalise(0.5f);
    });
    // DroneEngines: a rising hum under filtered noise, fading out.
    Lazy("DroneEngines", rate, 1.2f, [](Synth& s) {
        float lp = 0, phase = 0;
        for (size_t i = 0; i < s.out.size(); ++i) {
            float u = static_cast<float>(i) / s.out.size();
            phase += kTau * (90 + 140 * u) / s.rate;
            lp += 0.08f * (s.Noise() - lp);
            float env = std::min(1.0f, u * 8) * (1 - u);
            s.out[i] = env * (0.5f * std::sin(phase) + 0.25f * std::sin(2 * phase) + 0.8f * lp);
        }
        s.Normalise(0.55f);
    });
}

}  // namespace scenes
