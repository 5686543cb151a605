/*
 * Checks the audio service against a fake save and a log of played clips. Each test builds the
 * scene's audio objects, then calls InitAudioManager itself, which gives the sounds their channels
 * and takes the volumes from the save, so a test that needs other volumes writes them before that
 * call. Play looks a sound up by name, and the tests read the result from the play log or from the
 * sound's own channel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "persistence/SaveSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"
#include "scenes/audio/AudioBuilder.h"
#include "support/EngineFixture.h"
#include "ui/AudioManager.h"

namespace {

namespace Scripts = com::Kelmora::Farholm::Scripts;
using Scripts::AudioManager;

// The audio service as the main view builds it, over a save with the given volumes.
class Audio : public testsupport::EngineFixture {
protected:
    // The save must exist before a test touches its volumes, and the play log is static, so it is
    // emptied here and again in TearDown to keep one test's sounds out of the next.
    void SetUp() override {
        EngineFixture::SetUp();
        Scripts::SaveSystem::data.emplace();
        platform::Audio::ClearPlayedForTesting();
    }
    void TearDown() override {
        // The engine goes down first, so code that runs during its tear-down still finds a save.
        EngineFixture::TearDown();
        Scripts::SaveSystem::data.reset();
        platform::Audio::ClearPlayedForTesting();
    }

    // Leaves InitAudioManager to the caller, which lets a test try Play before set-up.
    AudioManager* Build() {
        scenes::MainViewContext ctx;
        ctx.world = platform::GameObject::Create("World");
        ctx.canvas = platform::GameObject::Create("Canvas");
        scenes::BuildAudio(ctx);
        return AudioManager::instance;
    }

    // The reference points into the manager's own list. An unknown name throws, which fails the
    // test instead of handing back an empty sound.
    static const Scripts::Sound& Named(const AudioManager& audio, const std::string& name) {
        for (const auto& s : audio.sounds)
            if (s.name == name) return s;
        throw std::runtime_error("no sound " + name);
    }
};

TEST_F(Audio, SelectRestartsItsOwnChannelInsteadOfOverlapping) {
    AudioManager* audio = Build();
    audio->InitAudioManager();
    audio->Play("Select");
    // Time has to pass between the two plays, or a channel time of 0 at the end would not show a
    // restart.
    platform::Engine::RunFrame(0.01f);
    audio->Play("Select");

    const auto& played = platform::Audio::PlayedForTesting();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "Select");
    EXPECT_EQ(played[0].source, played[1].source);
    EXPECT_FALSE(played[1].oneShot);
    const platform::AudioSource* channel = Named(*audio, "Select").source.get();
    EXPECT_EQ(played[1].source, channel);
    EXPECT_EQ(channel->playCount(), 2u);
    EXPECT_FLOAT_EQ(channel->time(), 0) << "started again from the beginning";
}

TEST_F(Audio, EverySoundOfTheSceneGetsAChannelOfItsKindsVolume) {
    Scripts::SaveSystem::data->musicVolume = 0.3f;
    Scripts::SaveSystem::data->soundVolume = 0.6f;
    AudioManager* audio = Build();
    audio->InitAudioManager();

    for (const char* name : {"Ambient", "Select", "Close", "Error", "Transaction", "Warning", "Crafting",
                             "Success", "Tick2", "DroneEngines"}) {
        const Scripts::Sound& sound = Named(*audio, name);
        ASSERT_TRUE(sound.source) << name;
        EXPECT_EQ(sound.source->clip.name, name);
        EXPECT_FLOAT_EQ(sound.source->volume, sound.soundType == Scripts::SoundType::Music ? 0.3f : 0.6f)
            << name;
    }
    const Scripts::Sound& ambient = Named(*audio, "Ambient");
    EXPECT_EQ(ambient.soundType, Scripts::SoundType::Music);
    EXPECT_TRUE(ambient.source->loop);
    // One channel per sound, so none is shared or left over.
    EXPECT_EQ(audio->gameObject()->GetComponents<platform::AudioSource>().size(), audio->sounds.size());

    audio->InitAudioManager();
    EXPECT_EQ(audio->gameObject()->GetComponents<platform::AudioSource>().size(), audio->sounds.size())
        << "a second set-up reuses the channels";
}

// A music volume of 4 is cut to 1 even with the mute flag set, and a NaN sound volume becomes 0.7,
// the level a fresh save gives.
TEST_F(Audio, MuteFlagsPlayNoPartAndOddVolumesAreKeptInRange) {
    Scripts::SaveSystem::data->isMusicMuted = true;
    Scripts::SaveSystem::data->musicVolume = 4;
    Scripts::SaveSystem::data->soundVolume = std::numeric_limits<float>::quiet_NaN();
    AudioManager* audio = Build();
    audio->InitAudioManager();
    EXPECT_FLOAT_EQ(Named(*audio, "Ambient").source->volume, 1);
    EXPECT_FLOAT_EQ(Named(*audio, "Select").source->volume, 0.7f);
}

TEST_F(Audio, NothingPlaysBeforeSetUpOrForAnUnknownName) {
    AudioManager* audio = Build();
    audio->Play("Select");
    audio->InitAudioManager();
    audio->Play("Fanfare");
    // Differs from a real sound only in case, so the lookup must match exactly.
    audio->Play("select");
    EXPECT_TRUE(platform::Audio::PlayedForTesting().empty());
}

TEST_F(Audio, AdjustingAClipsVolumeLeavesTheOtherChannelsAlone) {
    AudioManager* audio = Build();
    audio->InitAudioManager();
    // The channel is picked by clip, not by name; Error keeps the 0.7 of the fresh save.
    audio->AdjustVolume(Named(*audio, "Ambient").audioClip, 0.2f);
    EXPECT_FLOAT_EQ(Named(*audio, "Ambient").source->volume, 0.2f);
    EXPECT_FLOAT_EQ(Named(*audio, "Error").source->volume, 0.7f);
}

}  // namespace
