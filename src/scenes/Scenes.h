#pragma once

#include "platform/core/Scene.h"

namespace scenes {

inline constexpr const char* kWelcomeScene = "Welcome";
inline constexpr const char* kMainView = "MainView";
// The button that leaves the welcome scene for the station.
inline constexpr const char* kWelcomeContinuePath = "Canvas/ContinueButton";

// Makes both scenes loadable by name and registers the game's sprite looks and sounds.
void RegisterScenes();

void BuildWelcomeScene(platform::Scene& scene);
void BuildMainView(platform::Scene& scene);

}  // namespace scenes
