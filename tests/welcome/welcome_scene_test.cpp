#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/File.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "support/SaveFixture.h"
#include "welcome/WelcomeManager.h"

namespace {

using com::Kelmora::Farholm::Scripts::Welcome::WelcomeManager;
using platform::Engine;

class WelcomeSceneTest : public testsupport::SaveFixture {};

TEST_F(WelcomeSceneTest, OpeningLoadsTheSaveAndContinueSavesThenOpensTheStation) {
    scenes::RegisterScenes();
    Engine::LoadScene(scenes::kWelcomeScene);
    Engine::RunFrame(0.02f);
    ASSERT_TRUE(SaveSystem::data.has_value());
    EXPECT_FALSE(platform::File::Exists(SaveSystem::FilePath(SaveSystem::pathFileName)));

    WelcomeManager* manager = WelcomeManager::instance;
    ASSERT_NE(manager, nullptr);
    manager->pendingAwards.emplace_back(AttributeType::Gas, 100.0f);
    std::string why;
    ASSERT_TRUE(
        platform::ui::EventSystem::Click(platform::GameObject::Find(scenes::kWelcomeContinuePath), &why))
        << why;
    EXPECT_TRUE(platform::File::Exists(SaveSystem::FilePath(SaveSystem::pathFileName)));
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Engine::activeScene()->name(), scenes::kMainView);
    // The queued rewards outlive the welcome scene until the station has credited them.
    ASSERT_EQ(WelcomeManager::instance, manager);
    EXPECT_EQ(manager->pendingAwards.size(), 1u);
}

}  // namespace
