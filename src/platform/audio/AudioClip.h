#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A named piece of sound: mono float samples in -1..1. Copies share the samples.
struct AudioClip {
    std::string name;
    std::shared_ptr<const std::vector<float>> samples;
    int frequency = 44100;  // samples per second

    int sampleCount() const { return samples ? static_cast<int>(samples->size()) : 0; }
    float length() const { return static_cast<float>(sampleCount()) / static_cast<float>(frequency); }
    bool operator==(const AudioClip& other) const { return name == other.name && samples == other.samples; }
};

}  // namespace platform
