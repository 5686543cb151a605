#pragma once

namespace platform::web {

// The page's sound: a Web Audio context with a script node that pulls mixed frames from the game. The
// context may only start on a user gesture, so Start is called from the first touch, click or key.
class WebAudio {
public:
    // Creates the context (suspended until a gesture) and its node; false when the page has no audio.
    bool Open();
    // Resumes the context; call from inside a gesture's event handler.
    void Resume();
    // Brings the voices in line with the scene's sources; once a frame.
    void Sync();
    bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace platform::web
