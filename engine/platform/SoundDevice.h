#pragma once
// What a sound device must do for the sound engine: play, pause and stop
// voices at a gain. Fades, buses and instance lifetimes live in SoundEngine.
#include <cstdint>
#include <memory>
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
    /// The sound's WAV bytes when they came from a content pack; the file is then not opened.
    std::shared_ptr<const std::vector<std::uint8_t>> Data;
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

}  // namespace dv
