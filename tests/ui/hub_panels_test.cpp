/*
 * Checks the panels of the hub: the pause menu with its volume controls, the error dialog and the
 * station's list of modules. The tests build the objects by hand, wire up the public fields, call
 * what a button would call and then read the texts, the active flags and the saved data.
 * SaveSystem::data is shared: SetUp() loads it, the volume controls write to it and the pause menu
 * reads it. The pause and station panels reach the hub's MainUIManager without being given a
 * pointer to it, so a test that closes one of them creates a hub first.
 */
#include <gtest/gtest.h>

#include "persistence/SaveSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "platform/ui/Text.h"
#include "station/StationFixture.h"
#include "ui/AudioManager.h"
#include "ui/ErrorManager.h"
#include "ui/MainUIManager.h"
#include "ui/PauseUIManager.h"
#include "ui/StationUIManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using S::UIs::ErrorManager;
using S::UIs::MainUIManager;
using S::UIs::PauseUIManager;
using S::UIs::StationUIManager;
using platform::GameObject;

class HubPanels : public stationtest::StationFixture {
protected:
    // An audio service with one music loop and one effect, and the pause menu on a panel of its own.
    void SetUp() override {
        StationFixture::SetUp();
        SaveSystem::LoadStation();
        audio = GameObject::Create("Audio")->AddComponent<S::AudioManager>();
        // The order fixes the indexes the tests use: 0 is the music, 1 is the sound effect.
        for (auto [name, type] : {std::pair{"Ambient", S::SoundType::Music}, std::pair{"Select", S::SoundType::Sound}}) {
            S::Sound sound;
            sound.audioClip = platform::Audio::Clip(name);
            sound.name = name;
            sound.soundType = type;
            audio->sounds.push_back(sound);
        }
        // Runs once the list is filled. Nothing here gives the sounds a source, yet Volume()
        // follows that pointer afterwards.
        audio->InitAudioManager();
        pause = GameObject::Create("Pause")->AddComponent<PauseUIManager>();
    }
    float Volume(int i) const { return audio->sounds[i].source->volume; }

    S::AudioManager* audio = nullptr;
    PauseUIManager* pause = nullptr;
};

// The mute calls are toggles. A volume of 0.2 goes to 0 on the first call and to 0.7 on the
// second, because the earlier value is not kept. The playing source and the save have to agree
// after every step.
TEST_F(HubPanels, MutingAndUnmutingGivesSevenTenthsWhateverTheVolumeWas) {
    struct Case {
        bool music;
        float before;
    } cases[] = {{true, 0.2f}, {true, 1}, {false, 0.05f}, {false, 0.9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "music " : "sound ") + std::to_string(c.before));
        const int channel = c.music ? 0 : 1;
        // A reference into the saved data, so the checks below see what each call wrote and not a
        // copy taken beforehand.
        float& saved = c.music ? SaveSystem::data->musicVolume : SaveSystem::data->soundVolume;
        c.music ? pause->AdjustMusic(c.before) : pause->AdjustSound(c.before);
        EXPECT_FLOAT_EQ(Volume(channel), c.before);
        EXPECT_FLOAT_EQ(saved, c.before);
        // The other channel is compared with its own saved volume, which earlier cases may have
        // changed, and not with a fixed number.
        EXPECT_FLOAT_EQ(Volume(1 - channel), 1 - channel == 0 ? SaveSystem::data->musicVolume : SaveSystem::data->soundVolume)
            << "the other kind keeps its own";
        c.music ? pause->MuteMusicChecked() : pause->MuteSoundChecked();
        EXPECT_FLOAT_EQ(Volume(channel), 0);
        EXPECT_FLOAT_EQ(saved, 0);
        c.music ? pause->MuteMusicChecked() : pause->MuteSoundChecked();
        EXPECT_FLOAT_EQ(Volume(channel), 0.7f);
        EXPECT_FLOAT_EQ(saved, 0.7f);
    }
    EXPECT_FALSE(pause->isMusicMuted);
    EXPECT_FALSE(pause->isSoundMuted);
}

