#pragma once
// The sound device on the desktop: SDL2_mixer channels play the bank's WAV
// files at the gains the sound engine asks for. With SDL_AUDIODRIVER=dummy it
// runs without a sound card (CI).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SoundDevice.h"

struct Mix_Chunk;

namespace dv {

/// Plays voices on SDL2_mixer channels.
class SdlMixerBackend final : public ISoundBackend {
public:
    /// Opens the audio device; throws std::runtime_error when there is none.
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Prepare(const std::vector<SoundEventInfo>& inEvents) override;
    std::uint32_t Start(const SoundEventInfo& inEvent, float inGain) override;
    void SetGain(std::uint32_t inVoice, float inGain) override;
    void SetPaused(std::uint32_t inVoice, bool inPaused) override;
    void Stop(std::uint32_t inVoice) override;
    bool IsPlaying(std::uint32_t inVoice) const override;

private:
    struct Voice {
        int Channel = -1;
        Mix_Chunk* Chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const SoundEventInfo& inEvent);
    // The channel of a voice while the voice still owns it, else -1.
    int ChannelOf(std::uint32_t inVoice) const;

    std::map<std::string, Mix_Chunk*> _chunks;  // by file
    std::map<std::uint32_t, Voice> _voices;
    std::vector<std::uint32_t> _channelOwner;
    std::uint32_t _next = 1;
};

/// Puts the SDL2_mixer device under the sound engine; false (logged) when no device opens,
/// and the silent backend stays.
bool InstallSdlMixerAudio();

}  // namespace dv
