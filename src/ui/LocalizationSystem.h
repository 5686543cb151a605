#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/Localization.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

// Texts by key in the player's language, from the shipped table. Every language holds every key of the
// table: a translation left empty shows the English text, and a key the table does not know shows itself.
class LocalizationSystem {
public:
    enum class Language : int32_t { English = 0, French = 1, Spanish = 2, German = 3, Portuguese = 4, Russian = 5 };
    static constexpr int kLanguageCount = 6;

    using Dictionary = std::unordered_map<std::string, std::string>;

    static inline Language language = Language::English;
    static inline Dictionary localizedEN, localizedFR, localizedES, localizedDE, localizedPT, localizedRU;
    static inline bool isInit = false;
    static inline const std::string path = "Data/localizations";
    // Rises whenever the language changes, so what is on screen can tell it must be relabelled.
    static inline int revision = 0;

    static std::string GetLocalisedValue(const std::string& key);
    // The key's text with every "{0}" in it replaced by `arg`.
    static std::string Format(const std::string& key, const std::string& arg);
    static void Init();
    static void LoadLanguages();
    // A key the table repeats keeps its first record's texts.
    static void FillDictionaries(const std::vector<Localization>& list);
    static const Dictionary& GetDictionaryForEditor();

    // Switches the language and has every localised text on screen relabel itself.
    static void SetLanguage(Language value);
    // The two-letter code ("de") and the language's own name ("Deutsch").
    static const char* Code(Language value);
    static const char* NativeName(Language value);
    // The language of a code or locale name ("de", "pt_BR.UTF-8", "ru-RU"); none when not one of ours.
    static std::optional<Language> FromCode(std::string_view code);

    // Back to English with nothing loaded.
    static void Reset();

private:
    static Dictionary& MapOf(Language value);
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
