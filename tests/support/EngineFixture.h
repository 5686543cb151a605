#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/SystemLanguage.h"

namespace testsupport {

// Every test starts with an empty engine, no input and the default screen, and leaves none behind.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

private:
    static void ResetAll() {
        platform::Engine::Reset();
        platform::Input::Reset();
        // The machine's own locale never decides what a test reads.
        platform::SystemLanguage::SetForTesting("");
        platform::Screen::width = 1280;
        platform::Screen::height = 720;
    }
};

}  // namespace testsupport
