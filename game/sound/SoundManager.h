#pragma once
// The game's one entry to sound: music with a short cross-fade between tracks,
// one-shot effects guarded against quick repeats, the player's two volumes and
// the application's pause state, over the engine's sound-event engine.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/SoundEngine.h"
#include "engine/core/SingletonMono.h"
#include "engine/routine/Routine.h"
#include "game/sound/ESOUND_TYPE.h"
#include "game/sound/ISoundSettings.h"
#include "game/sound/PlayerSoundSettings.h"

namespace deepvein {

/// Plays music and effects by event name.
class SoundManager final : public dv::SingletonMono<SoundManager> {
public:
    /// Seconds the music takes to cross from one track to the next.
    static constexpr float BGM_FADE_DURATION = 0.5f;
    /// Real seconds within which the same effect name is not played again.
    static constexpr double SFX_REPEAT_BLOCK_TIME = 0.1;

    /// Finds the two buses (and loads the shipped sound bank if none is loaded yet).
    void Initialize();
    /// Music when the group is exactly "BGM", else an effect.
    void Play(std::string_view inEventName, std::string_view inGroupName);
    void PlayBGM(std::string_view inEventName);
    void StopBGM();
    void PlaySFX(std::string_view inEventName);
    void StopSFX(std::string_view inEventName);
    /// Applies the player's saved volumes; a zero effects volume mutes the effects bus.
    void SetVolumes();
    /// Sets the bus volume of "BGM" or "SFX"; other groups are ignored.
    void SetVolume(std::string_view inGroupID, float inValue);
    void SetMuteBGM(bool inIsMute);
    void SetMuteSFX(bool inIsMute);
    /// Pauses or resumes both buses and remembers the flag.
    void PauseAll(bool inPause);
    bool IsPaused() const { return _isPaused; }

    /// Where SetVolumes reads the volumes; null puts back the player's saved ones.
    void SetSettings(std::shared_ptr<const ISoundSettings> inSettings);
    /// The full event path of the music playing, if any.
    const std::optional<std::string>& CurrentBGMPath() const { return _currentBGMPath; }
    dv::SoundInstance CurrentBGMInstance() const { return _currentBGMInstance; }
    /// Whether a cross-fade is running.
    bool IsCrossFading() const { return _crossFade.IsRunning(); }

    /// The pack the music tracks ship in, under the shipped data folder.
    static constexpr const char* MUSIC_PACK = "packs/music.pack";
    /// Its file:// address, the key the asset loader caches it by.
    static std::string MusicPackUrl();
    /// Has the music tracks played from the pack from their next start: fetched into the loader's cache
    /// the first time (a frame or so), read from the cache at once afterwards. PlayBGM asks for it once.
    void LoadMusicPack();

    /// "event:" names are kept; any other name n becomes "event:/" + group + "/" + n.
    static std::string EventPath(std::string_view inEventName, std::string_view inGroup);

protected:
    void Awake() override;

private:
    static dv::Routine Co_CrossFade(dv::SoundInstance inOld, dv::SoundInstance inNew);
    // The bus of a group when Initialize has found it.
    dv::SoundBus* Bus(std::string_view inGroup);

    std::map<std::string, dv::SoundInstance, std::less<>> _sfxInstances;
    std::map<std::string, double, std::less<>> _sfxLastPlayedTime;
    std::map<std::string, dv::SoundBus, std::less<>> _busMap;
    std::optional<std::string> _currentBGMPath;
    dv::SoundInstance _currentBGMInstance;
    dv::SoundInstance _fadingOutInstance;
    dv::ScopedRoutine _crossFade;
    void TakeMusicFromPack(const std::string& inUrl);
    bool _isPaused = false;
    bool _musicPackAsked = false;
    std::shared_ptr<const ISoundSettings> _settings = std::make_shared<PlayerSoundSettings>();
};

}  // namespace deepvein
