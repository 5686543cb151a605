/*
 * Switches to the next language on a click and keeps the label up to date. The click does not
 * touch the label: Update notices the changed revision and rewrites it, so a switch made elsewhere
 * shows too.
 */
#include "ui/LanguageSelector.h"

#include "ui/LanguageSetting.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

void LanguageSelector::Click() { LanguageSetting::ChooseNext(); }

void LanguageSelector::Update() {
    if (revision_ == LocalizationSystem::revision) return;
    revision_ = LocalizationSystem::revision;
    if (label) label->text = LocalizationSystem::NativeName(LocalizationSystem::language);
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
