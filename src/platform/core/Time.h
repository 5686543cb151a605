#pragma once

namespace platform {

// Frame timing, set by the engine at the start of every frame.
struct Time {
    static inline float deltaTime = 0;  // scaled by timeScale
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;  // 0 while the game is paused
    static inline double time = 0;      // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline long long frameCount = 0;
};

}  // namespace platform
