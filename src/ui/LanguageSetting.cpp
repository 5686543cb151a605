/*
 * Picks the language at start and stores the player's choice as a language code in a JSON file.
 * Load tries the file, then the device, then English, and writes nothing itself. ChooseNext goes
 * through Choose, so every step round the languages is saved as well.
 */
#include "ui/LanguageSetting.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/SystemLanguage.h"

namespace com::Kelmora::Farholm::Scripts::Localizations {

namespace {

using Language = LocalizationSystem::Language;

// Joined without a separator, because the path constant begins with its own slash.
std::string FilePath() { return platform::Application::persistentDataPath() + LanguageSetting::path; }

// Gives nothing when the file is missing, does not parse or names an unknown language. Only a
// missing file passes without a warning, since that is normal until a choice has been made.
std::optional<Language> Saved() {
    const std::string file = FilePath();
    if (!platform::File::Exists(file)) return std::nullopt;
    try {
        const nlohmann::json root = nlohmann::json::parse(platform::File::ReadAllText(file));
        // The order matters: looking up an absent key on a const JSON object is undefined, so
        // contains comes before the index.
        if (root.is_object() && root.contains("language") && root["language"].is_string())
            if (auto language = LocalizationSystem::FromCode(root["language"].get<std::string>())) return language;
        platform::Debug::LogWarning("The settings file names no language of ours; the device's is used");
    } catch (const std::exception& e) {
        platform::Debug::LogWarning("The settings file does not read (" + std::string(e.what()) +
                                    "); the device's language is used");
    }
    return std::nullopt;
}

}  // namespace

void LanguageSetting::Load() {
    std::optional<Language> language = Saved();
    if (!language) language = LocalizationSystem::FromCode(platform::SystemLanguage::Get());
    LocalizationSystem::SetLanguage(language.value_or(Language::English));
}

void LanguageSetting::Choose(Language value) {
    LocalizationSystem::SetLanguage(value);
    // Writes the language now in force rather than the argument, since SetLanguage turns an
    // out-of-range value into English.
    const nlohmann::json root = {{"language", LocalizationSystem::Code(LocalizationSystem::language)}};
    try {
        platform::File::WriteAllTextAtomic(FilePath(), root.dump());
    } catch (const std::exception& e) {
        // The game goes on in the chosen language; only the next start will not remember it.
        platform::Debug::LogError("The settings file could not be written: " + std::string(e.what()));
    }
}

void LanguageSetting::ChooseNext() {
    // The remainder wraps the last language to the first: with six, (5 + 1) % 6 = 0.
    const int next = (static_cast<int>(LocalizationSystem::language) + 1) % LocalizationSystem::kLanguageCount;
    Choose(static_cast<Language>(next));
}

}  // namespace com::Kelmora::Farholm::Scripts::Localizations
