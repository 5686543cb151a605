#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace com::Kelmora::Farholm::Scripts::Plans {

// Stock counts add up from saves, rewards and trade; an edited save can hold any value, so a sum that
// would leave the int range stops at its end instead of wrapping around.
inline int AddStock(int a, int64_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
