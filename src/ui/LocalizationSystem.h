#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/Localization.h"
#include "platform/util/Culture.h"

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
    // The same for a text that starts with blanks (Extensions::Expand puts one before a name): the key
    // is the text without them, and the blanks stay in front.
    static std::string GetLocalisedPadded(const std::string& text);
    // The key's text with every "{0}" in it replaced by `arg`.
    static std::string Format(const std::string& key, const std::string& arg);
    // The same with "{0}", "{1}", ... replaced by the arguments in turn; a translation may place them
    // in any order.
    static std::string Format(const std::string& key, std::initializer_list<std::string> args);
    // The key whose text, in any of the six languages, is `text` (`text` itself when it is a key);
    // `preferred` wins when several keys share the text. None when no key has it.
    static const std::string* FindKey(const std::string& text, const std::string& preferred = {});
    static void Init();
    static void LoadLanguages();
    // A key the table repeats keeps its first record's texts.
    static void FillDictionaries(const std::vector<Localization>& list);
    static const Dictionary& GetDictionaryForEditor();

    // Switches the language and has every localised text on screen relabel itself.
    static void SetLanguage(Language value);
    // How the current language writes numbers: its decimal and group separators ("1.234,5" in German).
    // English is the game's own culture.
    static const platform::Culture& NumberCulture();
    // The two-letter code ("de") and the language's own name ("Deutsch").
    static const char* Code(Language value);
    static const char* NativeName(Language value);
    // The language of a code or locale name ("de", "pt_BR.UTF-8", "ru-RU"); none when not one of ours.
    static std::optional<Language> FromCode(std::string_view code);

    // Back to English with nothing loaded.
    static void Reset();

private:
    static Dictionary& MapOf(Language value);

    // Every text of every language back to its key, the first key winning.
    static inline Dictionary keyOfText_;
};

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
