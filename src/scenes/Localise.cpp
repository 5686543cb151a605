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
    // The label is found on a panel that is still hidden while it is built.
    if (button) Localise(button->gameObject()->GetComponentInChildren<platform::ui::Text>(true));
}

}  // namespace scenes
