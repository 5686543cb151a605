#pragma once

#include "platform/backend/Backend.h"
#include "platform/input/Input.h"

namespace app {

// No window and no sound: the scene still runs and every bit of state stays observable, which is
// what tests and balancing runs need.
class HeadlessBackend : public platform::Backend {
public:
    // The script's own input is injected after this, so the frame starts clean.
    bool PollEvents() override {
        platform::Input::BeginFrame();
        return true;
    }
    void Present() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "screenshots need the client; headless runs have no screen";
        return false;
    }
};

}  // namespace app
