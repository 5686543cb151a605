#pragma once

#include <string>
#include <tuple>

#include "persistence/JsonRecord.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// One text in the six languages; an empty translation falls back to English.
struct Localization {
    std::string key;
    std::string en;
    std::string fr;
    std::string es;
    std::string de;
    std::string pt;
    std::string ru;
};

constexpr auto JsonKeys(const Localization*) {
    return std::tuple{JsonKey{"key", &Localization::key}, JsonKey{"en", &Localization::en},
                      JsonKey{"fr", &Localization::fr},   JsonKey{"es", &Localization::es},
                      JsonKey{"de", &Localization::de},   JsonKey{"pt", &Localization::pt},
                      JsonKey{"ru", &Localization::ru}};
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
