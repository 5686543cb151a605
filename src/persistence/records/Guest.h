#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::Personnel {

// The stored part of a person. Making a random one belongs to the personnel service; the default here
// is the blank record a stream fills in.
struct Person {
    std::optional<std::string> name;  // first name, a blank, last name
    bool isMale = false;
    int32_t imageIndex = 0;  // portrait, 0..63

    bool operator==(const Person&) const = default;
};

// A guest on board. The save lists Guest's own members before the inherited ones.
struct Guest : Person {
    platform::DateTime departureTime;
    float mood = 0;

    // The guest's stay is over; a passenger ship may take them home.
    bool ReadyToLeave() const { return departureTime < platform::Clock::Now(); }

    bool operator==(const Guest&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::Personnel
