#include <gtest/gtest.h>

#include "persistence/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/File.h"
#include "support/SaveFixture.h"
#include "ui/MainUIManager.h"
#include "ui/ResourcePanelManager.h"

namespace {

using com::Kelmora::Farholm::Scripts::UIs::MainUIManager;
using com::Kelmora::Farholm::Scripts::UIs::ResourcePanelManager;
using platform::GameObject;

class MainOverlayTest : public testsupport::SaveFixture {};

TEST_F(MainOverlayTest, DetailPopupsOpenCloseAndSwitch) {
    auto* bar = GameObject::Create("bar")->AddComponent<ResourcePanelManager>();
    std::array<GameObject*, 4> popups{};
    for (int i = 0; i < 4; ++i) {
        popups[i] = GameObject::Create("detail" + std::to_string(i));
        popups[i]->SetActive(false);
        bar->detailPanels[i] = popups[i];
    }
    bar->ShowDetailPanel(0);
    EXPECT_TRUE(popups[0]->activeSelf());
    bar->ShowDetailPanel(0);  // a second tap closes it
    EXPECT_FALSE(popups[0]->activeSelf());
    bar->ShowDetailPanel(0);
    bar->ShowDetailPanel(1);  // another resource switches
    EXPECT_FALSE(popups[0]->activeSelf());
    EXPECT_TRUE(popups[1]->activeSelf());
    bar->CloseDetailPanel(1);
    bar->ShowDetailPanel(1);  // reopens at the first tap after its close button
    EXPECT_TRUE(popups[1]->activeSelf());
    bar->ShowDetailPanel(7);  // out of range: nothing changes
    EXPECT_EQ(bar->lastIndex, 1);
}

TEST_F(MainOverlayTest, BackKeyStampsTheLeavingTimeSavesAndQuits) {
    SaveSystem::LoadStation();
    auto* hub = GameObject::Create("hub")->AddComponent<MainUIManager>();
    GameObject* overlay = GameObject::Create("overlay");
    hub->overlay = overlay;
    hub->ShowMainUI(false);
    EXPECT_FALSE(hub->canClickThroughUI);
    EXPECT_FALSE(overlay->activeSelf());
    hub->ShowMainUI(true);

    platform::Engine::RunFrame(0.02f);
    platform::Clock::Advance(90);
    platform::Input::InjectKey(platform::KeyCode::Escape, true);
    platform::Engine::RunFrame(0.02f);
    EXPECT_TRUE(platform::Engine::quitRequested());

    SaveSystem::data.reset();
    auto* loaded = SaveSystem::LoadStation();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->lastLoggedDate, platform::Clock::Now());
}

}  // namespace
