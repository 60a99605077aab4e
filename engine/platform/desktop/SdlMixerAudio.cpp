/*
 * Plays sound events on a fixed set of SDL2_mixer channels and hands out numbered voices for them.
 * The mixer is called through a table of function pointers that is filled once, on first use.
 * Start finds or loads the sound's chunk, takes a free channel and records the new voice as its
 * owner. Later calls name the voice, and ChannelOf turns it back into a channel only while that
 * voice still owns it and still sounds, so a stale id changes nobody else's sound.
 */
#include "engine/platform/desktop/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#ifdef DEEPVEIN_MIXER_SONAME
#include "engine/platform/native/SharedLibrary.h"
#endif

namespace dv {
namespace {
// Also the most voices that can sound at once; with all 32 busy, Start returns 0.
constexpr int CHANNELS = 32;

// The SDL2_mixer functions this backend calls.
#define DV_MIXER_FUNCTIONS(X) \
    X(OpenAudio)              \
    X(CloseAudio)             \
    X(AllocateChannels)       \
    X(LoadWAV)                \
    X(LoadWAV_RW)             \
    X(FreeChunk)              \
    X(PlayChannel)            \
    X(HaltChannel)            \
    X(Playing)                \
    X(GetChunk)               \
    X(Volume)                 \
    X(Pause)                  \
    X(Resume)

// One pointer for each listed function, typed from the mixer's header. decltype does not evaluate
// its operand, so the fields alone need no linked library.
struct MixerApi {
#define DV_MIXER_FIELD(inName) decltype(&::Mix_##inName) inName = nullptr;
    DV_MIXER_FUNCTIONS(DV_MIXER_FIELD)
#undef DV_MIXER_FIELD
    // Why the library cannot be used; empty once every function is found.
    std::string Error;
};

// The library's functions, found once: in a Linux build SDL2_mixer is opened when the first
// device opens, so a headless run never loads it (nor its decoders, synthesiser and audio servers).
const MixerApi& Mixer() {
    // A failed load is remembered too: later callers get the same Error without another attempt.
    static const MixerApi api = [] {
        MixerApi found;
#ifdef DEEPVEIN_MIXER_SONAME
        // Static, because the pointers bound from it are used long after this lambda returns.
        static SharedLibrary library(DEEPVEIN_MIXER_SONAME);
#define DV_MIXER_BIND(inName) library.Bind(found.inName, "Mix_" #inName);
        DV_MIXER_FUNCTIONS(DV_MIXER_BIND)
#undef DV_MIXER_BIND
        if (!library.IsOpen()) found.Error = library.Error();
#else
#define DV_MIXER_TAKE(inName) found.inName = &::Mix_##inName;
        DV_MIXER_FUNCTIONS(DV_MIXER_TAKE)
#undef DV_MIXER_TAKE
#endif
        return found;
    }();
    return api;
}
#undef DV_MIXER_FUNCTIONS
}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    // Must come before any mixer call, since the pointers cannot be relied on while Error is set.
    if (!Mixer().Error.empty()) throw std::runtime_error("no audio device: " + Mixer().Error);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before SDL shuts down, as a later call may replace the message. The destructor
        // does not run when a constructor throws, so the subsystem is closed here.
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + error);
    }
    Mixer().AllocateChannels(CHANNELS);
    // Owner 0 means nobody: voice ids start at 1.
    _channelOwner.assign(CHANNELS, 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channel -1 means all of them; they stop before the chunks they play are freed.
    Mixer().HaltChannel(-1);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mixer().FreeChunk(chunk);
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const SoundEventInfo& inEvent) {
    // Sounds from a pack are decoded from their bytes, kept apart from the files by the event's path.
    const std::string key = inEvent.Data ? "pack:" + inEvent.Path : inEvent.FullFile;
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second;
    // The closing 1 lets the mixer close the memory stream itself after reading.
    Mix_Chunk* chunk =
        inEvent.Data
            ? Mixer().LoadWAV_RW(
                  SDL_RWFromConstMem(inEvent.Data->data(), static_cast<int>(inEvent.Data->size())), 1)
            : Mixer().LoadWAV(inEvent.FullFile.c_str());
    if (!chunk) Log::Warning("[SdlMixerBackend] cannot load " + key + ": " + Mix_GetError());
    // A failed load is stored as null, so it is logged once and not tried again at each Start.
    _chunks[key] = chunk;
    return chunk;
}

// Loads ahead of time, so that Start finds the chunk in the cache.
void SdlMixerBackend::Prepare(const std::vector<SoundEventInfo>& inEvents) {
    for (const auto& e : inEvents) ChunkFor(e);
}

std::uint32_t SdlMixerBackend::Start(const SoundEventInfo& inEvent, float inGain) {
    // Voices that played to their end are forgotten here, so the table stays as small as the channels.
    std::erase_if(_voices, [this](const auto& v) { return ChannelOf(v.first) < 0; });
    Mix_Chunk* chunk = ChunkFor(inEvent);
    if (!chunk) return 0;
    const int channel = Mixer().PlayChannel(-1, chunk, inEvent.Loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelOwner.size())) return 0;  // every channel busy
    const std::uint32_t id = _next++;
    // Taking the channel over cuts off its former voice: if voice 5 played here and 9 is the new
    // one, ChannelOf(5) now gives -1.
    _channelOwner[static_cast<std::size_t>(channel)] = id;
    _voices[id] = Voice{channel, chunk};
    // A channel keeps the volume of its last sound, so each new voice sets its own.
    SetGain(id, inGain);
    return id;
}

int SdlMixerBackend::ChannelOf(std::uint32_t inVoice) const {
    auto it = _voices.find(inVoice);
    if (it == _voices.end()) return -1;
    const int channel = it->second.Channel;
    if (_channelOwner[static_cast<std::size_t>(channel)] != inVoice)
        return -1;  // the channel went to a newer voice
    // A paused channel still counts as playing, so pausing does not end a voice.
    if (!Mixer().Playing(channel) || Mixer().GetChunk(channel) != it->second.Chunk) return -1;
    return channel;
}

void SdlMixerBackend::SetGain(std::uint32_t inVoice, float inGain) {
    const int channel = ChannelOf(inVoice);
    if (channel < 0) return;
    // A gain of 0.5 becomes volume 64 of 128.
    Mixer().Volume(channel, static_cast<int>(std::lround(std::clamp(inGain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::SetPaused(std::uint32_t inVoice, bool inPaused) {
    const int channel = ChannelOf(inVoice);
    if (channel < 0) return;
    if (inPaused)
        Mixer().Pause(channel);
    else
        Mixer().Resume(channel);
}

void SdlMixerBackend::Stop(std::uint32_t inVoice) {
    const int channel = ChannelOf(inVoice);
    // A voice that already ended halts nothing, because its channel may be playing another sound.
    if (channel >= 0) {
        Mixer().HaltChannel(channel);
        _channelOwner[static_cast<std::size_t>(channel)] = 0;
    }
    _voices.erase(inVoice);
}

bool SdlMixerBackend::IsPlaying(std::uint32_t inVoice) const {
    return ChannelOf(inVoice) >= 0;
}

bool InstallSdlMixerAudio() {
    try {
        // The constructor throws before SetBackend is reached, so a failure leaves the current
        // backend in place.
        SoundEngine::Get().SetBackend(std::make_unique<SdlMixerBackend>());
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("[SdlMixerBackend] ") + e.what() + "; playing without sound");
        return false;
    }
}

}  // namespace dv
