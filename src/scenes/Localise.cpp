#include "scenes/Localise.h"

#include "platform/core/GameObject.h"
#include "ui/TextLocaliserUI.h"

namespace scenes {

void Localise(platform::ui::Text* label) {
    if (!label) return;
    auto* localiser = label->gameObject()->AddComponent<com::Kelmora::Farholm::Scripts::Localizations::TextLocaliserUI>();
    localiser->textfield = label;
}

void Localise(platform::ui::Button* button) {
    if (button) Localise(button->gameObject()->GetComponentInChildren<platform::ui::Text>());
}

}  // namespace scenes
