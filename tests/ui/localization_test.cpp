#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "persistence/Extensions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "support/SaveFixture.h"
#include "ui/LanguageSetting.h"
#include "ui/LocalisedString.h"
#include "ui/LocalizationSystem.h"
#include "ui/TextLocaliserUI.h"

namespace {

namespace L = com::Kelmora::Farholm::Scripts::Localizations;
using com::Kelmora::Farholm::Scripts::Extensions;
using L::LanguageSetting;
using L::LocalizationSystem;
using Language = LocalizationSystem::Language;

class LocalizationTest : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LocalizationSystem::Reset();
    }
    void TearDown() override {
        LocalizationSystem::Reset();
        SaveFixture::TearDown();
    }

    static std::string In(Language language, const std::string& key) {
        LocalizationSystem::SetLanguage(language);
        return LocalizationSystem::GetLocalisedValue(key);
    }

    void Settings(const std::string& text) { std::ofstream(PathOf(LanguageSetting::path)) << text; }
};

constexpr const char* kTable = R"([
  {"key": "Claim", "en": "Claim", "fr": "", "es": "Reclamar", "de": "Abholen", "pt": "Resgatar", "ru": "Забрать"},
  {"key": "Close", "en": "Close", "es": "Cerrar"},
  {"key": "Claim", "en": "Take", "fr": "Prendre", "es": "Tomar", "de": "Nehmen", "pt": "Tomar", "ru": "Взять"},
  {"key": "Bare", "en": ""}
])";

TEST_F(LocalizationTest, LooksUpByKeyWithEnglishForWhatATranslationLacks) {
    UseContent("localizations", kTable);
    EXPECT_EQ(In(Language::German, "Claim"), "Abholen");
    EXPECT_EQ(In(Language::Russian, "Claim"), "Забрать");
    // An empty translation, and a language column left out, read as English.
    EXPECT_EQ(In(Language::French, "Claim"), "Claim");
    EXPECT_EQ(In(Language::German, "Close"), "Close");
    EXPECT_EQ(In(Language::Spanish, "Close"), "Cerrar");
    // A repeated key keeps its first record; a record without English shows its key.
    EXPECT_EQ(In(Language::English, "Claim"), "Claim");
    EXPECT_TRUE(LogMentions("repeats the key \"Claim\""));
    EXPECT_EQ(In(Language::English, "Bare"), "Bare");
    EXPECT_EQ(In(Language::Portuguese, "Not a key"), "Not a key");
    EXPECT_EQ(L::LocalisedString("Claim").value(), "Resgatar");
}

TEST_F(LocalizationTest, TheFirstLookupFillsTheMapsAndLaterOnesDoNotReadTheTableAgain) {
    UseContent("localizations", kTable);
    EXPECT_FALSE(LocalizationSystem::isInit);
    EXPECT_EQ(In(Language::German, "Claim"), "Abholen");
    EXPECT_TRUE(LocalizationSystem::isInit);
    UseContent("localizations", R"([{"key": "Claim", "en": "Changed", "de": "Geändert"}])");
    EXPECT_EQ(In(Language::German, "Claim"), "Abholen");
}

TEST_F(LocalizationTest, ATableThatDoesNotReadLeavesEveryKeyAsItIs) {
    for (const char* table : {"[{\"key\": \"Claim\",", "{\"key\": \"Claim\"}", "[{\"key\": 3}]"}) {
        LocalizationSystem::Reset();
        UseContent("localizations", table);
        EXPECT_EQ(In(Language::German, "Claim"), "Claim") << table;
    }
}

TEST_F(LocalizationTest, ALabelShowsItsKeysTextAndFollowsAChangeOfLanguage) {
    UseContent("localizations", kTable);
    auto* known = platform::GameObject::Create("Known")->AddComponent<platform::ui::Text>();
    known->text = "Claim";
    known->gameObject()->AddComponent<L::TextLocaliserUI>();
    auto* unknown = platform::GameObject::Create("Unknown")->AddComponent<platform::ui::Text>();
    unknown->text = "Week 3";
    unknown->gameObject()->AddComponent<L::TextLocaliserUI>();
    LocalizationSystem::SetLanguage(Language::Spanish);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(known->text, "Reclamar");
    EXPECT_EQ(unknown->text, "Week 3");
    LocalizationSystem::SetLanguage(Language::Russian);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(known->text, "Забрать");
}

