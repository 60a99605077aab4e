#pragma once
// The sound device of runs without one: it plays nothing, on the frame clock.
// What a device must do is declared with the platform (ISoundBackend).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/SoundDevice.h"

namespace dv {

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
