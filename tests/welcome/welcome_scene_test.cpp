#include <gtest/gtest.h>

#include "WelcomeFixture.h"
#include "station/SpaceStation.h"

namespace welcometest {
namespace {

using com::Kelmora::Farholm::Scripts::SpaceStation;

class WelcomeSceneTest : public WelcomeFixture {};

TEST_F(WelcomeSceneTest, ClaimedRewardsReachTheStationOnceAfterTheSceneChange) {
    WelcomeManager* manager = Open(Local(2024, 5, 1, 9));
    ASSERT_NE(manager, nullptr);
    std::string why;
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/Calendar/Day1"), &why)) << why;
    // Halves go to the even neighbour.
    manager->pendingAwards.emplace_back(AttributeType::Crystal, 2.5f);
    manager->pendingAwards.emplace_back(AttributeType::Money, 3.5f);
    Continue();
    EXPECT_EQ(platform::Engine::activeScene()->name(), scenes::kMainView);
    ASSERT_NE(SpaceStation::instance, nullptr);
    // A new station's 1500 minerals, 10 crystals and 100 credits, and the rewards.
    EXPECT_EQ(SpaceStation::instance->Mineral(), 1600);
    EXPECT_EQ(SpaceStation::instance->Crystal(), 12);
    EXPECT_EQ(SpaceStation::instance->Money(), 104);
    ASSERT_EQ(WelcomeManager::instance, manager);
    EXPECT_TRUE(manager->pendingAwards.empty());

    // Kept without waiting for another change, and a second start of the view pays nothing again.
    platform::Engine::RunFrame(0.02f);
    SaveSystem::data.reset();
    platform::Engine::LoadScene(scenes::kMainView);
    platform::Engine::RunFrame(0.02f);
    platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(SpaceStation::instance->Mineral(), 1600);
    EXPECT_TRUE((*SaveSystem::data->weeklyRewards)[0].awarded);
}

}  // namespace
}  // namespace welcometest
