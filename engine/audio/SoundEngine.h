#pragma once
// The sound-event engine: a bank of events addressed by path ("event:/SFX/button"),
// mixing buses ("bus:/BGM", "bus:/SFX") with volume, mute and pause, and
// instances that start, stop (at once or with the event's fade-out) and free
// themselves once released and stopped. Handles are light values that look
// their state up, so a handle to something gone reads as invalid.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundBackend.h"
#include "engine/core/Engine.h"

namespace dv {

/// How an instance stops.
enum class EStopMode : std::uint8_t {
    Immediate,     ///< silent at once
    AllowFadeOut,  ///< the event's fade-out plays first
};

/// Where an instance is in its life.
enum class EPlaybackState : std::uint8_t { Created, Playing, Stopping, Stopped };

class SoundInstance;

/// A mixing bus by path.
class SoundBus {
public:
    SoundBus() = default;
    explicit SoundBus(std::string inPath) : _path(std::move(inPath)) {}
    /// The bank has this bus.
    bool IsValid() const;
    const std::string& Path() const { return _path; }
    /// 0..1; values outside are held at the ends.
    void SetVolume(float inVolume);
    float Volume() const;
    void SetMute(bool inMute);
    bool IsMuted() const;
    void SetPaused(bool inPaused);
    bool IsPaused() const;

private:
    std::string _path;
};

/// An event of the bank by path.
class SoundEventDescription {
public:
    SoundEventDescription() = default;
    explicit SoundEventDescription(std::string inPath) : _path(std::move(inPath)) {}
    bool IsValid() const;
    const std::string& Path() const { return _path; }
    bool IsLoop() const;
    /// Seconds of one play; 0 when unknown.
    float Length() const;
    /// A new, not yet started instance (invalid when the event is not in the bank).
    SoundInstance CreateInstance() const;

private:
    std::string _path;
};

/// One playing (or playable) copy of an event.
class SoundInstance {
public:
    SoundInstance() = default;
    explicit SoundInstance(std::uint32_t inId) : _id(inId) {}
    /// The instance still exists (not freed after a release).
    bool IsValid() const;
    void Start();
    void Stop(EStopMode inMode);
    /// The instance frees itself once it has stopped (at once when it is not playing).
    void Release();
    /// The instance's own gain, 0..1.
    void SetVolume(float inVolume);
    float Volume() const;
    EPlaybackState PlaybackState() const;
    /// The event path it plays ("" when invalid).
    std::string Path() const;
    std::uint32_t Id() const { return _id; }
    bool operator==(const SoundInstance&) const = default;

private:
    std::uint32_t _id = 0;
};

/// The sound engine of one engine run; fades and ends advance in the frame's animate stage.
class SoundEngine final : public IEngineSystem {
public:
    SoundEngine();
    ~SoundEngine() override;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    /// The sound engine of the running engine.
    static SoundEngine& Get() { return Engine::Current().SystemAs<SoundEngine>(ESystem::Sound); }
    /// Steps fades on real time, so they keep their speed whatever the time scale.
    void OnAnimate() override;

    /// Installs the playback device; null puts back the silent one. Playing instances are dropped.
    void SetBackend(std::unique_ptr<ISoundBackend> inBackend);
    ISoundBackend& Backend() { return *_backend; }

    /// Reads a bank document; on an error logs it, keeps the bank it had and returns false.
    /// inBaseFolder is where the sound files are, for the backend.
    bool LoadBank(std::string_view inJson, const std::string& inBaseFolder = {});
    /// Reads the bank file of a folder through the file service; the events' lengths come from their WAV
    /// headers.
    bool LoadBankFile(const std::string& inFolder, const std::string& inName = "bank.json");
    /// The bank of the shipped data folder ("sound/bank.json"), once; true when a bank is loaded.
    bool LoadShippedBank();
    bool HasBank() const { return _hasBank; }
    /// Plays an event of the bank from these WAV bytes (a pack's) instead of its file, from its next
    /// start; false (logged) for an unknown event or bytes that are no WAV.
    bool SetEventData(std::string_view inPath, std::shared_ptr<const std::vector<std::uint8_t>> inData);
    /// Whether an event plays from bytes given by SetEventData.
    bool HasEventData(std::string_view inPath) const;
    std::vector<std::string> EventPaths() const;

    SoundBus GetBus(std::string_view inPath) const { return SoundBus(std::string(inPath)); }
    /// The description of an event; check IsValid, an unknown path gives an invalid one.
    SoundEventDescription GetEvent(std::string_view inPath) const {
        return SoundEventDescription(std::string(inPath));
    }
    /// Creates an instance of an event; invalid (and logged) for an unknown path.
    SoundInstance CreateInstance(std::string_view inPath);

    /// Advances fades and ends by real seconds; the frame loop calls it every frame.
    void Update(float inRealDelta);
    /// Instances alive now.
    std::size_t InstanceCount() const { return _instances.size(); }
    /// Forgets every instance and bus setting; the bank and device stay.
    void Clear();

private:
    friend class SoundBus;
    friend class SoundEventDescription;
    friend class SoundInstance;

    struct BusState {
        float Volume = 1;
        bool Muted = false;
        bool Paused = false;
    };
    struct InstanceState {
        SoundEventInfo Info;
        float Volume = 1;
        EPlaybackState State = EPlaybackState::Created;
        std::uint32_t Voice = 0;
        float FadeLeft = 0;
        bool Released = false;
        bool VoicePaused = false;
    };

    const SoundEventInfo* FindEvent(std::string_view inPath) const;
    BusState* FindBus(std::string_view inPath);
    InstanceState* FindInstance(std::uint32_t inId);
    float GainOf(const InstanceState& inInstance) const;
    void StopVoice(InstanceState& inInstance);
    void Refresh(InstanceState& inInstance);

    std::unique_ptr<ISoundBackend> _backend;
    std::map<std::string, SoundEventInfo, std::less<>> _events;
    std::map<std::string, BusState, std::less<>> _buses;
    std::map<std::uint32_t, InstanceState> _instances;
    std::uint32_t _nextInstance = 1;
    bool _hasBank = false;
    bool _triedShipped = false;
};

}  // namespace dv
