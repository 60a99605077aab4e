#pragma once
// What a sound device must do for the sound engine: play, pause and stop
// voices at a gain. Fades, buses and instance lifetimes live in SoundEngine.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dv {

/// One event of the bank: what it plays and how.
struct SoundEventInfo {
    std::string Path;      ///< "event:/SFX/button"
    std::string File;      ///< the sound file, relative to the bank's folder
    std::string FullFile;  ///< the file as the backend opens it
    std::string Bus;       ///< "bus:/SFX"
    bool Loop = false;
    float FadeOut = 0;  ///< seconds a stop that allows fading takes
    float Volume = 1;   ///< the event's own gain
    float Length = 0;   ///< seconds of one play, 0 when unknown
};

/// A playback device.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    /// The bank has been loaded: a chance to decode its files up front.
    virtual void Prepare(const std::vector<SoundEventInfo>& /*inEvents*/) {}
    /// Starts a voice at a gain (0..1); 0 when it cannot play.
    virtual std::uint32_t Start(const SoundEventInfo& inEvent, float inGain) = 0;
    virtual void SetGain(std::uint32_t inVoice, float inGain) = 0;
    virtual void SetPaused(std::uint32_t inVoice, bool inPaused) = 0;
    /// Silences the voice at once.
    virtual void Stop(std::uint32_t inVoice) = 0;
    /// False once the voice has played to its end or been stopped.
    virtual bool IsPlaying(std::uint32_t inVoice) const = 0;
    /// Advances the device's own clock by real seconds (the null backend plays on it).
    virtual void Update(float /*inRealDelta*/) {}
};

/// A device that plays nothing: voices last their event's length on the frame
/// clock, and starts, stops and ends are written to the trace as "sound" events.
class NullSoundBackend final : public ISoundBackend {
public:
    /// What a voice is doing, for tests and reports.
    struct Voice {
        std::string Path;
        float Gain = 0;
        float Played = 0;
        float Length = 0;
        bool Loop = false;
        bool Paused = false;
        bool Playing = false;
    };

    std::uint32_t Start(const SoundEventInfo& inEvent, float inGain) override;
    void SetGain(std::uint32_t inVoice, float inGain) override;
    void SetPaused(std::uint32_t inVoice, bool inPaused) override;
    void Stop(std::uint32_t inVoice) override;
    bool IsPlaying(std::uint32_t inVoice) const override;
    void Update(float inRealDelta) override;

    /// The voice, or null when it has ended.
    const Voice* Find(std::uint32_t inVoice) const;
    /// Paths of the voices playing now, oldest first.
    std::vector<std::string> PlayingPaths() const;
    /// Every start so far, in order.
    const std::vector<std::string>& Started() const { return _started; }

private:
    std::map<std::uint32_t, Voice> _voices;
    std::vector<std::string> _started;
    std::uint32_t _next = 1;
};

}  // namespace dv
