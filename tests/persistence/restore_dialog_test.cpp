// The welcome scene offers the newest backup that reads when the station file was kept aside.
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveBackups.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/File.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/SaveFixture.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;

// Each case writes its files, opens the welcome scene and then reads or clicks the dialog through
// object paths, so renaming anything under RestoreCanvas breaks these tests.
class RestoreDialogTest : public testsupport::SaveFixture {
protected:
    // The save files have to be in place before this call, because the scene loads them while it
    // opens.
    void OpenWelcome() {
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kWelcomeScene);
        platform::Engine::RunFrame(1.0f / 60);
        platform::Engine::RunFrame(1.0f / 60);
    }
    platform::GameObject* Dialog() { return platform::GameObject::Find("RestoreCanvas/RestoreDialog"); }
    std::string Message() {
        return platform::GameObject::Find("RestoreCanvas/RestoreDialog/Box/Message")
            ->GetComponent<platform::ui::Text>()
            ->text;
    }
    // The result is taken before the frame runs: it tells whether the click landed, while the
    // frame lets its effect show in the scene.
    bool Click(const std::string& button) {
        bool clicked = platform::ui::EventSystem::Click(
            platform::GameObject::Find("RestoreCanvas/RestoreDialog/Box/" + button));
        platform::Engine::RunFrame(1.0f / 60);
        return clicked;
    }
};

TEST_F(RestoreDialogTest, AnUnreadableStationOffersTheNewestBackupAndRestoresIt) {
    WriteBytes(PathOf("/station.kmv"), Saves::WriteSaveData(OneStationGame(4242)));
    ASSERT_TRUE(SaveBackups::Take());
    // The hour keeps the two stamps apart: the backup is from 9:30:15, while the damaged file is
    // put aside at 10:30:15.
    platform::Clock::Advance(3600);
    WriteBytes(PathOf("/station.kmv"), {1, 2, 3});

    OpenWelcome();
    ASSERT_TRUE(Dialog()->activeInHierarchy());
    EXPECT_NE(Message().find("station.kmv.unreadable-20240501-103015"), std::string::npos) << Message();
    EXPECT_NE(Message().find("Restore the backup of 5/1/2024 9:30:15 AM?"), std::string::npos) << Message();
    ASSERT_TRUE(Click("RestoreButton"));

    EXPECT_FALSE(Dialog()->activeInHierarchy());
    EXPECT_EQ(SaveSystem::data->money, 4242) << "the welcome scene reads the restored save";
    EXPECT_EQ(Saves::ReadSaveData(platform::File::ReadAllBytes(PathOf("/station.kmv"))).money, 4242);
    // Restoring must not use up the damaged file, so its three bytes are compared whole.
    EXPECT_EQ(ReadBytes(PathOf("/station.kmv.unreadable-20240501-103015")), (std::vector<uint8_t>{1, 2, 3}))
        << "the unreadable file stays";
}

TEST_F(RestoreDialogTest, WithoutABackupTheNewStationGoesOnAndNothingIsDeleted) {
    WriteBytes(PathOf("/station.kmv"), {1, 2, 3});
    OpenWelcome();
    ASSERT_TRUE(Dialog()->activeInHierarchy());
    EXPECT_NE(Message().find("No backup can be restored."), std::string::npos) << Message();
    // The button's own flag is checked, so it has to be hidden itself while the dialog around it
    // stays visible.
    EXPECT_FALSE(platform::GameObject::Find("RestoreCanvas/RestoreDialog/Box/RestoreButton")->activeSelf());
    ASSERT_TRUE(Click("NewStationButton"));
    EXPECT_FALSE(Dialog()->activeInHierarchy());
    // The clock has not moved in this case, so the stamp is the fixture's start time.
    EXPECT_TRUE(platform::File::Exists(PathOf("/station.kmv.unreadable-20240501-093015")));
    // 100 is the money of a new game, so nothing was taken from the damaged file.
    EXPECT_EQ(SaveSystem::data->money, 100);
}

TEST_F(RestoreDialogTest, AReadableStationAsksNothing) {
    WriteBytes(PathOf("/station.kmv"), Saves::WriteSaveData(OneStationGame(5)));
    OpenWelcome();
    EXPECT_FALSE(Dialog()->activeInHierarchy());
}

}  // namespace
