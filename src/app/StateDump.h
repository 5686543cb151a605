#pragma once

#include <string>

namespace app {

// The active scene as JSON: every object active in the hierarchy with its path, texts, images,
// colours, buttons and controls, and the figures its components describe.
std::string DumpActiveScene();

}  // namespace app