TEST_F(HubPanels, PauseMenuStartsFromTheSaveShowsTheVersionAndResumesTheGame) {
    // Two different volumes, so that sliders wired the wrong way round would show.
    SaveSystem::data->musicVolume = 0.3f;
    SaveSystem::data->soundVolume = 0.6f;
    GameObject* menu = pause->gameObject();
    auto* music = GameObject::Create("Music", menu)->AddComponent<platform::ui::Slider>();
    auto* sound = GameObject::Create("Sound", menu)->AddComponent<platform::ui::Slider>();
    pause->musicVolumeSlider = music;
    pause->soundVolumeSlider = sound;
    pause->versionText = GameObject::Create("Version", menu)->AddComponent<platform::ui::Text>();
    auto* hub = GameObject::Create("Hub")->AddComponent<MainUIManager>();
    GameObject* overlay = GameObject::Create("Overlay");
    hub->overlay = overlay;
    hub->pauseUI = menu;
    hub->Pause();
    // The sliders and the version text are read only after a full frame has run on the opened
    // menu.
    Frame();
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    EXPECT_FLOAT_EQ(sound->value(), 0.6f);
    EXPECT_EQ(pause->versionText->text, "Version " + platform::Application::version());
    EXPECT_EQ(platform::Time::timeScale, 0);
    EXPECT_FALSE(overlay->activeSelf());
    // Back() undoes all that Pause() did: time runs again, the overlay returns and the menu
    // closes. The time scale is global, so leaving it at 0 would hold up whatever runs afterwards.
    pause->Back();
    EXPECT_EQ(platform::Time::timeScale, 1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(menu->activeSelf());
}

TEST_F(HubPanels, QuitAndTheCommunityLinkLeaveThroughThePlatform) {
    std::vector<std::string> opened;
    // Stands in for the real launcher, so that no browser opens, and keeps the command. It refers
    // to a local variable and is therefore taken out again once the link has been checked.
    platform::Application::SetLauncherForTesting([&](const std::vector<std::string>& argv) {
        opened = argv;
        return true;
    });
    pause->communityLink = "https://chat.example/invite";
    pause->GotoDiscord();
    // Has to hold before the second entry is read: the link follows the command that opens it.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://chat.example/invite");
    platform::Application::SetLauncherForTesting({});

    // Moves the clock on, so that a date stamped during SetUp() no longer equals the present one.
    platform::Clock::Advance(300);
    pause->Quit();
    EXPECT_TRUE(platform::Engine::quitRequested());
    // Drops the data in memory, so LoadStation() has to build it again and the date is not simply
    // read from the object Quit() worked on.
    SaveSystem::data.reset();
    ASSERT_NE(SaveSystem::LoadStation(), nullptr);
    EXPECT_EQ(SaveSystem::data->lastLoggedDate, platform::Clock::Now());
}

TEST_F(HubPanels, ErrorDialogShowsTitleAndMessageAndCloses) {
    GameObject* dialog = GameObject::Create("Errors");
    GameObject* panel = GameObject::Create("Panel", dialog);
    auto* errors = dialog->AddComponent<ErrorManager>();
    // The instance is set as soon as the component is added, before the panel and the texts are
    // wired.
    EXPECT_EQ(ErrorManager::instance, errors);
    errors->errorPanel = panel;
    errors->errorTitle = GameObject::Create("Title", panel)->AddComponent<platform::ui::Text>();
    errors->errorMessage = GameObject::Create("Message", panel)->AddComponent<platform::ui::Text>();
    errors->ShowError("Error", "Not enough minerals");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(errors->errorTitle->text, "Error");
    EXPECT_EQ(errors->errorMessage->text, "Not enough minerals");
    errors->closeError();
    // Only the panel is switched off. It is a child of the object that carries the manager.
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HubPanels, StationPanelListsEveryModuleWithItsLevelAndOpensItsUpgradePanel) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 3);
    // An integrity of 59.5 is shown rounded as 60%, which a plain cut to a whole number would make
    // 59%.
    AddRecord(StationModuleTypes::DroneControl, 1).structuralIntegrity = 59.5f;
    GameObject* panel = GameObject::Create("StationUI");
    // Kept inactive until the list, the row factory and the callback are set, because opening the
    // panel is what fills the list.
    panel->SetActive(false);
    auto* station = panel->AddComponent<StationUIManager>();
    GameObject* list = GameObject::Create("List", panel);
    station->moduleList = list;
    // Builds one row under the given parent with all its texts and its button, and hands back the
    // row component for the panel to fill in.
    station->moduleRow = [](GameObject* parent) {
        GameObject* o = GameObject::Create("Row", parent);
        auto* row = o->AddComponent<S::UIs::StationModuleRow>();
        row->nameText = GameObject::Create("Name", o)->AddComponent<platform::ui::Text>();
        row->levelText = GameObject::Create("Level", o)->AddComponent<platform::ui::Text>();
        row->stateText = GameObject::Create("State", o)->AddComponent<platform::ui::Text>();
        row->button = o->AddComponent<platform::ui::Button>();
        return row;
    };
    std::vector<StationModuleTypes> opened;
    station->openModule = [&](StationModuleTypes t) { opened.push_back(t); };

    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);  // opened twice: the rows are made afresh, not added again
    std::vector<S::UIs::StationModuleRow*> rows;
    // Rows from the first opening may still hang under the list switched off, so only active
    // children are counted.
    for (const auto& child : list->children())
        if (child->activeSelf()) rows.push_back(child->GetComponent<S::UIs::StationModuleRow>());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->nameText->text, "Command Center");
    EXPECT_EQ(rows[0]->levelText->text, "Level 3");
    EXPECT_EQ(rows[1]->stateText->text, "60% intact");
    // The rows follow the order of the records, so the second one opens DroneControl.
    rows[1]->button->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<StationModuleTypes>{StationModuleTypes::DroneControl});

    auto* hub = GameObject::Create("Hub")->AddComponent<MainUIManager>();
    hub->overlay = GameObject::Create("Overlay");
    // Hides the main interface first, so that Close() has something to bring back.
    hub->ShowMainUI(false);
    station->Close();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(hub->canClickThroughUI);
}

}  // namespace
