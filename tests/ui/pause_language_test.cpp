#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/io/SystemLanguage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/SaveFixture.h"
#include "ui/LanguageSetting.h"
#include "ui/LocalizationSystem.h"

namespace {

using com::Kelmora::Farholm::Scripts::Localizations::LanguageSetting;
using com::Kelmora::Farholm::Scripts::Localizations::LocalizationSystem;

// The station view as the player reaches it, with the pause menu opened from the overlay's bar.
class PauseLanguage : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        LocalizationSystem::Reset();
        platform::SystemLanguage::SetForTesting("en_GB.UTF-8");
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kMainView);
        for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(0.02f);
        Tap("Canvas/MainOverlay/NavBar/PauseButton");
    }
    void TearDown() override {
        LocalizationSystem::Reset();
        SaveFixture::TearDown();
    }

    void Tap(const std::string& path) {
        std::string why;
        ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find(path), &why)) << path << ": " << why;
        platform::Engine::RunFrame(0.02f);
    }
    static std::string Text(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        platform::ui::Text* text = o ? o->GetComponentInChildren<platform::ui::Text>(true) : nullptr;
        return text ? text->text : "(none)";
    }
};

const std::string kColumn = "Canvas/PauseUI/Content/Column/";

// Each tap goes on to the next language and the open menu shows it at once, the texts the game wrote
// (the version) too; the choice is kept in the settings file.
TEST_F(PauseLanguage, TheLanguageButtonRelabelsTheOpenMenuAndKeepsTheChoice) {
    EXPECT_EQ(Text(kColumn + "LanguageButton"), "English");
    EXPECT_EQ(Text(kColumn + "ResumeButton"), "Resume");
    Tap(kColumn + "LanguageButton");
    EXPECT_EQ(Text(kColumn + "LanguageButton"), "Français");
    EXPECT_EQ(Text(kColumn + "ResumeButton"), "Reprendre");
    EXPECT_EQ(Text("Canvas/PauseUI/Header/Title"), "En pause");
    Tap(kColumn + "LanguageButton");
    Tap(kColumn + "LanguageButton");
    Tap(kColumn + "LanguageButton");
    EXPECT_EQ(Text(kColumn + "LanguageButton"), "Português");
    EXPECT_EQ(Text(kColumn + "LanguageCaption"), "Idioma");
    EXPECT_EQ(Text(kColumn + "VersionText"), "Versão " + platform::Application::version());
    std::ifstream in(PathOf(LanguageSetting::path));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"language":"pt"})");
    // Back on the overlay, its bar is in the chosen language too.
    Tap("Canvas/PauseUI/Header/CloseButton");
    EXPECT_EQ(Text("Canvas/MainOverlay/NavBar/PauseButton"), "Pausa");
}

}  // namespace
