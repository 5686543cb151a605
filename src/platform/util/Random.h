#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The game's one random source: a xoshiro256** generator, so a seed replays the same draws on every
// platform and standard library. Until InitState is called it starts from a seed taken from the system.
class Random {
public:
    using State = std::array<uint64_t, 4>;

    static void InitState(uint64_t seed);
    static State GetState();
    static void SetState(const State& state);

    // A whole number from a (inclusive) to b (exclusive); a when a == b. With a > b the roles stay: a can
    // come out and b cannot, so the result lies in b + 1 .. a.
    static int Range(int a, int b);
    // A number between x and y with both ends possible, in 2^24 + 1 evenly spaced steps (x > y works too).
    static float Range(float x, float y);
    // A number in [0, 1], both ends possible.
    static float value();

    // The raw 64-bit stream, for callers that need more bits than the ranges give.
    static uint64_t NextUInt64();
};

}  // namespace platform
