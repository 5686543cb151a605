#pragma once

#include <cstdint>
#include <limits>

namespace com::Kelmora::Farholm::Scripts::Costs {

// (level + 1) × base, the price of buying the next level. Worked out wide and held inside int, since
// a damaged save can carry levels whose prices would not fit.
inline int Scaled(int level, int base) {
    const int64_t value = (static_cast<int64_t>(level) + 1) * base;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Seconds a module build or upgrade takes from `level`: 30 minutes per level to be reached.
inline double ModuleUpgradeSeconds(int level) { return 60.0 * 30.0 * (static_cast<double>(level) + 1); }

// One more level, without running past the largest int.
inline int NextLevel(int level) { return level == std::numeric_limits<int>::max() ? level : level + 1; }

}  // namespace com::Kelmora::Farholm::Scripts::Costs
