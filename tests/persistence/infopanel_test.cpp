/*
 * Drives the info popup through its whole cycle: texts are loaded from the "infotext" content,
 * looked up by number, shown in the popup and cleared on closing. The fixture wires a panel to a
 * hidden popup but loads nothing, so a test has to supply content and call LoadItems before
 * ShowInfo can find a text. The shared instance pointer is checked as well.
 */
#include "persistence/InfoPanel.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/SaveFixture.h"

namespace {

using com::Kelmora::Farholm::Scripts::UIs::InfoPanel;

class InfoPanelTest : public testsupport::SaveFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, before any game object is created.
        SaveFixture::SetUp();
        auto* root = platform::GameObject::Create("InfoPanel");
        popup = platform::GameObject::Create("Popup", root);
        // The popup is a child object, so it can be hidden while the object that carries the
        // InfoPanel stays active.
        popup->SetActive(false);
        info = root->AddComponent<InfoPanel>();
        info->title = platform::GameObject::Create("Title", popup)->AddComponent<platform::ui::Text>();
        info->content = platform::GameObject::Create("Content", popup)->AddComponent<platform::ui::Text>();
        info->panel = popup;
    }

    platform::GameObject* popup = nullptr;
    InfoPanel* info = nullptr;
};

TEST_F(InfoPanelTest, ShowsTheFirstTextWithTheNumberAndClosesEmpty) {
    // Index 3 occurs twice: the first record wins and "Later" must not appear.
    UseContent("infotext", R"([{"index":3,"title":"Storage","content":"Goods."},
                              {"index":3,"title":"Later","content":"Never shown."},
                              {"index":0,"title":"Station","content":"Your station."}])");
    EXPECT_EQ(InfoPanel::instance, info);
    info->ShowInfo(3);
    EXPECT_FALSE(popup->activeSelf()) << "nothing before the texts are loaded";

    info->LoadItems();
    info->ShowInfo(3);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(info->title->text, "Storage");
    EXPECT_EQ(info->content->text, "Goods.");

    info->ShowInfo(42);
    EXPECT_EQ(info->title->text, "Storage") << "an unknown number changes nothing";

    info->Close();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(info->title->text, "");
    EXPECT_EQ(info->content->text, "");
}

// Loading stops at the record whose title is a number. The one before it is kept, and the valid
// record after it is not read.
TEST_F(InfoPanelTest, ABadRecordKeepsTheTextsBeforeIt) {
    UseContent("infotext", R"([{"index":0,"title":"Station","content":"a"},
                              {"index":1,"title":2,"content":"b"},
                              {"index":2,"title":"Drones","content":"c"}])");
    info->LoadItems();
    ASSERT_EQ(info->items.size(), 1u);
    EXPECT_EQ(info->items[0].title, "Station");

    UseContent("infotext", "not json");
    info->LoadItems();
    EXPECT_TRUE(info->items.empty()) << "every load starts a new list";
}

TEST_F(InfoPanelTest, OnlyTheFirstPanelBecomesTheInstance) {
    auto* second = platform::GameObject::Create("Another")->AddComponent<InfoPanel>();
    EXPECT_EQ(InfoPanel::instance, info);
    // Destruction takes effect when a frame runs, hence the RunFrame before the check. The second
    // panel does not step in, so the instance ends up null.
    platform::Destroy(info->gameObject());
    platform::Engine::RunFrame(0.016f);
    EXPECT_EQ(InfoPanel::instance, nullptr);
    (void)second;
}

}  // namespace
