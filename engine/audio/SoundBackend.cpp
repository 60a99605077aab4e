/*
 * Keeps a table of voices in place of a sound device, with no audio output. Start adds a voice and
 * Update ages it by the frame's delta; an entry leaves the table through Stop, or once a one-shot
 * has played its length. Being in the table is what counts as playing, so calls with the id of an
 * ended voice change nothing.
 */
#include "engine/audio/SoundBackend.h"

#include "engine/core/Trace.h"

namespace dv {

std::uint32_t NullSoundBackend::Start(const SoundEventInfo& inEvent, float inGain) {
    const std::uint32_t id = _next++;
    _voices[id] = Voice{inEvent.Path, inGain, 0, inEvent.Length, inEvent.Loop, false, true};
    _started.push_back(inEvent.Path);
    if (Trace::Enabled())
        Trace::Emit("sound", {{"action", "start"}, {"path", inEvent.Path}, {"bus", inEvent.Bus}});
    return id;
}

void NullSoundBackend::SetGain(std::uint32_t inVoice, float inGain) {
    if (auto it = _voices.find(inVoice); it != _voices.end()) it->second.Gain = inGain;
}

void NullSoundBackend::SetPaused(std::uint32_t inVoice, bool inPaused) {
    if (auto it = _voices.find(inVoice); it != _voices.end()) it->second.Paused = inPaused;
}

void NullSoundBackend::Stop(std::uint32_t inVoice) {
    auto it = _voices.find(inVoice);
    if (it == _voices.end()) return;
    if (Trace::Enabled()) Trace::Emit("sound", {{"action", "stop"}, {"path", it->second.Path}});
    _voices.erase(it);
}

bool NullSoundBackend::IsPlaying(std::uint32_t inVoice) const {
    return _voices.count(inVoice) != 0;
}

void NullSoundBackend::Update(float inRealDelta) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        // Paused time does not count: a 2-second voice paused after 0.5 seconds still has 1.5 to
        // play.
        if (!v.Paused) v.Played += inRealDelta;
        // A one-shot of unknown length ends on the first update after it started.
        if (!v.Loop && !v.Paused && v.Played >= v.Length) {
            if (Trace::Enabled()) Trace::Emit("sound", {{"action", "end"}, {"path", v.Path}});
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

const NullSoundBackend::Voice* NullSoundBackend::Find(std::uint32_t inVoice) const {
    auto it = _voices.find(inVoice);
    return it == _voices.end() ? nullptr : &it->second;
}

std::vector<std::string> NullSoundBackend::PlayingPaths() const {
    std::vector<std::string> out;
    // Ids rise with each start and the map is ordered by id, which gives the oldest-first order.
    for (auto& [id, v] : _voices) out.push_back(v.Path);
    return out;
}

}  // namespace dv
