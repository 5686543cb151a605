#pragma once

#include <cstdint>

namespace com::Kelmora::Farholm::Scripts {

// The rare materials, in the order of the station record's counters.
enum class SpecialtyItems : int32_t {
    Argon = 0,
    Xenon = 1,
    Radon = 2,
    Aluminum = 3,
    Copper = 4,
    Silver = 5,
    Gold = 6,
    Platinum = 7,
    Titanium = 8,
    Palladium = 9,
    Plutonium = 10,
};

// The raw resources visiting ships carry. The lower-case first member is how the trade rows spell it.
enum class ResourceTypes : int32_t {
    mineral = 0,
    Gas = 1,
    Organic = 2,
    Radioactive = 3,
};

}  // namespace com::Kelmora::Farholm::Scripts
