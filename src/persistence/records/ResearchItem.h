#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Research {

// One research topic and its progress.
struct ResearchItem {
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    int32_t Category = 0;  // a ResearchCategories value
    int32_t Index = 0;     // a ResearchTypes value: the topic's key
    bool IsUnlocked = false;
    std::optional<platform::DateTime> unlockTime;
    std::optional<std::vector<float>> position;
    float unlockTimeInMinutes = 0;

    bool operator==(const ResearchItem&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Research
