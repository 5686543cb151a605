#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Samples made when the clip is first played, of a length known before: a run that never plays a
// sound (headless, tests) never pays for making it. Asked for on the game's thread only.
class LazySamples {
public:
    LazySamples(size_t count, std::function<std::vector<float>()> make) : count_(count), make_(std::move(make)) {}

    size_t size() const { return count_; }
    const std::shared_ptr<const std::vector<float>>& Get() {
        if (!made_) {
            std::vector<float> samples = make_();
            samples.resize(count_);
            made_ = std::make_shared<const std::vector<float>>(std::move(samples));
            make_ = nullptr;
        }
        return made_;
    }

private:
    size_t count_;
    std::function<std::vector<float>()> make_;
    std::shared_ptr<const std::vector<float>> made_;
};

// A named piece of sound: mono float samples in -1..1, either made up front (`samples`) or on first
// play (`lazy`). Copies share the samples.
struct AudioClip {
    std::string name;
    std::shared_ptr<const std::vector<float>> samples;
    int frequency = 44100;  // samples per second
    std::shared_ptr<LazySamples> lazy;

    int sampleCount() const {
        return static_cast<int>(samples ? samples->size() : lazy ? lazy->size() : 0);
    }
    float length() const { return static_cast<float>(sampleCount()) / static_cast<float>(frequency); }
    // The samples, made now if this is their first play.
    std::shared_ptr<const std::vector<float>> Samples() const {
        return samples ? samples : lazy ? lazy->Get() : nullptr;
    }
    bool operator==(const AudioClip& other) const {
        return name == other.name && samples == other.samples && lazy == other.lazy;
    }
};

}  // namespace platform
