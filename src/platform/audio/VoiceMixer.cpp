/*
 * Turns the state of the audio sources into mixed samples in two steps. Sync matches the voice
 * list to the sources and adds the queued one-shots; Mix then steps through those voices and sums
 * them into the output buffer. Both change voices_ without a lock. Mix only marks a voice
 * finished, and removing entries is left to Sync.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

int VoiceMixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

void VoiceMixer::Sync() {
    std::vector<Audio::OneShot> shots = Audio::TakeOneShots();
    const auto& sources = AudioSource::allSources();
    // Channels whose source stopped, paused or vanished fall silent.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     // An owned voice stays even when finished: if it were erased,
                                     // a source that still counts as playing would get a fresh
                                     // voice below and start its clip again.
                                     if (!v.owner) return v.finished;
                                     // The owner is compared by address and dereferenced only once
                                     // found in the live list, so a destroyed source is not
                                     // touched.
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
        std::shared_ptr<const std::vector<float>> samples = src->clip.Samples();
        // A different sample buffer restarts the voice just as a new play count does, so swapping
        // the clip cannot leave the position beyond the new data.
        if (it->playCount != src->playCount() || it->samples != samples) {
            it->samples = std::move(samples);
            it->position = 0;
            it->finished = false;
            it->playCount = src->playCount();
        }
        it->volume = src->mute ? 0.0f : std::max(0.0f, src->volume);
        // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output steps by
        // 1. Negative pitch becomes 0, which holds the position still.
        it->step = std::max(0.0f, src->pitch) * src->clip.frequency / static_cast<double>(rate_);
        it->loop = src->loop;
    }
    for (const auto& s : shots) {
        // The limit counts source voices too. One-shots beyond it are lost, since they have
        // already been taken from the queue.
        if (s.clip.sampleCount() == 0 || voices_.size() > 64) continue;
        Voice v;
        v.samples = s.clip.Samples();
        v.volume = s.volume;
        v.step = std::max(0.0f, s.pitch) * s.clip.frequency / static_cast<double>(rate_);
        voices_.push_back(v);
    }
}

void VoiceMixer::Mix(float* out, int frames) {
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
                // Keeping the overshoot avoids a timing jump at the loop point: with 100 samples,
                // position 100.5 becomes 0.5.
                v.position = std::fmod(v.position, n);
            }
            auto i = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample, a loop blends towards its first sample and a single play fades
            // towards silence.
            float a = s[i], b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            float x = (a + (b - a) * frac) * v.volume;
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += x;
            v.position += v.step;
        }
    }
    // A soft knee instead of hard clipping when many sounds pile up.
    for (int i = 0; i < frames * channels_; ++i) {
        // The curve meets the straight part with slope 0.2 * 5 = 1, so there is no kink at 0.8. An
        // input of 1.0 gives about 0.95, and the magnitude does not exceed 1.
        float x = out[i];
        out[i] =
            std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5), x);
    }
}

}  // namespace platform
