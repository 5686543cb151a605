/*
 * Turns text keys into words of the current language, and shown text back into its key. The first
 * lookup loads a JSON table into one dictionary per language plus a reverse index from text to
 * key; after that, lookups read those shared maps. The current language picks the dictionary and
 * the number separators, and a revision counter moves when the language changes or the state is
 * reset. Missing data degrades step by step: an empty translation falls back to English, an empty
 * English text to the key, and an unknown key to itself.
 */
#include "ui/LocalizationSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>

#include "persistence/JsonHelper.h"
#include "platform/io/Debug.h"
#include "platform/io/Resources.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

namespace {

struct LanguageInfo {
    const char* code;
    const char* name;
    // How numbers are written; English takes the game's culture instead.
    const char* decimalSeparator;
    const char* groupSeparator;
};

// French and Russian group digits with a no-break space, so an amount never wraps inside itself.
constexpr const char* kNoBreakSpace = "\u00a0";

// The rows must stand in the order of the Language values, because InfoOf and NumberCulture index
// by the enum and FromCode casts a row's index back to it.
constexpr LanguageInfo kLanguages[LocalizationSystem::kLanguageCount] = {
    {"en", "English", ".", ","},           {"fr", "Français", ",", kNoBreakSpace},
    {"es", "Español", ",", "."},           {"de", "Deutsch", ",", "."},
    {"pt", "Português", ",", "."},         {"ru", "Русский", ",", kNoBreakSpace},
};

// A value outside the table gets row 0, English, instead of reading past the array.
const LanguageInfo& InfoOf(LocalizationSystem::Language value) {
    const int i = static_cast<int>(value);
    return kLanguages[i >= 0 && i < LocalizationSystem::kLanguageCount ? i : 0];
}

}  // namespace

LocalizationSystem::Dictionary& LocalizationSystem::MapOf(Language value) {
    switch (value) {
        case Language::French: return localizedFR;
        case Language::Spanish: return localizedES;
        case Language::German: return localizedDE;
        case Language::Portuguese: return localizedPT;
        case Language::Russian: return localizedRU;
        // English leaves the switch to share the final return with any value that is not a named
        // language.
        case Language::English: break;
    }
    return localizedEN;
}

std::string LocalizationSystem::GetLocalisedValue(const std::string& key) {
    if (!isInit) Init();
    const Dictionary& map = MapOf(language);
    auto it = map.find(key);
    return it == map.end() ? key : it->second;
}

// Keeps leading spaces out of the lookup and puts them back: "  Gold" is looked up as "Gold" and
// returned with its two spaces. For text of spaces only, the search finds nothing and min turns
// that into the full length, so substr stays in range.
std::string LocalizationSystem::GetLocalisedPadded(const std::string& text) {
    const size_t start = std::min(text.find_first_not_of(' '), text.size());
    return text.substr(0, start) + GetLocalisedValue(text.substr(start));
}

// The braces select the initializer_list overload; without them this would call itself forever.
std::string LocalizationSystem::Format(const std::string& key, const std::string& arg) { return Format(key, {arg}); }

