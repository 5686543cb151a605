#pragma once

#include <string>

#include "app/Options.h"
#include "platform/backend/Backend.h"

namespace app {

// Plays the game on a backend: sets up the data folder, clock and random numbers from the options,
// starts the welcome scene, then runs the player's session, the --run span and the script.
// Returns the process exit code: 0, or 2 when a script line cannot be carried out.
int Run(const Options& options, platform::Backend& backend);

}  // namespace app
