#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildWelcomeScene(platform::Scene&) {
    platform::GameObject::Create("Canvas");
}

}  // namespace scenes
