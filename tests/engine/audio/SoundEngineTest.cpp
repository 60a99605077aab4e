/*
 * Runs the SoundEngine on a NullSoundBackend, which makes no sound but records and traces what it
 * is told, in steps of 0.1 s. A test makes an instance from an event path, starts it and then
 * looks at both sides, the state the instance reports and the voices the backend holds. The bank,
 * the buses and the backend belong to the engine, so the tests that replace a bank or the whole
 * engine check what survives. Sound lengths and fades are checked by counting frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Trace.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

// The lengths and the fade are chosen against the 0.1 s frame: click ends during its third frame,
// and the theme loops until stopped and fades over five.
constexpr const char* BANK = R"({
  "buses": ["bus:/BGM", "bus:/SFX"],
  "events": {
    "event:/BGM/theme": {"file": "theme.wav", "bus": "bus:/BGM", "loop": true, "fade_out": 0.5},
    "event:/SFX/click": {"file": "click.wav", "bus": "bus:/SFX", "length": 0.25},
    "event:/SFX/half": {"file": "half.wav", "bus": "bus:/SFX", "volume": 0.5, "length": 1}
  }
})";

class SoundEngineTest : public test::EngineTest {
protected:
    SoundEngineTest() : EngineTest(0.1) {
        auto backend = std::make_unique<NullSoundBackend>();
        // Taken before the move, which leaves backend empty. The engine owns the object and Null
        // only looks at it, so Null must not be used once the backend is replaced or its engine is
        // gone.
        Null = backend.get();
        Sound().SetBackend(std::move(backend));
        // Runs for each test, so a bank that fails to load shows here and not only as missing
        // events later.
        EXPECT_TRUE(Sound().LoadBank(BANK));
    }
    ~SoundEngineTest() override { Sound().SetBackend(nullptr); }
    static SoundEngine& Sound() { return SoundEngine::Get(); }
    NullSoundBackend* Null = nullptr;
};

TEST_F(SoundEngineTest, LooksUpEventsAndBusesByPath) {
    EXPECT_TRUE(Sound().GetEvent("event:/BGM/theme").IsValid());
    EXPECT_TRUE(Sound().GetEvent("event:/BGM/theme").IsLoop());
    EXPECT_FLOAT_EQ(Sound().GetEvent("event:/SFX/click").Length(), 0.25f);
    EXPECT_FALSE(Sound().GetEvent("event:/SFX/nope").IsValid());
    EXPECT_TRUE(Sound().GetBus("bus:/SFX").IsValid());
    EXPECT_FALSE(Sound().GetBus("bus:/Voice").IsValid());
    // An unknown path is reported, not fatal.
    SoundInstance none = Sound().CreateInstance("event:/SFX/nope");
    EXPECT_FALSE(none.IsValid());
    // Calls on an instance that was never made must do nothing, so game code need not check each
    // one.
    none.Start();
    none.Release();
    EXPECT_TRUE(Logs.Contains(ELogLevel::Warning, "event:/SFX/nope"));
}

TEST_F(SoundEngineTest, ABrokenBankIsRejectedAndTheOldOneKept) {
    // Each text breaks one thing: the JSON itself, the missing events, an event path without its
    // prefix, a file that climbs out of the folder, an absolute file, an event without a file and
    // a bus without its prefix.
    const char* broken[] = {
        "not json",
        R"({"buses": []})",
        R"({"events": {"SFX/x": {"file": "x.wav"}}})",
        R"({"events": {"event:/SFX/x": {"file": "../../etc/passwd"}}})",
        R"({"events": {"event:/SFX/x": {"file": "/abs.wav"}}})",
        R"({"events": {"event:/SFX/x": {}}})",
        R"({"buses": ["BGM"], "events": {}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Without this, the error of an earlier text would satisfy the check for the next one.
        Logs.Clear();
        EXPECT_FALSE(Sound().LoadBank(text));
        EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[SoundEngine] Error in LoadBank: "));
        EXPECT_TRUE(Sound().GetEvent("event:/SFX/click").IsValid());
    }
}

TEST_F(SoundEngineTest, AOneShotPlaysToItsEndAndAReleasedInstanceFreesItself) {
    SoundInstance click = Sound().CreateInstance("event:/SFX/click");
    ASSERT_TRUE(click.IsValid());
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Created);
    click.Start();
    // Releasing a playing instance does not cut it off; it only lets the engine drop it at its
    // end.
    click.Release();
    EXPECT_TRUE(click.IsValid());  // still playing
    EXPECT_EQ(Null->PlayingPaths(), std::vector<std::string>{"event:/SFX/click"});
    // The click lasts 0.25 s: it still plays at 0.2 s and is over at 0.4 s.
    Frames(2);
    EXPECT_TRUE(click.IsValid());
    Frames(2);
    EXPECT_FALSE(click.IsValid());
    EXPECT_TRUE(Null->PlayingPaths().empty());
    EXPECT_EQ(Sound().InstanceCount(), 0u);
}

TEST_F(SoundEngineTest, AKeptInstanceStaysValidAfterItEndsAndCanStartAgain) {
    SoundInstance click = Sound().CreateInstance("event:/SFX/click");
    click.Start();
    // 0.5 s is twice the click's length. Since nobody released the instance, it stays and reports
    // Stopped.
    Frames(5);
    EXPECT_TRUE(click.IsValid());
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Stopped);
    click.Start();
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Playing);
    // The list of starts keeps those that have ended, so the replay makes it two.
    EXPECT_EQ(Null->Started().size(), 2u);
}

TEST_F(SoundEngineTest, StopAtOnceOrWithTheEventsFadeOut) {
    // Two instances of one event have a voice each, so stopping one must leave the other playing.
    SoundInstance a = Sound().CreateInstance("event:/BGM/theme");
    SoundInstance b = Sound().CreateInstance("event:/BGM/theme");
    a.Start();
    b.Start();
    a.Stop(EStopMode::Immediate);
    EXPECT_EQ(a.PlaybackState(), EPlaybackState::Stopped);
    EXPECT_EQ(Null->PlayingPaths().size(), 1u);
    b.Stop(EStopMode::AllowFadeOut);
    EXPECT_EQ(b.PlaybackState(), EPlaybackState::Stopping);
    Frames(3);  // 0.3 of 0.5 s
    ASSERT_EQ(Null->PlayingPaths().size(), 1u);
    // The fade is now 0.6 s old, past its 0.5 s, and the voice is gone.
    Frames(3);
    EXPECT_EQ(b.PlaybackState(), EPlaybackState::Stopped);
    EXPECT_TRUE(Null->PlayingPaths().empty());
}

TEST_F(SoundEngineTest, GainIsInstanceTimesEventTimesBusAndMuteSilences) {
    SoundInstance half = Sound().CreateInstance("event:/SFX/half");
    half.SetVolume(0.8f);
    half.Start();
    // 0 means not found yet, which is why the search begins at id 1.
    std::uint32_t voice = 0;
    // The only voice of the null backend so far is the first one.
    for (std::uint32_t id = 1; id < 10 && !voice; ++id)
        if (Null->Find(id)) voice = id;
    ASSERT_NE(voice, 0u);
    // 0.8 of the instance times 0.5 of the event, with the bus at 1. No frame runs in this test,
    // so each change must reach the playing voice at once.
    EXPECT_FLOAT_EQ(Null->Find(voice)->Gain, 0.4f);
    SoundBus sfx = Sound().GetBus("bus:/SFX");
    sfx.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Null->Find(voice)->Gain, 0.2f);
    sfx.SetMute(true);
    EXPECT_TRUE(sfx.IsMuted());
    EXPECT_FLOAT_EQ(Null->Find(voice)->Gain, 0.f);
    sfx.SetMute(false);
    // Muting left the volume alone. With the bus held at 1 the gain is back at 0.4, and not 7
    // times that.
    sfx.SetVolume(7);  // held at 1
    EXPECT_FLOAT_EQ(sfx.Volume(), 1.f);
    EXPECT_FLOAT_EQ(Null->Find(voice)->Gain, 0.4f);
    // Other buses are not touched.
    EXPECT_FLOAT_EQ(Sound().GetBus("bus:/BGM").Volume(), 1.f);
}

TEST_F(SoundEngineTest, APausedBusHoldsItsVoicesAndTheirFades) {
    SoundInstance click = Sound().CreateInstance("event:/SFX/click");
    SoundInstance theme = Sound().CreateInstance("event:/BGM/theme");
    click.Start();
    theme.Start();
    theme.Stop(EStopMode::AllowFadeOut);
    Sound().GetBus("bus:/SFX").SetPaused(true);
    Sound().GetBus("bus:/BGM").SetPaused(true);
    // 2 s, far longer than the click's 0.25 s and the theme's fade of 0.5 s, so both would be over
    // if a pause let time run.
    Frames(20);
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Playing);
    EXPECT_EQ(theme.PlaybackState(), EPlaybackState::Stopping);
    Sound().GetBus("bus:/SFX").SetPaused(false);
    Sound().GetBus("bus:/BGM").SetPaused(false);
    // Both were paused before a frame had passed, so they need their full time now, and 0.6 s
    // covers the longer one.
    Frames(6);
    EXPECT_EQ(click.PlaybackState(), EPlaybackState::Stopped);
    EXPECT_EQ(theme.PlaybackState(), EPlaybackState::Stopped);
}

TEST_F(SoundEngineTest, TheNullBackendTracesStartsStopsAndEnds) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it is taken off again before the test returns.
    Trace::SetSink([&](const nlohmann::ordered_json& e) {
        if (e["event"] == "sound")
            lines.push_back(e["action"].get<std::string>() + " " + e["path"].get<std::string>());
    });
    SoundInstance theme = Sound().CreateInstance("event:/BGM/theme");
    theme.Start();
    SoundInstance click = Sound().CreateInstance("event:/SFX/click");
    click.Start();
    click.Release();
    // 0.4 s lets the click run out by itself, which is traced as "end"; the theme is cut off by a
    // call and traced as "stop".
    Frames(4);
    theme.Stop(EStopMode::Immediate);
    Trace::SetSink({});
    const std::vector<std::string> expected{"start event:/BGM/theme", "start event:/SFX/click",
                                            "end event:/SFX/click", "stop event:/BGM/theme"};
    EXPECT_EQ(lines, expected);
}

TEST_F(SoundEngineTest, ANewEngineStopsWhatThePreviousRunPlayed) {
    SoundInstance theme = Sound().CreateInstance("event:/BGM/theme");
    theme.Start();
    Sound().GetBus("bus:/BGM").SetMute(true);
    // The backend goes with its engine, so what it was told on the way out is read from the trace.
    std::vector<std::string> stops;
    Trace::SetSink([&](const nlohmann::ordered_json& e) {
        if (e["event"] == "sound" && e["action"] == "stop") stops.push_back(e["path"].get<std::string>());
    });
    // Destroying the engine must stop the theme. Null would point at a backend that no longer
    // exists, so it is cleared right after.
    TheEngine.reset();
    Null = nullptr;
    Trace::SetSink({});
    EXPECT_EQ(stops, (std::vector<std::string>{"event:/BGM/theme"}));
    // Sound() is used again below and in the fixture's destructor, so a new engine is made first.
    // It knows nothing of the old instance, nor of the mute.
    TheEngine = std::make_unique<Engine>(std::make_unique<SimulatedClock>(0.1));
    EXPECT_FALSE(theme.IsValid());
    EXPECT_FALSE(Sound().GetBus("bus:/BGM").IsMuted());
}

TEST_F(SoundEngineTest, TheShippedBankLoadsWithTheLengthsOfItsFiles) {
    // The file service is shared by the whole program, so it is set only for the load and taken
    // away again.
    FileSystem::Set(std::make_shared<NativeFileSystem>(false));
    ASSERT_TRUE(Sound().LoadBankFile(DEEPVEIN_TEST_SOUND_DIR));
    FileSystem::Set(nullptr);
    EXPECT_FALSE(Logs.Contains(ELogLevel::Warning, "missing sound file"));
    for (const char* name : {"event:/BGM/bgm_04_lobby_chill_lofi_retro", "event:/SFX/pomodoro_released",
                             "event:/SFX/card_released", "event:/SFX/popup_open", "event:/SFX/popup_close",
                             "event:/SFX/button"}) {
        SCOPED_TRACE(name);
        SoundEventDescription e = Sound().GetEvent(name);
        ASSERT_TRUE(e.IsValid());
        // The lower bound catches an event whose length was left at zero.
        EXPECT_GT(e.Length(), 0.03f);
        EXPECT_LT(e.Length(), e.IsLoop() ? 30.f : 1.f);  // effects are short, music is a short loop
    }
    EXPECT_TRUE(Sound().GetEvent("event:/BGM/bgm_04_lobby_chill_lofi_retro").IsLoop());
    // A one-shot of the shipped bank ends after its file's length.
    SoundInstance pop = Sound().CreateInstance("event:/SFX/pomodoro_released");
    pop.Start();
    pop.Release();
    // Still valid after 0.1 s and gone after 0.3 s, so the effect's length must lie between the
    // two.
    Frames(1);
    EXPECT_TRUE(pop.IsValid());
    Frames(2);
    EXPECT_FALSE(pop.IsValid());
}

TEST_F(SoundEngineTest, AMissingBankFileIsAnErrorAndKeepsTheBank) {
    FileSystem::Set(std::make_shared<NativeFileSystem>(false));
    // The service is there but the folder is not; the call further down has no service at all.
    // Both must return false and leave the fixture's bank in place.
    EXPECT_FALSE(Sound().LoadBankFile("/nonexistent-folder-of-sounds"));
    FileSystem::Set(nullptr);
    EXPECT_TRUE(Logs.Contains(ELogLevel::Error, "[SoundEngine] Error in LoadBankFile: no bank at"));
    EXPECT_FALSE(Sound().LoadBankFile("/anything"));  // no file service at all
    EXPECT_TRUE(Sound().GetEvent("event:/SFX/click").IsValid());
}

}  // namespace
}  // namespace dv