std::string LocalizationSystem::Format(const std::string& key, std::initializer_list<std::string> args) {
    const std::string pattern = GetLocalisedValue(key);
    // One pass over the pattern, so an argument that itself holds "{1}" is never expanded again.
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern.find('}', i);
        // Only a brace, one digit and a closing brace form a placeholder, and the digit must have
        // an argument. With arguments "3" and "10", "{0} of {1}" gives "3 of 10", while "{2}" is
        // copied as it stands.
        if (pattern[i] == '{' && close != std::string::npos && close - i == 2 && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && static_cast<size_t>(pattern[i + 1] - '0') < args.size()) {
            text += *(args.begin() + (pattern[i + 1] - '0'));
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Tries the text as a key first, then as any language's wording of the preferred key, then in the
// reverse index. The preferred key matters when several keys share a wording, since the index
// holds only one of them. The result is null when nothing matches, and otherwise points into the
// maps, so it must not be kept across a reload or Reset.
const std::string* LocalizationSystem::FindKey(const std::string& text, const std::string& preferred) {
    if (!isInit) Init();
    if (auto it = localizedEN.find(text); it != localizedEN.end()) return &it->first;
    if (auto it = localizedEN.find(preferred); it != localizedEN.end()) {
        for (Language l : {Language::English, Language::French, Language::Spanish, Language::German,
                           Language::Portuguese, Language::Russian}) {
            auto own = MapOf(l).find(preferred);
            if (own != MapOf(l).end() && own->second == text) return &it->first;
        }
    }
    auto it = keyOfText_.find(text);
    return it == keyOfText_.end() ? nullptr : &it->second;
}

void LocalizationSystem::Init() {
    LoadLanguages();
    // Set even when loading failed, so a missing table is tried and logged once, not at every
    // lookup; Reset allows another try.
    isInit = true;
}

void LocalizationSystem::LoadLanguages() {
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Debug::LogWarning("The localisation table " + path + " is missing; texts show their keys");
        return;
    }
    try {
        if (auto records = JsonHelper::FromJson<Localization>(JsonHelper::fixJson(*text)))
            FillDictionaries(*records);
    } catch (const std::exception& e) {
        platform::Debug::LogError("The localisation table does not read: " + std::string(e.what()));
    }
}

void LocalizationSystem::FillDictionaries(const std::vector<Localization>& list) {
    Dictionary* maps[kLanguageCount] = {&localizedEN, &localizedFR, &localizedES,
                                        &localizedDE, &localizedPT, &localizedRU};
    for (Dictionary* map : maps) *map = Dictionary();
    keyOfText_.clear();
    for (const Localization& record : list) {
        // A record without English shows its key, like a key the table does not know.
        const std::string& english = record.en.empty() ? record.key : record.en;
        if (!localizedEN.emplace(record.key, english).second) {
            platform::Debug::LogWarning("The localisation table repeats the key \"" + record.key +
                                        "\"; its first texts stay");
            continue;
        }
        // Starts at French, so texts[i] belongs to maps[i + 1]; both lists must keep the same
        // language order.
        const std::string* texts[] = {&record.fr, &record.es, &record.de, &record.pt, &record.ru};
        for (int i = 0; i < kLanguageCount - 1; ++i)
            maps[i + 1]->emplace(record.key, texts[i]->empty() ? english : *texts[i]);
    }
    // emplace keeps the first entry, so a wording shared by two records leads to the key of the
    // earlier one.
    for (const Localization& record : list)
        for (Dictionary* map : maps) keyOfText_.emplace(map->at(record.key), record.key);
}

const LocalizationSystem::Dictionary& LocalizationSystem::GetDictionaryForEditor() {
    if (!isInit) Init();
    return localizedEN;
}

void LocalizationSystem::SetLanguage(Language value) {
    const int i = static_cast<int>(value);
    if (i < 0 || i >= kLanguageCount) value = Language::English;
    // Choosing the current language again leaves the revision alone, so it signals no change.
    if (value == language) return;
    language = value;
    ++revision;
}

const platform::Culture& LocalizationSystem::NumberCulture() {
    if (language == Language::English) return platform::Culture::current;
    // Built once, at the first call in a language other than English, and then returned by
    // reference.
    static const auto cultures = [] {
        std::array<platform::Culture, kLanguageCount> all;
        for (int i = 0; i < kLanguageCount; ++i) {
            all[i] = platform::Culture::Invariant();
            all[i].numberDecimalSeparator = kLanguages[i].decimalSeparator;
            all[i].numberGroupSeparator = kLanguages[i].groupSeparator;
        }
        return all;
    }();
    const int i = static_cast<int>(language);
    return cultures[i >= 0 && i < kLanguageCount ? i : 0];
}

const char* LocalizationSystem::Code(Language value) { return InfoOf(value).code; }

const char* LocalizationSystem::NativeName(Language value) { return InfoOf(value).name; }

// Reads the first two letters in any case and accepts a longer code only if no letter follows
// them: "FR" and "fr-CA" give French, while "fra" and "f" give nothing.
std::optional<LocalizationSystem::Language> LocalizationSystem::FromCode(std::string_view code) {
    if (code.size() < 2 || (code.size() > 2 && std::isalpha(static_cast<unsigned char>(code[2]))))
        return std::nullopt;
    const char lower[2] = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                           static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])))};
    for (int i = 0; i < kLanguageCount; ++i)
        if (std::string_view(kLanguages[i].code) == std::string_view(lower, 2)) return static_cast<Language>(i);
    return std::nullopt;
}

void LocalizationSystem::Reset() {
    language = Language::English;
    Dictionary* maps[] = {&localizedEN, &localizedFR, &localizedES, &localizedDE, &localizedPT, &localizedRU};
    for (Dictionary* map : maps) map->clear();
    keyOfText_.clear();
    isInit = false;
    // Counts on instead of returning to zero, so a revision remembered from before the reset does
    // not match.
    ++revision;
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
