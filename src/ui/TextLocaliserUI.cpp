#include "ui/TextLocaliserUI.h"

#include "platform/core/GameObject.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

void TextLocaliserUI::Start() {
    if (!textfield) textfield = gameObject()->GetComponent<platform::ui::Text>();
    if (!textfield) return;
    key_ = textfield->text;
    Relabel();
}

void TextLocaliserUI::Update() {
    if (revision_ != LocalizationSystem::revision) Relabel();
}

void TextLocaliserUI::Relabel() {
    revision_ = LocalizationSystem::revision;
    if (textfield) textfield->text = LocalizationSystem::GetLocalisedValue(key_);
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
