#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

namespace scenes {

void BuildWelcomeScene(platform::Scene&) {
    platform::GameObject* canvas = kit::MakeCanvas("Canvas");
    kit::AddImage(kit::MakeFill(canvas, "Background"), kit::palette::panel);
    kit::AddText(kit::MakeRect(canvas, "Title", {0.5f, 1}, {0, -60}, {900, 90}), "Farholm Station", 56);
    kit::MakeButton(canvas, "ContinueButton", "Continue", {0.5f, 0}, {0, 60}, {320, 84},
                    [] { platform::Engine::LoadScene(kMainView); });
}

}  // namespace scenes
