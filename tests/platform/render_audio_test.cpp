/*
 * Plays short clips on audio sources and checks what the sources, the play log and the mixer
 * report as frames pass. The fixture registers a clip of 0.1 s, and each source sits on a fresh
 * object; Engine::RunFrame is what moves its playback position on. Clips and the play log are
 * static Audio state, so they are cleared around each test to keep one test's sounds out of the
 * next. The lazy clip test also runs a VoiceMixer, because Sync is the step that makes the
 * samples.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class AudioSources : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::ClearPlayedForTesting();
        Audio::RegisterClip(Clip("Beep", 4410));  // a tenth of a second
    }
    void TearDown() override {
        Audio::ClearClips();
        Audio::ClearPlayedForTesting();
        EngineFixture::TearDown();
    }
    // Length is samples divided by the rate of 44100 Hz, so a test picks a duration by its sample
    // count: 4410 samples last 0.1 s.
    static AudioClip Clip(const std::string& name, int samples) {
        return {name, std::make_shared<std::vector<float>>(samples, 0.5f), 44100, nullptr};
    }
    AudioSource* Source(const std::string& clip) {
        auto* s = GameObject::Create("Channel")->AddComponent<AudioSource>();
        s->clip = Audio::Clip(clip);
        return s;
    }
};

TEST_F(AudioSources, PlayingAgainRestartsTheSameChannelInsteadOfOverlapping) {
    AudioSource* select = Source("Beep");
    select->Play();
    Engine::RunFrame(0.05f);
    EXPECT_GT(select->time(), 0);
    // At 0.05 s the clip is half played, so this second Play hits a channel that is still
    // sounding.
    select->Play();
    EXPECT_EQ(select->time(), 0);
    EXPECT_TRUE(select->isPlaying());
    EXPECT_EQ(select->playCount(), 2u);
    const auto& log = Audio::PlayedForTesting();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].source, log[1].source);
    EXPECT_EQ(log[1].clip, "Beep");
    EXPECT_FALSE(log[1].oneShot);
}

TEST_F(AudioSources, ClipEndStopsAChannelUnlessItLoops) {
    AudioSource* once = Source("Beep");
    AudioSource* ambient = Source("Beep");
    ambient->loop = true;
    once->Play();
    ambient->Play();
    Time::timeScale = 0;  // sound keeps going while the game is paused
    // Three frames of 0.04 s add up to 0.12 s, past the 0.1 s clip. The looping source wraps and
    // stands at 0.12 - 0.1 = 0.02 s.
    for (int i = 0; i < 3; ++i) Engine::RunFrame(0.04f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_NEAR(ambient->time(), 0.02f, 1e-4);
}

TEST_F(AudioSources, PitchSpeedsUpPlaybackAndMuteIsRecordedAsSilence) {
    AudioSource* s = Source("Beep");
    s->pitch = 2;
    s->mute = true;
    s->Play();
    Engine::RunFrame(0.04f);
    // One 0.04 s frame at pitch 2 moves 0.08 s through the clip; the next would reach 0.16 s, so
    // the source stops.
    EXPECT_NEAR(s->time(), 0.08f, 1e-4);
    Engine::RunFrame(0.04f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::PlayedForTesting().back().volume, 0);
}

TEST_F(AudioSources, OneShotsLayerWithoutTouchingTheChannel) {
    AudioSource* s = Source("Beep");
    s->volume = 0.5f;
    s->Play();
    Engine::RunFrame(0.05f);
    s->PlayOneShot(Audio::Clip("Beep"), 0.5f);
    s->PlayOneShot(Audio::Clip("Beep"));
    EXPECT_GT(s->time(), 0);
    auto shots = Audio::TakeOneShots();
    ASSERT_EQ(shots.size(), 2u);
    // A one-shot's volume is multiplied by its source's: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
    // Taking the one-shots empties the queue, so each is handed over once.
    EXPECT_TRUE(Audio::TakeOneShots().empty());
}

// A clip made on first play has its length before anyone makes it, and is made once, by the mixer,
// only when a source or a one-shot actually plays it; every copy then shares the same samples.
TEST_F(AudioSources, ALazyClipIsMadeOnceWhenFirstPlayed) {
    int made = 0;
    AudioClip hum;
    hum.name = "Hum";
    hum.frequency = 1000;
    hum.lazy = std::make_shared<LazySamples>(500, [&made] {
        ++made;
        return std::vector<float>(300, 0.25f);  // short: the promised length still holds
    });
    Audio::RegisterClip(hum);
    AudioSource* channel = Source("Hum");
    // 500 promised samples at 1000 Hz give 0.5 s, known while the generator has not yet run.
    EXPECT_FLOAT_EQ(channel->clip.length(), 0.5f);

    VoiceMixer mixer(1000, 1);
    std::vector<float> out(100);
    Engine::RunFrame(0.01f);
    mixer.Sync();
    EXPECT_EQ(made, 0) << "nothing plays it yet";

    channel->Play();
    channel->PlayOneShot(Audio::Clip("Hum"));
    mixer.Sync();
    mixer.Mix(out.data(), 100);
    EXPECT_EQ(made, 1);
    // The channel and the one-shot are separate voices, though the generator ran once for both.
    EXPECT_EQ(mixer.activeVoices(), 2);
    EXPECT_GT(out[10], 0.1f);
    ASSERT_TRUE(Audio::Clip("Hum").Samples());
    EXPECT_EQ(Audio::Clip("Hum").Samples()->size(), 500u);
    // Compares the sample pointers: the registered clip and the source's copy share one buffer.
    EXPECT_EQ(Audio::Clip("Hum").Samples(), channel->clip.Samples());
}

TEST_F(AudioSources, UnknownClipIsSilentButStillNamed) {
    AudioClip c = Audio::Clip("Nope");
    EXPECT_EQ(c.name, "Nope");
    EXPECT_EQ(c.sampleCount(), 0);
    EXPECT_FALSE(Audio::HasClip("Nope"));
}

}  // namespace
