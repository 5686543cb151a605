#pragma once

namespace platform {

// The drawable size in pixels, kept current by the backend (the headless one keeps a fixed size).
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
};

}  // namespace platform
