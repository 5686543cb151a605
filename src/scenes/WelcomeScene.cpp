#include "platform/core/GameObject.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "welcome/WelcomeManager.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;

void BuildWelcomeScene(platform::Scene&) {
    auto* manager = platform::GameObject::Create("WelcomeManager")->AddComponent<WelcomeManager>();
    platform::Ref<WelcomeManager> ref = manager;

    platform::GameObject* canvas = kit::MakeCanvas("Canvas");
    kit::AddImage(kit::MakeFill(canvas, "Background"), kit::palette::panel);
    kit::AddText(kit::MakeRect(canvas, "Title", {0.5f, 1}, {0, -60}, {900, 90}), "Farholm", 56);
    kit::MakeButton(canvas, "ContinueButton", "Continue", {0.5f, 0}, {0, 60}, {320, 84}, [ref] {
        if (ref) ref->ContinueClick();
    });
}

}  // namespace scenes
