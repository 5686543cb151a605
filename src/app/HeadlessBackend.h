#pragma once

#include "platform/backend/Backend.h"

namespace app {

// No window and no sound: the scene still runs and every bit of state stays observable, which is
// what tests and balancing runs need.
class HeadlessBackend : public platform::Backend {
public:
    bool PollEvents() override { return true; }
    void Present() override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "screenshots need the client; headless runs have no screen";
        return false;
    }
};

}  // namespace app
