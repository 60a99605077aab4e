/*
 * Plays sound files through the SDL_mixer backend without sound hardware, first by calling the
 * backend directly and then through the SoundEngine. Start gives back a voice number, which is
 * then passed to IsPlaying, SetPaused and Stop; 0 means that nothing plays. Sounds run in real
 * time, so the tests sleep in short steps up to a limit until one ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/audio/SoundEngine.h"
#include "engine/platform/desktop/SdlMixerAudio.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// The bank's files as the build makes them, played on the dummy driver.
class SdlMixerAudioTest : public test::EngineTest {
protected:
    SdlMixerAudioTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver has to be chosen before the backend is made, because SDL reads the variable
        // when audio is started.
        Backend = std::make_unique<SdlMixerBackend>();
    }
    // Everything is built from the one name: "button" becomes the path "event:/SFX/button" and the
    // file "button.wav" in the test sound folder.
    static SoundEventInfo Event(const char* inName, bool inLoop) {
        SoundEventInfo info;
        info.Path = std::string("event:/SFX/") + inName;
        info.File = std::string(inName) + ".wav";
        info.FullFile = std::string(DEEPVEIN_TEST_SOUND_DIR) + "/" + info.File;
        info.Bus = "bus:/SFX";
        info.Loop = inLoop;
        return info;
    }
    // Waits up to two seconds of wall time for the voice to end.
    bool EndsWithinTwoSeconds(std::uint32_t inVoice) {
        // At most 200 sleeps of 10 ms make the two seconds, and the loop leaves early once the
        // voice ends. Asking again afterwards also counts a voice that ended during the last
        // sleep.
        for (int i = 0; i < 200 && Backend->IsPlaying(inVoice); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !Backend->IsPlaying(inVoice);
    }
    std::unique_ptr<SdlMixerBackend> Backend;
};

TEST_F(SdlMixerAudioTest, AOneShotEndsAndALoopPlaysUntilStopped) {
    const std::uint32_t pop = Backend->Start(Event("pomodoro_released", false), 1);
    const std::uint32_t music = Backend->Start(Event("bgm_02_deep_shaft", true), 0.5f);
    ASSERT_NE(pop, 0u);
    ASSERT_NE(music, 0u);
    EXPECT_TRUE(Backend->IsPlaying(pop));
    EXPECT_TRUE(EndsWithinTwoSeconds(pop));
    EXPECT_TRUE(Backend->IsPlaying(music));
    Backend->SetPaused(music, true);
    EXPECT_TRUE(Backend->IsPlaying(music));  // paused is not ended
    Backend->SetPaused(music, false);
    Backend->Stop(music);
    EXPECT_FALSE(Backend->IsPlaying(music));
    Backend->Stop(music);  // twice is harmless
}

TEST_F(SdlMixerAudioTest, AnEndedVoiceDoesNotClaimTheChannelThatPlaysSomethingElse) {
    const std::uint32_t first = Backend->Start(Event("button", false), 1);
    ASSERT_TRUE(EndsWithinTwoSeconds(first));
    // The first voice has ended, so its channel is free to be used again. The old number must not
    // come to mean the new sound, for IsPlaying or for Stop.
    const std::uint32_t second = Backend->Start(Event("card_released", false), 1);
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(Backend->IsPlaying(first));
    Backend->Stop(first);  // must not silence the new voice
    EXPECT_TRUE(Backend->IsPlaying(second));
}

TEST_F(SdlMixerAudioTest, AMissingFileIsWarnedAndPlaysNothing) {
    SoundEventInfo missing = Event("nope", false);
    EXPECT_EQ(Backend->Start(missing, 1), 0u);
    EXPECT_TRUE(Logs.Contains(ELogLevel::Warning, "[SdlMixerBackend] cannot load"));
}

TEST_F(SdlMixerAudioTest, TheSoundEngineDrivesTheDevice) {
    // The fixture's own backend is destroyed first, so that two of them do not hold the audio
    // device at once.
    Backend.reset();
    ASSERT_TRUE(InstallSdlMixerAudio());
    SoundEngine& sound = SoundEngine::Get();
    ASSERT_TRUE(sound.LoadBank(R"({"events": {"event:/SFX/button": {"file": "button.wav", "bus": "bus:/SFX"}}})",
                               DEEPVEIN_TEST_SOUND_DIR));
    SoundInstance click = sound.CreateInstance("event:/SFX/button");
    click.Start();
    // Releasing straight after the start must not cut the sound off: the instance stays valid
    // while it plays and is freed once it has ended.
    click.Release();
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Playing);
    // The sleep gives the device time to play, and the frame lets the engine notice the end and
    // free the instance; the loop needs both.
    for (int i = 0; i < 200 && click.IsValid(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frames(1);
    }
    EXPECT_FALSE(click.IsValid());  // played to its end on the device and freed itself
    // Takes the device backend out of the engine, so it is not left in use after this test.
    sound.SetBackend(nullptr);
}

}  // namespace
}  // namespace dv