TEST_F(LocalizationTest, TheLanguageComesFromTheSettingsFileElseFromTheDevice) {
    struct Case {
        const char* settings;  // null: no file
        const char* device;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, "", Language::English},
        {nullptr, "de_DE.UTF-8", Language::German},
        {nullptr, "pt-BR", Language::Portuguese},
        {nullptr, "ja_JP.UTF-8", Language::English},
        {nullptr, "deu", Language::English},
        {R"({"language":"ru"})", "de_DE.UTF-8", Language::Russian},
        // A file that is garbage, or names no language of ours, leaves the device to decide.
        {"\x01garbage{", "fr_FR", Language::French},
        {R"({"language":"xx"})", "es_ES", Language::Spanish},
        {R"({"language":5})", "", Language::English},
        {"[]", "ru_RU", Language::Russian},
    };
    for (const Case& c : cases) {
        LocalizationSystem::Reset();
        std::filesystem::remove(PathOf(LanguageSetting::path));
        if (c.settings) Settings(c.settings);
        platform::SystemLanguage::SetForTesting(c.device);
        LanguageSetting::Load();
        EXPECT_EQ(LocalizationSystem::language, c.expected) << (c.settings ? c.settings : "no file") << " " << c.device;
    }
}

TEST_F(LocalizationTest, AChosenLanguageIsKeptInItsOwnFileAndOutlivesARestart) {
    platform::SystemLanguage::SetForTesting("en_GB.UTF-8");
    LanguageSetting::Load();
    LanguageSetting::Choose(Language::German);
    const int before = LocalizationSystem::revision;
    LanguageSetting::ChooseNext();
    EXPECT_EQ(LocalizationSystem::language, Language::Portuguese);
    EXPECT_GT(LocalizationSystem::revision, before);
    std::ifstream in(PathOf(LanguageSetting::path));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"language":"pt"})");
    LocalizationSystem::Reset();
    LanguageSetting::Load();
    EXPECT_EQ(LocalizationSystem::language, Language::Portuguese);
    // Round the six and back to the first.
    LanguageSetting::Choose(Language::Russian);
    LanguageSetting::ChooseNext();
    EXPECT_EQ(LocalizationSystem::language, Language::English);
}

// A label the game wrote over keeps what the game wrote when the language changes, unless that is itself
// a text of the table (a status the game looked up in the language it had then).
TEST_F(LocalizationTest, AChangeOfLanguageRelabelsWithoutClobberingWhatTheGameWrote) {
    UseContent("localizations", R"([
      {"key": "Claim", "en": "Claim", "fr": "Réclamer", "es": "Reclamar", "de": "Abholen", "pt": "Resgatar", "ru": "Забрать"},
      {"key": "Claimed", "en": "Claimed", "fr": "Réclamé", "es": "Reclamado", "de": "Abgeholt", "pt": "Resgatado", "ru": "Получено"},
      {"key": "Taken", "en": "Taken", "fr": "Pris", "es": "Reclamado", "de": "Genommen", "pt": "Tomado", "ru": "Взято"},
      {"key": "Command Center", "en": "Command Center", "de": "Kommandozentrale", "ru": "Командный центр"}
    ])");
    auto label = [](const std::string& text) {
        auto* t = platform::GameObject::Create(text)->AddComponent<platform::ui::Text>(text);
        t->gameObject()->AddComponent<L::TextLocaliserUI>();
        return t;
    };
    platform::ui::Text* claim = label("Claim");
    platform::ui::Text* name = label("Claim");
    platform::ui::Text* status = label("Claim");
    platform::ui::Text* padded = label(" Command Center");
    platform::ui::Text* taken = label("Taken");
    LocalizationSystem::SetLanguage(Language::German);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(padded->text, " Kommandozentrale");
    name->text = "Vega Station";
    status->text = LocalizationSystem::GetLocalisedValue("Claimed");
    LocalizationSystem::SetLanguage(Language::Russian);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(claim->text, "Забрать");
    EXPECT_EQ(name->text, "Vega Station");
    EXPECT_EQ(status->text, "Получено");
    EXPECT_EQ(padded->text, " Командный центр");
    LocalizationSystem::SetLanguage(Language::French);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(taken->text, "Pris");
    EXPECT_EQ(status->text, "Réclamé");
    // "Reclamado" is the Spanish of two keys: the first in the table, unless the label already had the other.
    EXPECT_EQ(*LocalizationSystem::FindKey("Reclamado"), "Claimed");
    EXPECT_EQ(*LocalizationSystem::FindKey("Reclamado", "Taken"), "Taken");
    EXPECT_EQ(LocalizationSystem::FindKey("Vega Station"), nullptr);
}

