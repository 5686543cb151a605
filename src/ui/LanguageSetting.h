#pragma once

#include <string>

#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// The player's choice of language, kept in a small file of its own beside the saves so the station file
// never changes shape for it. Until the player chooses, the game speaks the device's language when it
// is one of ours, English otherwise.
class LanguageSetting {
public:
    static inline const std::string path = "/settings.json";

    // Sets LocalizationSystem's language from the file, or from the device when the file is missing or
    // does not read.
    static void Load();
    // Switches to `value` and writes the file.
    static void Choose(LocalizationSystem::Language value);
    // The next language after the current one, round the six.
    static void ChooseNext();
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
