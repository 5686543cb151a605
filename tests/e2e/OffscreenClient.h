#pragma once

#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"

namespace e2e {

// The client in a hidden window of that size, without sound or vertical sync, for a test that plays the
// main view in its own process; null, with `error` saying why, when there is none.
inline std::unique_ptr<platform::Backend> OffscreenClient(int width, int height, std::string& error) {
    platform::SdlOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.audio = false;
    o.vsync = false;
    return platform::CreateSdlBackend(o, &error);
}

}  // namespace e2e