TEST_F(LocalizationTest, FormatPlacesEachArgumentWhereTheTranslationPutsIt) {
    UseContent("localizations", R"([
      {"key": "{0} of {1}", "en": "{0} of {1}", "ru": "из {1}: {0}"},
      {"key": "Level {0}", "en": "Level {0}", "de": "Stufe {0}"}
    ])");
    EXPECT_EQ(LocalizationSystem::Format("{0} of {1}", {"2", "7"}), "2 of 7");
    LocalizationSystem::SetLanguage(Language::Russian);
    EXPECT_EQ(LocalizationSystem::Format("{0} of {1}", {"2", "7"}), "из 7: 2");
    // An argument holding a marker is not expanded again; a marker without an argument stays.
    EXPECT_EQ(LocalizationSystem::Format("{0} of {1}", {"{1}", "x"}), "из x: {1}");
    EXPECT_EQ(LocalizationSystem::Format("{0} of {1}", {"2"}), "из {1}: 2");
    LocalizationSystem::SetLanguage(Language::German);
    EXPECT_EQ(LocalizationSystem::Format("Level {0}", "3"), "Stufe 3");
    EXPECT_EQ(LocalizationSystem::GetLocalisedPadded(" Level {0}"), " Stufe {0}");
}

// Keys whose translations are left empty on purpose: the lookup falls back to English for them.
const std::set<std::string> kEnglishOnPurpose = {};

// The markers "{0}", "{1}" ... a text holds, in order of their numbers.
std::multiset<std::string> Markers(const std::string& text) {
    std::multiset<std::string> found;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
        if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])) && text[at + 2] == '}')
            found.insert(text.substr(at, 3));
    return found;
}

// Every text of the shipped table reads in all six languages: each key once, English always there, and
// each translation written, holding the same markers as the English, unless the key is one of the short
// list above.
TEST_F(LocalizationTest, TheShippedTableHasSixTextsForEveryKey) {
    const std::filesystem::path file = std::filesystem::path(platform::Resources::Root()) / "Data" / "localizations.json";
    const nlohmann::json table = nlohmann::json::parse(std::ifstream(file));
    ASSERT_TRUE(table.is_array());
    std::set<std::string> keys;
    for (const nlohmann::json& record : table) {
        const std::string key = record.at("key").get<std::string>();
        EXPECT_TRUE(keys.insert(key).second) << "repeated: " << key;
        const std::string en = record.at("en").get<std::string>();
        EXPECT_FALSE(en.empty()) << key;
        for (const char* column : {"fr", "es", "de", "pt", "ru"}) {
            ASSERT_TRUE(record.contains(column) && record[column].is_string()) << key << " has no " << column;
            const std::string text = record[column].get<std::string>();
            if (text.empty()) {
                EXPECT_TRUE(kEnglishOnPurpose.count(key)) << key << " has no " << column << " text";
                continue;
            }
            EXPECT_EQ(Markers(text), Markers(en)) << key << " in " << column << ": " << text;
        }
    }
    for (const std::string& key : kEnglishOnPurpose) EXPECT_TRUE(keys.count(key)) << key;
}

// The shipped content the player reads (missions, help, mail, item names) is written in English and looked up by that
// text, so each of its texts must be a key of the table or it would show in English in every language.
TEST_F(LocalizationTest, EveryTextOfTheShippedContentIsAKey) {
    const std::filesystem::path data = std::filesystem::path(platform::Resources::Root()) / "Data";
    std::set<std::string> keys;
    for (const nlohmann::json& record : nlohmann::json::parse(std::ifstream(data / "localizations.json")))
        keys.insert(record.at("key").get<std::string>());
    const std::pair<const char*, std::vector<const char*>> tables[] = {
        {"expeditions.json", {"Title", "Description"}},
        {"infotext.json", {"title", "content"}},
        {"emails.json", {"subjectText", "toText", "fromText", "bodyText"}},
    };
    for (const auto& [file, fields] : tables)
        for (const nlohmann::json& record : nlohmann::json::parse(std::ifstream(data / file)))
            for (const char* field : fields) {
                const std::string text = record.value(field, std::string());
                if (!text.empty()) {
                    EXPECT_TRUE(keys.count(text)) << file << " " << field << ": " << text;
                }
            }
    // Item names show spaced out, and that is the key of their translations.
    for (const nlohmann::json& record : nlohmann::json::parse(std::ifstream(data / "catalog_base.json"))) {
        const std::string shown = Extensions::Expand(record.at("ItemName").get<std::string>());
        EXPECT_TRUE(keys.count(shown.substr(shown.find_first_not_of(' ')))) << "catalog_base.json ItemName: " << shown;
    }
}

}  // namespace
