#include "engine/platform/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"

namespace dv {
namespace {
constexpr int CHANNELS = 32;
}

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + error);
    }
    Mix_AllocateChannels(CHANNELS);
    _channelOwner.assign(CHANNELS, 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const SoundEventInfo& inEvent) {
    // Sounds from a pack are decoded from their bytes, kept apart from the files by the event's path.
    const std::string key = inEvent.Data ? "pack:" + inEvent.Path : inEvent.FullFile;
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk =
        inEvent.Data
            ? Mix_LoadWAV_RW(SDL_RWFromConstMem(inEvent.Data->data(), static_cast<int>(inEvent.Data->size())),
                             1)
            : Mix_LoadWAV(inEvent.FullFile.c_str());
    if (!chunk) Log::Warning("[SdlMixerBackend] cannot load " + key + ": " + Mix_GetError());
    _chunks[key] = chunk;
    return chunk;
}

void SdlMixerBackend::Prepare(const std::vector<SoundEventInfo>& inEvents) {
    for (const auto& e : inEvents) ChunkFor(e);
}

std::uint32_t SdlMixerBackend::Start(const SoundEventInfo& inEvent, float inGain) {
    // Voices that played to their end are forgotten here, so the table stays as small as the channels.
    std::erase_if(_voices, [this](const auto& v) { return ChannelOf(v.first) < 0; });
    Mix_Chunk* chunk = ChunkFor(inEvent);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, inEvent.Loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelOwner.size())) return 0;  // every channel busy
    const std::uint32_t id = _next++;
    _channelOwner[static_cast<std::size_t>(channel)] = id;
    _voices[id] = Voice{channel, chunk};
    SetGain(id, inGain);
    return id;
}

int SdlMixerBackend::ChannelOf(std::uint32_t inVoice) const {
    auto it = _voices.find(inVoice);
    if (it == _voices.end()) return -1;
    const int channel = it->second.Channel;
    if (_channelOwner[static_cast<std::size_t>(channel)] != inVoice)
        return -1;  // the channel went to a newer voice
    if (!Mix_Playing(channel) || Mix_GetChunk(channel) != it->second.Chunk) return -1;
    return channel;
}

void SdlMixerBackend::SetGain(std::uint32_t inVoice, float inGain) {
    const int channel = ChannelOf(inVoice);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(inGain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::SetPaused(std::uint32_t inVoice, bool inPaused) {
    const int channel = ChannelOf(inVoice);
    if (channel < 0) return;
    if (inPaused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlMixerBackend::Stop(std::uint32_t inVoice) {
    const int channel = ChannelOf(inVoice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        _channelOwner[static_cast<std::size_t>(channel)] = 0;
    }
    _voices.erase(inVoice);
}

bool SdlMixerBackend::IsPlaying(std::uint32_t inVoice) const {
    return ChannelOf(inVoice) >= 0;
}

bool InstallSdlMixerAudio() {
    try {
        SoundEngine::Get().SetBackend(std::make_unique<SdlMixerBackend>());
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[SdlMixerBackend] ") + e.what() + "; playing without sound");
        return false;
    }
}

}  // namespace dv
