#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

struct SdlOptions {
    int width = 1280;  // window size in points; the drawable may have more pixels on high-DPI screens
    int height = 720;
    std::string title = "Farholm";
    bool hidden = false;
    bool resizable = true;
    bool audio = true;  // false: never open a sound device
    bool vsync = true;
    // Asks for OpenGL ES 3.0 first, the context a WebGL2 build will have; the shaders are the same.
    bool preferGles = false;
    // Waits for the picture to be finished every frame; benchmarks want it to time the renderer.
    bool finishEachFrame = false;
    // Frame pacing: each Present waits until the frame before it has been drawn, so a renderer slower
    // than the game never queues frames (and their memory) without end, and where the display gives no
    // vertical sync (or offscreen) it sleeps to the display's rate, 60 Hz when it tells none. Only the
    // renderer's benchmarks, which time the frame itself, turn it off.
    bool paced = true;
};

// The desktop client: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0 where that is
// all there is), the 3D view and the widget tree drawn every Present, the mouse, fingers and keys fed
// into Input, and the audio sources mixed to the sound device. With SDL_VIDEODRIVER=offscreen it runs
// without a display.
//
// PollEvents starts Input's frame itself (Input::BeginFrame) before it injects the platform's events,
// and at the first call it registers the synthesised sound clips and opens the sound device.
//
// Returns null, with the reason in `error`, when no window or GL context can be made.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string* error = nullptr);

// What the last Present drew, for benchmarks and diagnostics.
struct SdlFrameStats {
    int drawCalls = 0;
    int meshes = 0;
    int particles = 0;
    int uiDrawCalls = 0;
};
SdlFrameStats LastSdlFrameStats();

}  // namespace platform
