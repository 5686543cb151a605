#include "scenes/Localise.h"

#include "platform/core/GameObject.h"
#include "ui/TextLocaliserUI.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::Localizations::TextLocaliserUI;

void Localise(platform::ui::Text* label) {
    if (!label) return;
    for (TextLocaliserUI* localiser : label->gameObject()->GetComponents<TextLocaliserUI>())
        if (localiser->textfield.get() == label) return;
    label->gameObject()->AddComponent<TextLocaliserUI>()->textfield = label;
}

void Localise(platform::ui::Button* button) {
    if (button) Localise(button->gameObject()->GetComponentInChildren<platform::ui::Text>());
}

}  // namespace scenes
