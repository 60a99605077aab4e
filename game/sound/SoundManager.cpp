/*
 * Turns sound names into event paths and plays them through the sound engine, with one bus for
 * music and one for effects. Music keeps a current path and instance, and a routine fades between
 * the old track and the new one; effects are started and let go at once. Initialize has to run
 * before volume, mute and pause have any effect, because they act on the buses it finds. Until
 * then a missing bus counts as not muted, so play requests still go through.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/assets/AssetLoader.h"
#include "game/assets/FileManager.h"

namespace deepvein {

void SoundManager::Awake() {
    dv::SingletonMono<SoundManager>::Awake();
}

std::string SoundManager::EventPath(std::string_view inEventName, std::string_view inGroup) {
    if (inEventName.starts_with("event:")) return std::string(inEventName);
    // For example "box_open" in group "SFX" becomes "event:/SFX/box_open".
    return "event:/" + std::string(inGroup) + "/" + std::string(inEventName);
}

void SoundManager::Initialize() {
    dv::Log::Info("[SoundManager.Initialize]");
    auto& engine = dv::SoundEngine::Get();
    if (!engine.HasBank()) engine.LoadShippedBank();
    _busMap[ESOUND_TYPE::BGM] = engine.GetBus(std::string("bus:/") + ESOUND_TYPE::BGM);
    _busMap[ESOUND_TYPE::SFX] = engine.GetBus(std::string("bus:/") + ESOUND_TYPE::SFX);
}

// Null before Initialize, for an unknown group, or when the engine gave an invalid bus; callers
// test the result before using it.
dv::SoundBus* SoundManager::Bus(std::string_view inGroup) {
    auto it = _busMap.find(inGroup);
    if (it == _busMap.end() || !it->second.IsValid()) return nullptr;
    return &it->second;
}

void SoundManager::SetSettings(std::shared_ptr<const ISoundSettings> inSettings) {
    // _settings is never left null, because SetVolumes reads through it unchecked. The new volumes
    // are heard only after the next SetVolumes.
    _settings = inSettings ? std::move(inSettings) : std::make_shared<PlayerSoundSettings>();
}

void SoundManager::Play(std::string_view inEventName, std::string_view inGroupName) {
    if (inGroupName == ESOUND_TYPE::BGM)
        PlayBGM(inEventName);
    else
        PlaySFX(inEventName);
}

std::string SoundManager::MusicPackUrl() {
    return "file://" + dv::Application::ShippedDataPath() + "/" + MUSIC_PACK;
}

void SoundManager::LoadMusicPack() {
    // Set before anything can fail, so PlayBGM does not repeat the attempt for each track.
    _musicPackAsked = true;
    const std::string file = dv::Application::ShippedDataPath() + "/" + MUSIC_PACK;
    bool shipped = false;
    // A file check that throws counts as no pack, and the music then comes from the bank.
    try {
        shipped = FileManager::FileExists(file);
    } catch (const std::exception&) {
    }
    // A build without the pack plays the tracks from the bank's own files.
    if (!shipped) return;
    AssetLoader* loader = GameAssetLoader::Instance();
    if (!loader) return;
    const std::string url = MusicPackUrl();
    // The download may finish after this manager is gone; the handle then tests false and the
    // callback does nothing.
    dv::Handle<SoundManager> self(this);
    loader->Download(
        [self, url] {
            if (self) self->TakeMusicFromPack(url);
        },
        url);
}

void SoundManager::TakeMusicFromPack(const std::string& inUrl) {
    AssetLoader* loader = GameAssetLoader::Instance();
    if (!loader) return;
    auto& engine = dv::SoundEngine::Get();
    const std::string prefix = std::string("event:/") + ESOUND_TYPE::BGM + "/";
    for (const std::string& path : engine.EventPaths()) {
        if (!path.starts_with(prefix)) continue;
        // The pack names its tracks without the prefix: "event:/BGM/bgm_02_deep_shaft" asks for
        // "bgm_02_deep_shaft". A track the pack lacks arrives as null and keeps the data the
        // engine already has. The owner passed here must be the one given to Release below.
        loader->Get<SoundAsset>(
            [&engine, path](SoundAsset* inTrack) {
                if (inTrack)
                    engine.SetEventData(path,
                                        std::make_shared<const std::vector<std::uint8_t>>(inTrack->Bytes));
            },
            inUrl, this, path.substr(prefix.size()));
    }
    // The sound engine keeps its own copy of each track, so the pack can leave memory now.
    loader->Release(inUrl, this);
}

void SoundManager::PlayBGM(std::string_view inEventName) {
    if (!_musicPackAsked) LoadMusicPack();
    // A request made while the music is muted is dropped, not queued: unmuting later does not
    // start the track.
    if (auto* bus = Bus(ESOUND_TYPE::BGM); bus && bus->IsMuted()) return;
    const std::string path = EventPath(inEventName, ESOUND_TYPE::BGM);
    // Asking for the current track again lets it play on without a restart. StopBGM clears the
    // path, so the same track can be started after a stop.
    if (_currentBGMPath == path) {
        dv::Log::Info(std::string("[SoundManager] 이미 재생 중인 ") + ESOUND_TYPE::BGM + " 입니다: " + path);
        return;
    }
    auto& engine = dv::SoundEngine::Get();
    // Checked before anything changes, so an unknown name leaves the current music playing.
    if (!engine.GetEvent(path).IsValid()) {
        dv::Log::Warning(std::string("[SoundManager] ") + ESOUND_TYPE::BGM +
                         " 이벤트를 찾을 수 없습니다: " + path);
        return;
    }
    dv::SoundInstance next = engine.CreateInstance(path);
    // Silent before Start, so the track is not heard at full volume before the fade's first step
    // raises it.
    next.SetVolume(0);
    next.Start();
    dv::Trace::Emit("sound", {{"event", path}});

    // The new fade replaces the old one; the track the old fade was still lowering would
    // otherwise play on for ever.
    if (_crossFade.IsRunning() && _fadingOutInstance.IsValid() &&
        !(_fadingOutInstance == _currentBGMInstance)) {
        _fadingOutInstance.Stop(dv::EStopMode::AllowFadeOut);
        _fadingOutInstance.Release();
    }
    _fadingOutInstance = _currentBGMInstance;
    // Must come before _currentBGMInstance is overwritten below, since the fade needs the outgoing
    // track.
    _crossFade = StartRoutine(Co_CrossFade(_currentBGMInstance, next), "BGMCrossFade");

    _currentBGMPath = path;
    _currentBGMInstance = next;
    // StopBGM finds the music under the group name, not under its event path.
    _sfxInstances[ESOUND_TYPE::BGM] = next;
}

// Both instances are taken by value, so the coroutine keeps its own copies while it waits between
// frames.
dv::Routine SoundManager::Co_CrossFade(dv::SoundInstance inOld, dv::SoundInstance inNew) {
    // Fading starts from the volume the old track has now: one that had only risen to 0.4 goes
    // down from 0.4 without a jump.
    const float startVolume = inOld.IsValid() ? inOld.Volume() : 0.f;
    float t = 0;
    while (true) {
        // Tested before t grows, so the frame that reaches p = 1 is still applied, and the old
        // track is stopped one frame later, at volume 0.
        if (t >= BGM_FADE_DURATION) {
            if (inOld.IsValid()) {
                inOld.Stop(dv::EStopMode::AllowFadeOut);
                inOld.Release();
            }
            co_return;
        }
        // Unscaled time keeps the fade moving when game time is slowed or stopped. At t = 0.25 of
        // 0.5 s, p is 0.5: the old track is at half its start volume and the new one at 0.5.
        t += dv::Time::UnscaledDeltaTime();
        const float p = std::clamp(t / BGM_FADE_DURATION, 0.f, 1.f);
        if (inOld.IsValid()) inOld.SetVolume(startVolume * (1 - p));
        if (inNew.IsValid()) inNew.SetVolume(p);
        co_await dv::NextFrame{};
    }
}

// A running cross-fade is not ended here; it goes on to lower and stop the track before this one.
void SoundManager::StopBGM() {
    auto it = _sfxInstances.find(ESOUND_TYPE::BGM);
    if (it == _sfxInstances.end()) return;
    it->second.Stop(dv::EStopMode::AllowFadeOut);
    it->second.Release();
    _sfxInstances.erase(it);
    _currentBGMPath.reset();
    _currentBGMInstance = {};
}

void SoundManager::PlaySFX(std::string_view inEventName) {
    if (auto* bus = Bus(ESOUND_TYPE::SFX); bus && bus->IsMuted()) return;
    const std::string path = EventPath(inEventName, ESOUND_TYPE::SFX);
    const double now = dv::Time::RealtimeSinceStartup();
    // Measured from the last request let through, so blocked ones do not extend the wait: of
    // requests at 0, 0.06 and 0.12 s, the first and third pass.
    if (auto last = _sfxLastPlayedTime.find(inEventName);
        last != _sfxLastPlayedTime.end() && now - last->second < SFX_REPEAT_BLOCK_TIME)
        return;
    // Noted before the event is looked up, so the warning for a missing event is held back by the
    // same guard.
    _sfxLastPlayedTime[std::string(inEventName)] = now;
    // What the game asks for, also when the sound bank lacks it (as headless runs may).
    dv::Trace::Emit("sound", {{"event", path}});
    auto& engine = dv::SoundEngine::Get();
    if (!engine.GetEvent(path).IsValid()) {
        dv::Log::Warning(std::string("[SoundManager] ") + ESOUND_TYPE::SFX +
                         " 이벤트를 찾을 수 없습니다: " + path);
        return;
    }
    dv::SoundInstance instance = engine.CreateInstance(path);
    instance.Start();
    instance.Release();
}

void SoundManager::StopSFX(std::string_view inEventName) {
    const std::string path = EventPath(inEventName, ESOUND_TYPE::SFX);
    auto it = _sfxInstances.find(path);
    if (it == _sfxInstances.end()) return;
    it->second.Stop(dv::EStopMode::Immediate);
    it->second.Release();
    _sfxInstances.erase(it);
}

void SoundManager::SetVolumes() {
    const float bgm = std::clamp(_settings->BgmVolume(), 0.f, 1.f);
    const float sfx = std::clamp(_settings->SfxVolume(), 0.f, 1.f);
    SetVolume(ESOUND_TYPE::BGM, bgm);
    SetVolume(ESOUND_TYPE::SFX, sfx);
    // The clamp makes the exact comparison work: a saved -0.2 becomes 0 and mutes. Any other
    // volume unmutes, overriding an earlier SetMuteSFX. Music at volume 0 is not muted, so its
    // tracks still start and are heard once the volume rises.
    SetMuteSFX(sfx == 0.f);
}

void SoundManager::SetVolume(std::string_view inGroupID, float inValue) {
    if (inGroupID != ESOUND_TYPE::BGM && inGroupID != ESOUND_TYPE::SFX) return;
    if (auto* bus = Bus(inGroupID)) bus->SetVolume(inValue);
}

void SoundManager::SetMuteBGM(bool inIsMute) {
    if (auto* bus = Bus(ESOUND_TYPE::BGM)) bus->SetMute(inIsMute);
}

void SoundManager::SetMuteSFX(bool inIsMute) {
    if (auto* bus = Bus(ESOUND_TYPE::SFX)) bus->SetMute(inIsMute);
}

void SoundManager::PauseAll(bool inPause) {
    _isPaused = inPause;
    for (auto& [group, bus] : _busMap)
        if (bus.IsValid()) bus.SetPaused(inPause);
}

}  // namespace deepvein
