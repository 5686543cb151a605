#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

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

// Every text of the shipped table reads in all six languages: each key once, English always there, and
// a translation either written or left empty on purpose for a word that is the same in English (the
// lookup then falls back to it).
TEST_F(LocalizationTest, TheShippedTableHasSixTextsForEveryKey) {
    const std::filesystem::path file = std::filesystem::path(platform::Resources::Root()) / "Data" / "localizations.json";
    const nlohmann::json table = nlohmann::json::parse(std::ifstream(file));
    ASSERT_TRUE(table.is_array());
    std::set<std::string> keys;
    for (const nlohmann::json& record : table) {
        const std::string key = record.at("key").get<std::string>();
        EXPECT_TRUE(keys.insert(key).second) << "repeated: " << key;
        EXPECT_FALSE(record.at("en").get<std::string>().empty()) << key;
        for (const char* column : {"fr", "es", "de", "pt", "ru"}) {
            ASSERT_TRUE(record.contains(column)) << key << " has no " << column;
            ASSERT_TRUE(record[column].is_string()) << key << " " << column;
        }
        const std::string ru = record["ru"].get<std::string>();
        EXPECT_FALSE(ru.empty() || ru == record["en"].get<std::string>()) << key << " has no Russian text";
    }
    // The screens that read through it.
    for (const char* key : {"Continue", "Mail", "Recent Activity", "Claim", "Claimed", "Close", "Day {0}",
                            "Continuous Daily Login Bonus (Week {0})", "Drones", "Expeditions", "Language"})
        EXPECT_TRUE(keys.count(key)) << key;
}

}  // namespace
