#pragma once

namespace scenes {

// Registers what the game's sprite names look like (platform::SpriteLooks); the scene registry calls
// it at start.
void RegisterSpriteLooks();

}  // namespace scenes
