#include "platform/core/Engine.h"
#include "scenes/Scenes.h"

namespace scenes {

void RegisterScenes() {
    platform::Engine::RegisterScene(kWelcomeScene, BuildWelcomeScene);
    platform::Engine::RegisterScene(kMainView, BuildMainView);
}

}  // namespace scenes
