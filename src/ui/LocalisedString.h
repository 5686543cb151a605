#pragma once

#include <string>

#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// A text held by its key and read in the current language whenever it is shown.
struct LocalisedString {
    std::string key;

    LocalisedString() = default;
    LocalisedString(std::string k) : key(std::move(k)) {}  // NOLINT: a plain text is taken as the key
    LocalisedString(const char* k) : key(k) {}             // NOLINT

    std::string value() const { return LocalizationSystem::GetLocalisedValue(key); }
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
