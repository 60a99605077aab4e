/*
 * Tests SoundManager on the real sound engine with a null backend that records which events were
 * started and which still play. Names become event paths, effects are started and forgotten behind
 * a short repeat guard, and music is one current track that cross-fades into the next. The volumes
 * come from a settings object the tests can change, and Ready() carries them to the buses. A frame
 * lasts 0.1 s, and the expected guard times and fade volumes are counted in frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Time.h"
#include "game/sound/SoundHelper.h"
#include "game/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// Only b has a fade-out, which the StopBGM test relies on. The effects last 0.05 s, less than one
// frame, so they are soon over.
constexpr const char* BANK = R"({
  "buses": ["bus:/BGM", "bus:/SFX"],
  "events": {
    "event:/BGM/a": {"file": "a.wav", "bus": "bus:/BGM", "loop": true},
    "event:/BGM/b": {"file": "b.wav", "bus": "bus:/BGM", "loop": true, "fade_out": 0.3},
    "event:/BGM/c": {"file": "c.wav", "bus": "bus:/BGM", "loop": true},
    "event:/BGM/bgm_04_lobby_chill_lofi_retro": {"file": "lobby.wav", "bus": "bus:/BGM", "loop": true},
    "event:/SFX/x": {"file": "x.wav", "bus": "bus:/SFX", "length": 0.05},
    "event:/SFX/card_released": {"file": "card.wav", "bus": "bus:/SFX", "length": 0.05},
    "event:/SFX/pomodoro_released": {"file": "pomodoro.wav", "bus": "bus:/SFX", "length": 0.05}
  }
})";

// The manager holds this same object, so a value changed by a test is picked up at the next
// SetVolumes.
struct Volumes final : ISoundSettings {
    float Bgm = 0.5f, Sfx = 1.f;
    float BgmVolume() const override { return Bgm; }
    float SfxVolume() const override { return Sfx; }
};

class SoundManagerTest : public dv::test::EngineTest {
protected:
    SoundManagerTest() : EngineTest(0.1) {
        auto backend = std::make_unique<dv::NullSoundBackend>();
        // The plain pointer is taken before the move, because the engine owns the backend
        // afterwards. It is good until the destructor takes the backend away.
        Null = backend.get();
        Engine().SetBackend(std::move(backend));
        EXPECT_TRUE(Engine().LoadBank(BANK));
        // Initialize is left to Ready(), so a test can also call the manager before it.
        Manager = SoundManager::Instance();
        Manager->SetSettings(Settings);
    }
    ~SoundManagerTest() override { Engine().SetBackend(nullptr); }
    static dv::SoundEngine& Engine() { return dv::SoundEngine::Get(); }
    // SetVolumes writes to the buses that Initialize finds, so it has to come second.
    void Ready() {
        Manager->Initialize();
        Manager->SetVolumes();
    }
    // Counts all starts since the backend was set, ended sounds included, where PlayingPaths lists
    // only what still sounds.
    std::size_t StartsOf(const std::string& inPath) const {
        return static_cast<std::size_t>(std::count(Null->Started().begin(), Null->Started().end(), inPath));
    }

    dv::NullSoundBackend* Null = nullptr;
    std::shared_ptr<Volumes> Settings = std::make_shared<Volumes>();
    SoundManager* Manager = nullptr;
};

TEST_F(SoundManagerTest, EventPathsOfNamesAndFullPaths) {
    EXPECT_EQ(SoundManager::EventPath("x", ESOUND_TYPE::SFX), "event:/SFX/x");
    EXPECT_EQ(SoundManager::EventPath("a", ESOUND_TYPE::BGM), "event:/BGM/a");
    // A full event path passes through unchanged and the group given with it has no effect.
    EXPECT_EQ(SoundManager::EventPath("event:/Other/y", ESOUND_TYPE::SFX), "event:/Other/y");
}

TEST_F(SoundManagerTest, InitializeLogsAndFindsBothBuses) {
    Ready();
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[SoundManager.Initialize]"));
    EXPECT_FLOAT_EQ(Engine().GetBus("bus:/BGM").Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Engine().GetBus("bus:/SFX").Volume(), 1.f);
    EXPECT_FALSE(Engine().GetBus("bus:/SFX").IsMuted());
}

TEST_F(SoundManagerTest, RepeatGuardKeysOnTheNameTheCallerPassed) {
    Ready();
    Frames(1);
    Manager->PlaySFX("x");
    Manager->PlaySFX("x");
    Manager->PlaySFX("event:/SFX/x");  // the same event by its full path is guarded on its own
    // One start comes from the first "x" and one from the full path; the second "x" came too soon.
    EXPECT_EQ(StartsOf("event:/SFX/x"), 2u);
    Frames(1);  // 0.1 s after the first call
    Manager->PlaySFX("x");
    EXPECT_EQ(StartsOf("event:/SFX/x"), 3u);
    // Effects are fire-and-forget: nothing is kept and they free themselves.
    Frames(3);
    EXPECT_EQ(Engine().InstanceCount(), 0u);
}

TEST_F(SoundManagerTest, TheGuardRunsOnRealTimeNotGameTime) {
    Ready();
    // At this scale a frame is 0.001 s of game time but still 0.1 s of real time. A guard on game
    // time would swallow the second call.
    dv::Time::SetTimeScale(0.01f);
    Manager->PlaySFX("x");
    Frames(1);
    Manager->PlaySFX("x");
    EXPECT_EQ(StartsOf("event:/SFX/x"), 2u);
}

TEST_F(SoundManagerTest, AMissingEffectIsWarnedAndStillGuarded) {
    Ready();
    Manager->PlaySFX("nope");
    Manager->PlaySFX("nope");
    // Two calls give one warning: the name is guarded even though no event was found, so a missing
    // effect does not fill the log.
    EXPECT_EQ(Logs.Texts(dv::ELogLevel::Warning),
              std::vector<std::string>{"[SoundManager] SFX 이벤트를 찾을 수 없습니다: event:/SFX/nope"});
    EXPECT_TRUE(Null->Started().empty());
}

TEST_F(SoundManagerTest, VolumesFromThePlayerRecord) {
    struct Case {
        float Bgm, Sfx;
        bool SfxMuted, EffectPlays, MusicPlays;
    };
    const Case cases[] = {
        {0.5f, 1.f, false, true, true},
        {0.f, 0.7f, false, true, true},  // music runs silently at volume 0
        {0.3f, 0.f, true, false, true},  // effects volume 0 mutes: no effect instance at all
        {0.f, 0.f, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Bgm << " " << c.Sfx);
        // Forgets the track of the previous case, so that PlayBGM starts it afresh instead of
        // finding it already playing.
        Manager->StopBGM();
        Settings->Bgm = c.Bgm;
        Settings->Sfx = c.Sfx;
        Ready();
        Frames(2);
        // Started() grows over all the cases, so only the difference belongs to this one.
        const std::size_t before = Null->Started().size();
        Manager->PlaySFX("x");
        EXPECT_EQ(Null->Started().size() - before, c.EffectPlays ? 1u : 0u);
        EXPECT_EQ(Engine().GetBus("bus:/SFX").IsMuted(), c.SfxMuted);
        EXPECT_FALSE(Engine().GetBus("bus:/BGM").IsMuted());
        EXPECT_FLOAT_EQ(Engine().GetBus("bus:/BGM").Volume(), c.Bgm);
        Manager->PlayBGM("a");
        EXPECT_EQ(Manager->CurrentBGMPath().has_value(), c.MusicPlays);
        // 0.8 s outlasts the half-second fade and the repeat guard before the next case plays the
        // same names.
        Frames(8);
    }
}

TEST_F(SoundManagerTest, PlayingTheSameTrackAgainLeavesItPlaying) {
    Ready();
    Manager->PlayBGM("a");
    Frames(8);
    const dv::SoundInstance first = Manager->CurrentBGMInstance();
    // The short name and the full path lead to the same event and count as the same track, unlike
    // in the guard for effects. The instance is compared as well, since a restart would leave the
    // path unchanged.
    Manager->PlayBGM("event:/BGM/a");
    EXPECT_EQ(Manager->CurrentBGMInstance(), first);
    EXPECT_EQ(StartsOf("event:/BGM/a"), 1u);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[SoundManager] 이미 재생 중인 BGM 입니다: event:/BGM/a"));
}

TEST_F(SoundManagerTest, AMissingTrackKeepsTheCurrentMusic) {
    Ready();
    Manager->PlayBGM("a");
    Manager->PlayBGM("nope");
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Warning,
                              "[SoundManager] BGM 이벤트를 찾을 수 없습니다: event:/BGM/nope"));
    // The failed lookup leaves the current track alone.
    EXPECT_EQ(Manager->CurrentBGMPath(), "event:/BGM/a");
}

TEST_F(SoundManagerTest, MutedMusicBusStartsNothingAndUnmutingDoesNotStartIt) {
    Ready();
    Manager->SetMuteBGM(true);
    Manager->PlayBGM("a");
    // A muted bus drops the request instead of keeping it for later, which is why unmuting starts
    // nothing. Volume 0 is different: there the music does start.
    EXPECT_FALSE(Manager->CurrentBGMPath());
    Manager->SetMuteBGM(false);
    Frames(5);
    EXPECT_TRUE(Null->Started().empty());
}

TEST_F(SoundManagerTest, GroupComparisonIsExact) {
    Ready();
    // Lower-case "bgm" is not the music group, and a group that does not match is played as an
    // effect, here event:/SFX/x.
    Manager->Play("x", "bgm");
    Manager->Play("b", ESOUND_TYPE::BGM);
    EXPECT_EQ(StartsOf("event:/SFX/x"), 1u);
    EXPECT_EQ(Manager->CurrentBGMPath(), "event:/BGM/b");
}

TEST_F(SoundManagerTest, CrossFadeOnRealTime) {
    Ready();
    Manager->PlayBGM("a");
    // 0.7 s outlasts the half-second fade-in, so a is at full volume before the change.
    Frames(7);
    // The handle is kept because the manager's current instance is b as soon as the change begins.
    const dv::SoundInstance a = Manager->CurrentBGMInstance();
    EXPECT_FLOAT_EQ(a.Volume(), 1.f);
    dv::Time::SetTimeScale(0);  // the fade does not care
    Manager->PlayBGM("b");
    const dv::SoundInstance b = Manager->CurrentBGMInstance();
    // The first step runs at once with this frame's real duration.
    EXPECT_NEAR(b.Volume(), 0.2f, 1e-5);
    EXPECT_NEAR(a.Volume(), 0.8f, 1e-5);
    Frames(2);
    // A fade of 0.5 s moves by 0.2 in a frame of 0.1 s. The step at the call and two frames make
    // 0.6 for b and leave 0.4 for a; two more frames complete it.
    EXPECT_NEAR(b.Volume(), 0.6f, 1e-5);
    EXPECT_NEAR(a.Volume(), 0.4f, 1e-5);
    Frames(2);
    EXPECT_FLOAT_EQ(b.Volume(), 1.f);
    EXPECT_FLOAT_EQ(a.Volume(), 0.f);
    EXPECT_TRUE(a.IsValid());  // stopped on the first frame after the half second
    Frames(2);
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(Null->PlayingPaths(), std::vector<std::string>{"event:/BGM/b"});
    EXPECT_FALSE(Manager->IsCrossFading());
}

TEST_F(SoundManagerTest, ChangingTrackMidFadeStopsTheTrackStillFadingOut) {
    Ready();
    Manager->PlayBGM("a");
    Frames(7);
    Manager->PlayBGM("b");
    Frames(1);
    // After the step at the call and one frame, a is still at 0.6. The new change must stop it, or
    // it would play on beside c; the instance count below confirms that only c is left.
    Manager->PlayBGM("c");
    Frames(8);
    EXPECT_EQ(Null->PlayingPaths(), std::vector<std::string>{"event:/BGM/c"});
    EXPECT_EQ(Engine().InstanceCount(), 1u);
}

TEST_F(SoundManagerTest, StopBGMLetsTheFadeOutPlayAndForgetsTheTrack) {
    Ready();
    Manager->StopBGM();  // nothing playing: nothing happens
    Manager->PlayBGM("b");
    Frames(7);
    Manager->StopBGM();
    // The track is forgotten at once, while its sound is still fading.
    EXPECT_FALSE(Manager->CurrentBGMPath());
    EXPECT_EQ(Null->PlayingPaths().size(), 1u);  // b has a 0.3 s fade-out
    // 0.4 s outlasts the fade-out of b.
    Frames(4);
    EXPECT_TRUE(Null->PlayingPaths().empty());
    Manager->PlayBGM("b");  // the same track starts again after a stop
    EXPECT_EQ(StartsOf("event:/BGM/b"), 2u);
}

TEST_F(SoundManagerTest, StopSFXFindsOnlyKeptInstances) {
    Ready();
    Manager->PlaySFX("x");
    Manager->StopSFX("x");
    // PlaySFX keeps no instance, so StopSFX finds nothing to stop and the effect plays on.
    EXPECT_EQ(Null->PlayingPaths(), std::vector<std::string>{"event:/SFX/x"});
}

TEST_F(SoundManagerTest, PauseAllPausesBothBusesAndKeepsTheFlag) {
    Ready();
    Manager->PlayBGM("a");
    Manager->PauseAll(true);
    EXPECT_TRUE(Manager->IsPaused());
    EXPECT_TRUE(Engine().GetBus("bus:/BGM").IsPaused());
    EXPECT_TRUE(Engine().GetBus("bus:/SFX").IsPaused());
    Manager->PauseAll(false);
    EXPECT_FALSE(Manager->IsPaused());
    EXPECT_FALSE(Engine().GetBus("bus:/BGM").IsPaused());
}

TEST_F(SoundManagerTest, BeforeInitializeBusCallsDoNothingAndMuteChecksAreSkipped) {
    Manager->SetVolume(ESOUND_TYPE::BGM, 0.1f);
    Manager->SetMuteSFX(true);
    Manager->PauseAll(true);
    // The flag is the manager's own and is set even though no bus could be reached.
    EXPECT_TRUE(Manager->IsPaused());
    EXPECT_FLOAT_EQ(Engine().GetBus("bus:/BGM").Volume(), 1.f);
    EXPECT_FALSE(Engine().GetBus("bus:/SFX").IsMuted());
    EXPECT_FALSE(Engine().GetBus("bus:/SFX").IsPaused());
    Manager->PlaySFX("x");
    // Playing works without Initialize, and the mute asked for above has not touched the bus.
    EXPECT_EQ(StartsOf("event:/SFX/x"), 1u);
    Ready();
    Manager->SetVolume("Voice", 0.2f);  // an unknown group is ignored
    // Still the volume from the settings: SetVolume skips a group it does not know, where Play
    // would treat it as effects.
    EXPECT_FLOAT_EQ(Engine().GetBus("bus:/SFX").Volume(), 1.f);
}

TEST_F(SoundManagerTest, SoundHelperPlaysTheNamedSounds) {
    Ready();
    auto* helper = SoundHelper::Instance();
    // The helper passes its calls on to the same SoundManager instance, so the results can be read
    // from Manager and the backend.
    helper->LobbyBGM();
    helper->card_released();
    helper->pomodoro_released(3.f);  // played at once whatever the delay
    EXPECT_EQ(Manager->CurrentBGMPath(), "event:/BGM/bgm_04_lobby_chill_lofi_retro");
    EXPECT_EQ(StartsOf("event:/SFX/card_released"), 1u);
    EXPECT_EQ(StartsOf("event:/SFX/pomodoro_released"), 1u);
    helper->StopBGM();
    EXPECT_FALSE(Manager->CurrentBGMPath());
}

}  // namespace
}  // namespace deepvein
