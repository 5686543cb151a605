/*
 * Tracks what audio sources are playing and queues the one-shots they fire; no sound is output
 * here. Sources list themselves while enabled, and Update moves a playing one through its clip by
 * elapsed time. One-shots leave that state alone and wait in a queue until TakeOneShots collects
 * them. The clips by name, the queue and a log of plays share one static bank.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/core/Time.h"

namespace platform {

namespace {
struct Bank {
    std::map<std::string, AudioClip> clips;
    std::vector<Audio::Played> played;
    std::vector<Audio::OneShot> oneShots;
};
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
Bank& B() {
    static Bank bank;
    return bank;
}
constexpr size_t kPlayedCap = 4096;
constexpr size_t kOneShotCap = 64;  // a frame that fires more than this is noise anyway
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    // Play on a source that is already playing or paused restarts it from the beginning and counts
    // as another play.
    time_ = 0;
    ++playCount_;
    Audio::Record(this, clip, false, mute ? 0 : volume);
}

void AudioSource::Describe(Fields& out) const {
    out.emplace_back("clip", clip.name);
    out.emplace_back("playing", isPlaying() ? "true" : "false");
    out.emplace_back("plays", std::to_string(playCount_));
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    // A muted shot is still logged and queued, at volume 0. Otherwise the volumes multiply: 0.5
    // with a scale of 0.8 gives 0.4.
    float v = mute ? 0 : volume * volumeScale;
    Audio::Record(this, shot, true, v);
    Audio::QueueOneShot(shot, v, pitch);
}

const std::vector<AudioSource*>& AudioSource::allSources() { return Sources(); }

void AudioSource::OnEnable() {
    auto& r = Sources();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void AudioSource::OnDisable() {
    // Stopping also resets the position, and OnEnable does not resume, so a source that is enabled
    // again stays silent until Play is called.
    Stop();
    auto& r = Sources();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void AudioSource::Update() {
    if (!playing_ || paused_) return;
    float len = clip.length();
    // Uses real time, so a paused game does not hold playback. Pitch scales the speed, and a
    // negative pitch counts as 0, which holds the position still.
    time_ += Time::unscaledDeltaTime * std::max(0.0f, pitch);
    if (time_ < len) return;
    // A loop keeps the overshoot: 2.3 seconds into a 2-second clip continues at 0.3. The length
    // test avoids dividing by zero; a looping clip without samples just stays in the playing
    // state.
    if (loop && len > 0)
        time_ = std::fmod(time_, len);
    else if (!loop)
        Stop();
}

void Audio::RegisterClip(const AudioClip& clip) { B().clips[clip.name] = clip; }

AudioClip Audio::Clip(const std::string& name) {
    auto it = B().clips.find(name);
    if (it != B().clips.end()) return it->second;
    // An unknown name yields a clip with that name and no samples; its length is 0, so a
    // non-looping source stops at its next unpaused update.
    AudioClip silent;
    silent.name = name;
    return silent;
}

bool Audio::HasClip(const std::string& name) { return B().clips.count(name) > 0; }
void Audio::ClearClips() { B().clips.clear(); }

const std::vector<Audio::Played>& Audio::PlayedForTesting() { return B().played; }
void Audio::ClearPlayedForTesting() {
    B().played.clear();
    B().oneShots.clear();
}

std::vector<Audio::OneShot> Audio::TakeOneShots() {
    std::vector<OneShot> out;
    // The swap empties the queue as it hands it over, so each shot is collected once.
    out.swap(B().oneShots);
    return out;
}

void Audio::Record(const AudioSource* source, const AudioClip& clip, bool oneShot, float volume) {
    auto& played = B().played;
    // At 4096 entries the oldest 2048 are dropped together, which bounds the log without shifting
    // it on every play.
    if (played.size() >= kPlayedCap) played.erase(played.begin(), played.begin() + kPlayedCap / 2);
    played.push_back({source, clip.name, oneShot, volume, Time::frameCount});
}

void Audio::QueueOneShot(const AudioClip& clip, float volume, float pitch) {
    auto& q = B().oneShots;
    // Once 64 shots are waiting, further ones are dropped until the queue is taken, though
    // PlayOneShot has already logged them.
    if (q.size() < kOneShotCap) q.push_back({clip, volume, pitch});
}

}  // namespace platform
