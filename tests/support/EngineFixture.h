#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace testsupport {

// Every test starts with an empty engine and leaves none behind.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::Reset(); }
    void TearDown() override { platform::Engine::Reset(); }
};

}  // namespace testsupport
