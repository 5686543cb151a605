#pragma once

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace platform {

// The browser client: a WebGL 2 context on the page's canvas drawn by the shared GL renderer, the
// page's touches, mouse and keys fed into Input, the canvas kept at the window's size times the device
// pixel ratio, and the audio sources mixed into the page's Web Audio output, which starts at the first
// touch or click as browsers require.
//
// Returns null, with the reason in `error`, when the browser has no WebGL 2.
std::unique_ptr<Backend> CreateWebBackend(std::string* error = nullptr);

// The browser's back gesture: heard as the back key in the next frame.
void WebBackKey();
// The page's report that the browser refused to keep the saves folder.
void WebStorageFailed(const std::string& why);

}  // namespace platform
