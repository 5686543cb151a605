#pragma once

#include <string>

namespace platform {

// What the frame loop needs from the machine it runs on: events in, pictures and sound out.
// The headless backend and the desktop client implement it; the app picks one.
class Backend {
public:
    virtual ~Backend() = default;

    // Moves the platform's pending events (pointer, touches, keys, resizes) into Input and Screen.
    // False once the player closed the window.
    virtual bool PollEvents() = 0;
    // Draws the active scene, plays the audio sources' state and presents the frame.
    virtual void Present() = 0;
    // Writes the last presented frame as a PNG. False, with the reason in `error`, when it cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace platform
