#pragma once

namespace app {

// What a command line or a script may ask for. The bounds keep every count the runner derives from
// them (frames = seconds / frame time) well inside 64 bits, and the screen within what a GL texture holds.
struct Limits {
    // A year and a day of game time: longer than any balancing question, short of any overflow.
    static constexpr double kMaxSeconds = 366.0 * 24 * 60 * 60;
    // The same year and a day at the default sixty frames a second.
    static constexpr long long kMaxFrames = 366LL * 24 * 60 * 60 * 60;
    static constexpr double kMinFrameTime = 0.001;
    static constexpr double kMaxFrameTime = 1.0;
    static constexpr int kMinScreen = 64;
    static constexpr int kMaxScreen = 16384;
};

}  // namespace app
