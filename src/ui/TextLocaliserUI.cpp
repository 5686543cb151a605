#include "ui/TextLocaliserUI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

void TextLocaliserUI::Start() {
    if (!textfield) textfield = gameObject()->GetComponent<platform::ui::Text>();
    Relabel(true);
}

void TextLocaliserUI::Update() {
    if (revision_ != LocalizationSystem::revision) Relabel(false);
}

void TextLocaliserUI::Relabel(bool fresh) {
    revision_ = LocalizationSystem::revision;
    if (!textfield) return;
    if (fresh || textfield->text != shown_) {
        // The blanks Extensions::Expand puts before a name are no part of its key.
        const std::string& text = textfield->text;
        const size_t start = std::min(text.find_first_not_of(' '), text.size());
        lead_ = text.substr(0, start);
        const std::string* key = LocalizationSystem::FindKey(text.substr(start), key_);
        key_ = key ? *key : text.substr(start);
    }
    // A text the table does not know reads as itself, so it is left as it is.
    textfield->text = lead_ + LocalizationSystem::GetLocalisedValue(key_);
    shown_ = textfield->text;
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
