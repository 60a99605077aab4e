/*
 * Plays the events of a JSON bank through a replaceable device. LoadBank fills the event and bus
 * tables, CreateInstance copies an event into a numbered instance, and the handle classes look
 * their target up by path or id instead of holding pointers. Start asks the device for a voice;
 * GainOf and Refresh carry instance, event, bus and fade settings to it. Update steps the device
 * first, then notices ended voices, advances fades and frees released instances. A Voice of 0
 * means the instance has none, and sounding instances go through StopVoice before they are
 * dropped.
 */
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"

namespace dv {
namespace {

// A file name of the bank: relative and inside the bank's folder.
bool IsPlainRelative(const std::string& inFile) {
    // A leading slash or backslash would start from a root. The next check turns away drive
    // letters such as C: and any "..", even inside a name like a..b.wav.
    if (inFile.empty() || inFile.front() == '/' || inFile.front() == '\\') return false;
    if (inFile.find("..") != std::string::npos || inFile.find(':') != std::string::npos) return false;
    return true;
}

// Builds the number from its highest byte down: the hex bytes 44 AC 00 00 pass through 0, 0 and AC
// to AC44, which is 44100. The caller must make sure that inAt + inBytes lies within the data, and
// inBytes may be at most 4 for the result to hold them all.
std::uint32_t ReadLE(const std::vector<std::uint8_t>& inData, std::size_t inAt, int inBytes) {
    std::uint32_t v = 0;
    for (int i = inBytes - 1; i >= 0; --i) v = (v << 8) | inData[inAt + static_cast<std::size_t>(i)];
    return v;
}

// Seconds of sound in a PCM WAV file; 0 when the header cannot be read.
float WavSeconds(const std::vector<std::uint8_t>& inData) {
    // The fixed start of the file is 12 bytes: RIFF, a 4-byte size that is not read here, and
    // WAVE.
    if (inData.size() < 12 || std::memcmp(inData.data(), "RIFF", 4) != 0 ||
        std::memcmp(inData.data() + 8, "WAVE", 4) != 0)
        return 0;
    // Chunks are walked in file order, so "fmt " must have given the byte rate before "data" ends
    // the search; otherwise the result is 0. A data size of 352800 at 176400 bytes per second
    // gives 2 seconds.
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= inData.size()) {
        const std::uint32_t size = ReadLE(inData, at + 4, 4);
        // The byte rate lies 8 bytes into the chunk body, after format tag, channel count and
        // sample rate, so 12 bytes of the body must be present.
        if (std::memcmp(inData.data() + at, "fmt ", 4) == 0 && at + 8 + 12 <= inData.size())
            byteRate = ReadLE(inData, at + 8 + 8, 4);
        if (std::memcmp(inData.data() + at, "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.f;
        // Chunk bodies are padded to an even size: a 5-byte body moves the scan on by 14, made of
        // 8 header bytes, the 5 and 1 of padding.
        at += 8 + size + (size & 1u);
    }
    return 0;
}

}  // namespace

// --- SoundBus, SoundEventDescription, SoundInstance ---------------------------

bool SoundBus::IsValid() const {
    return SoundEngine::Get().FindBus(_path) != nullptr;
}
void SoundBus::SetVolume(float inVolume) {
    auto& engine = SoundEngine::Get();
    if (auto* bus = engine.FindBus(_path)) {
        bus->Volume = std::clamp(inVolume, 0.f, 1.f);
        // Instances on other buses are refreshed too; they just get the gain they already had.
        for (auto& [id, inst] : engine._instances) engine.Refresh(inst);
    }
}
// An unknown bus reads as 0, not as the default volume of 1.
float SoundBus::Volume() const {
    auto* bus = SoundEngine::Get().FindBus(_path);
    return bus ? bus->Volume : 0.f;
}
void SoundBus::SetMute(bool inMute) {
    auto& engine = SoundEngine::Get();
    if (auto* bus = engine.FindBus(_path)) {
        bus->Muted = inMute;
        for (auto& [id, inst] : engine._instances) engine.Refresh(inst);
    }
}
bool SoundBus::IsMuted() const {
    auto* bus = SoundEngine::Get().FindBus(_path);
    return bus && bus->Muted;
}
void SoundBus::SetPaused(bool inPaused) {
    auto& engine = SoundEngine::Get();
    if (auto* bus = engine.FindBus(_path)) {
        bus->Paused = inPaused;
        for (auto& [id, inst] : engine._instances) engine.Refresh(inst);
    }
}
bool SoundBus::IsPaused() const {
    auto* bus = SoundEngine::Get().FindBus(_path);
    return bus && bus->Paused;
}

bool SoundEventDescription::IsValid() const {
    return SoundEngine::Get().FindEvent(_path) != nullptr;
}
bool SoundEventDescription::IsLoop() const {
    auto* info = SoundEngine::Get().FindEvent(_path);
    return info && info->Loop;
}
float SoundEventDescription::Length() const {
    auto* info = SoundEngine::Get().FindEvent(_path);
    return info ? info->Length : 0.f;
}
SoundInstance SoundEventDescription::CreateInstance() const {
    return SoundEngine::Get().CreateInstance(_path);
}

bool SoundInstance::IsValid() const {
    return SoundEngine::Get().FindInstance(_id) != nullptr;
}

void SoundInstance::Start() {
    auto& engine = SoundEngine::Get();
    auto* inst = engine.FindInstance(_id);
    if (!inst) return;
    // Starting again plays from the beginning.
    engine.StopVoice(*inst);
    // StopVoice has left the state Stopped or Created, so GainOf applies no leftover fade to the
    // new voice.
    inst->Voice = engine._backend->Start(inst->Info, engine.GainOf(*inst));
    // The new voice counts as unpaused. Refresh below compares the bus with this flag and pauses
    // the voice if its bus is paused.
    inst->VoicePaused = false;
    // A device that returns 0 gave no voice, and the instance counts as stopped.
    inst->State = inst->Voice ? EPlaybackState::Playing : EPlaybackState::Stopped;
    engine.Refresh(*inst);
}

void SoundInstance::Stop(EStopMode inMode) {
    auto& engine = SoundEngine::Get();
    auto* inst = engine.FindInstance(_id);
    if (!inst || inst->State == EPlaybackState::Stopped || inst->State == EPlaybackState::Created) return;
    // A second fading stop leaves the running fade alone, so FadeLeft is not wound back, while an
    // immediate stop still cuts it short. An event without fade-out time falls through to
    // StopVoice in either mode.
    if (inMode == EStopMode::AllowFadeOut && inst->Info.FadeOut > 0) {
        if (inst->State == EPlaybackState::Playing) {
            inst->State = EPlaybackState::Stopping;
            inst->FadeLeft = inst->Info.FadeOut;
        }
        return;
    }
    engine.StopVoice(*inst);
}

void SoundInstance::Release() {
    auto& engine = SoundEngine::Get();
    auto* inst = engine.FindInstance(_id);
    if (!inst) return;
    // A sounding instance only gets the flag here and Update erases it after it has stopped, so a
    // released one-shot still plays to its end. A released loop goes on until something stops it.
    inst->Released = true;
    if (inst->State == EPlaybackState::Created || inst->State == EPlaybackState::Stopped)
        engine._instances.erase(_id);
}

void SoundInstance::SetVolume(float inVolume) {
    auto& engine = SoundEngine::Get();
    if (auto* inst = engine.FindInstance(_id)) {
        inst->Volume = std::clamp(inVolume, 0.f, 1.f);
        engine.Refresh(*inst);
    }
}

float SoundInstance::Volume() const {
    auto* inst = SoundEngine::Get().FindInstance(_id);
    return inst ? inst->Volume : 0.f;
}

// An instance that no longer exists reads as Stopped, so code waiting for the end of a released
// sound sees it.
EPlaybackState SoundInstance::PlaybackState() const {
    auto* inst = SoundEngine::Get().FindInstance(_id);
    return inst ? inst->State : EPlaybackState::Stopped;
}

std::string SoundInstance::Path() const {
    auto* inst = SoundEngine::Get().FindInstance(_id);
    return inst ? inst->Info.Path : std::string();
}

// --- SoundEngine ----------------------------------------------------------------

SoundEngine::SoundEngine() : _backend(std::make_unique<NullSoundBackend>()) {}

SoundEngine::~SoundEngine() {
    // The device closes with its engine; nothing of this run keeps playing.
    for (auto& [id, inst] : _instances) StopVoice(inst);
}

void SoundEngine::OnAnimate() {
    Update(Time::UnscaledDeltaTime());
}

void SoundEngine::SetBackend(std::unique_ptr<ISoundBackend> inBackend) {
    // Voice numbers belong to the device that gave them, so they are stopped on the old one before
    // it is replaced.
    for (auto& [id, inst] : _instances) StopVoice(inst);
    _instances.clear();
    _backend = inBackend ? std::move(inBackend) : std::make_unique<NullSoundBackend>();
    // The new device has not been given the loaded events yet, so they are prepared again.
    std::vector<SoundEventInfo> events;
    for (auto& [path, info] : _events) events.push_back(info);
    if (!events.empty()) _backend->Prepare(events);
}

void SoundEngine::Clear() {
    for (auto& [id, inst] : _instances) StopVoice(inst);
    _instances.clear();
    // The entries stay and only their settings go back to the defaults; erasing them would make
    // every bus handle invalid.
    for (auto& [path, bus] : _buses) bus = BusState{};
}

bool SoundEngine::LoadBank(std::string_view inJson, const std::string& inBaseFolder) {
    try {
        // Parsing fills local tables only. Malformed JSON, a missing "file" or a value of the
        // wrong type throws and ends in the catch below, just like the explicit checks.
        const auto doc = nlohmann::ordered_json::parse(inJson);
        if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_object())
            throw std::runtime_error("the bank has no \"events\" object");
        std::map<std::string, SoundEventInfo, std::less<>> events;
        std::map<std::string, BusState, std::less<>> buses;
        if (doc.contains("buses"))
            for (const auto& bus : doc.at("buses")) {
                const auto path = bus.get<std::string>();
                if (!path.starts_with("bus:/"))
                    throw std::runtime_error("bus path '" + path + "' does not start with bus:/");
                buses[path] = BusState{};
            }
        for (const auto& [path, e] : doc["events"].items()) {
            if (!path.starts_with("event:/"))
                throw std::runtime_error("event path '" + path + "' does not start with event:/");
            SoundEventInfo info;
            info.Path = path;
            info.File = e.at("file").get<std::string>();
            if (!IsPlainRelative(info.File))
                throw std::runtime_error("event '" + path + "' names a file outside the bank folder");
            info.FullFile = inBaseFolder.empty() ? info.File : inBaseFolder + "/" + info.File;
            info.Bus = e.value("bus", std::string("bus:/SFX"));
            if (!info.Bus.starts_with("bus:/"))
                throw std::runtime_error("event '" + path + "' has a bad bus");
            info.Loop = e.value("loop", false);
            // Numbers out of range are pulled in instead of refused: a volume of 1.5 becomes 1,
            // and a fade_out of -2 becomes 0, which makes a fading stop immediate.
            info.FadeOut = std::max(0.f, e.value("fade_out", 0.f));
            info.Volume = std::clamp(e.value("volume", 1.f), 0.f, 1.f);
            info.Length = std::max(0.f, e.value("length", 0.f));
            // An event may name a bus that "buses" does not list. It is added with default
            // settings, and one already present is left as it is.
            buses.try_emplace(info.Bus);
            events[path] = std::move(info);
        }
        // From here on the engine itself changes. The checks all lie above, so a refused document
        // leaves running instances and the old tables untouched.
        for (auto& [id, inst] : _instances) StopVoice(inst);
        _instances.clear();
        // Bus settings made before the load are kept.
        for (auto& [path, bus] : buses)
            if (auto old = _buses.find(path); old != _buses.end()) bus = old->second;
        _events = std::move(events);
        _buses = std::move(buses);
        _hasBank = true;
        std::vector<SoundEventInfo> list;
        for (auto& [path, info] : _events) list.push_back(info);
        _backend->Prepare(list);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("[SoundEngine] Error in LoadBank: ") + e.what());
        return false;
    }
}

bool SoundEngine::LoadBankFile(const std::string& inFolder, const std::string& inName) {
    try {
        IFileSystem& files = FileSystem::Get();
        auto data = files.Read(inFolder, inName);
        if (!data) {
            Log::Error("[SoundEngine] Error in LoadBankFile: no bank at " + files.PathOf(inFolder, inName));
            return false;
        }
        const std::string text(data->begin(), data->end());
        if (!LoadBank(text, inFolder)) return false;
        for (auto& [path, info] : _events) {
            // A length given in the document wins over the WAV header. A missing sound file is
            // only a warning, and its event stays in the bank with length 0.
            if (info.Length > 0) continue;
            if (auto wav = files.Read(inFolder, info.File))
                info.Length = WavSeconds(*wav);
            else
                Log::Warning("[SoundEngine] missing sound file " + files.PathOf(inFolder, info.File) +
                             " of " + path);
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("[SoundEngine] Error in LoadBankFile: ") + e.what());
        return false;
    }
}

bool SoundEngine::LoadShippedBank() {
    if (_hasBank || _triedShipped) return _hasBank;
    // Set before the load, so a failed attempt is not repeated on later calls. A bank loaded by
    // other means also keeps the shipped one from replacing it.
    _triedShipped = true;
    return LoadBankFile(Application::ShippedDataPath() + "/sound");
}

bool SoundEngine::SetEventData(std::string_view inPath,
                               std::shared_ptr<const std::vector<std::uint8_t>> inData) {
    auto it = _events.find(inPath);
    if (it == _events.end()) {
        Log::Error("[SoundEngine] Error in SetEventData: no event " + std::string(inPath));
        return false;
    }
    // Null data is handled like bytes that give no length: both yield 0 and are refused before the
    // event is changed.
    const float length = inData ? WavSeconds(*inData) : 0.f;
    if (length <= 0) {
        Log::Error("[SoundEngine] Error in SetEventData: the sound of " + std::string(inPath) + " is no WAV");
        return false;
    }
    it->second.Data = std::move(inData);
    it->second.Length = length;
    _backend->Prepare({it->second});
    return true;
}

bool SoundEngine::HasEventData(std::string_view inPath) const {
    auto it = _events.find(inPath);
    return it != _events.end() && it->second.Data != nullptr;
}

std::vector<std::string> SoundEngine::EventPaths() const {
    std::vector<std::string> out;
    for (auto& [path, info] : _events) out.push_back(path);
    return out;
}

SoundInstance SoundEngine::CreateInstance(std::string_view inPath) {
    const SoundEventInfo* info = FindEvent(inPath);
    if (!info) {
        Log::Warning("[SoundEngine] no event " + std::string(inPath));
        return {};
    }
    // Ids start at 1, so the id 0 of a default handle, as returned above, matches no instance.
    const std::uint32_t id = _nextInstance++;
    InstanceState state;
    // The instance keeps its own copy of the event, so playing it needs no further lookup in
    // _events.
    state.Info = *info;
    _instances[id] = std::move(state);
    return SoundInstance(id);
}

// The tables compare with std::less<>, so a string_view is looked up without building a string.
// The pointer holds only until the entry is erased or a bank load replaces the table.
const SoundEventInfo* SoundEngine::FindEvent(std::string_view inPath) const {
    auto it = _events.find(inPath);
    return it == _events.end() ? nullptr : &it->second;
}

SoundEngine::BusState* SoundEngine::FindBus(std::string_view inPath) {
    auto it = _buses.find(inPath);
    return it == _buses.end() ? nullptr : &it->second;
}

SoundEngine::InstanceState* SoundEngine::FindInstance(std::uint32_t inId) {
    auto it = _instances.find(inId);
    return it == _instances.end() ? nullptr : &it->second;
}

// Multiplies instance, event and bus volume, then the share of the fade that is left. With 0.5,
// 0.8 and 0.5 the gain is 0.2; with 1 second left of a 2-second fade it drops to 0.1. A muted bus
// gives 0 but keeps its volume for later.
float SoundEngine::GainOf(const InstanceState& inInstance) const {
    float gain = inInstance.Volume * inInstance.Info.Volume;
    if (auto it = _buses.find(inInstance.Info.Bus); it != _buses.end()) {
        gain *= it->second.Muted ? 0.f : it->second.Volume;
    }
    if (inInstance.State == EPlaybackState::Stopping && inInstance.Info.FadeOut > 0)
        gain *= std::clamp(inInstance.FadeLeft / inInstance.Info.FadeOut, 0.f, 1.f);
    return gain;
}

// May be called in any state, with or without a voice. Created is kept, so an instance that was
// never started does not turn into a stopped one.
void SoundEngine::StopVoice(InstanceState& inInstance) {
    if (inInstance.Voice) _backend->Stop(inInstance.Voice);
    inInstance.Voice = 0;
    inInstance.State =
        inInstance.State == EPlaybackState::Created ? EPlaybackState::Created : EPlaybackState::Stopped;
}

// Brings the voice in line with the current settings. The gain is sent each time, the pause only
// when it differs from VoicePaused, which remembers what the device was last told.
void SoundEngine::Refresh(InstanceState& inInstance) {
    if (!inInstance.Voice) return;
    _backend->SetGain(inInstance.Voice, GainOf(inInstance));
    auto it = _buses.find(inInstance.Info.Bus);
    const bool paused = it != _buses.end() && it->second.Paused;
    if (paused != inInstance.VoicePaused) {
        _backend->SetPaused(inInstance.Voice, paused);
        inInstance.VoicePaused = paused;
    }
}

void SoundEngine::Update(float inRealDelta) {
    // The device goes first, so a voice that ends in this step is noticed by the loop below in the
    // same frame.
    _backend->Update(inRealDelta);
    for (auto it = _instances.begin(); it != _instances.end();) {
        InstanceState& inst = it->second;
        if (inst.Voice && !_backend->IsPlaying(inst.Voice)) {
            inst.Voice = 0;  // played to its end
            inst.State = EPlaybackState::Stopped;
        }
        // A fade waits while the bus is paused, otherwise it would run out unheard.
        if (inst.State == EPlaybackState::Stopping && !inst.VoicePaused) {
            inst.FadeLeft -= inRealDelta;
            // This clears Voice, so the Refresh below returns without touching the stopped voice.
            if (inst.FadeLeft <= 0) StopVoice(inst);
        }
        Refresh(inst);
        // Comes last, so a released instance whose sound or fade ended in this pass is freed in
        // the same pass.
        if (inst.Released && (inst.State == EPlaybackState::Stopped || inst.State == EPlaybackState::Created))
            it = _instances.erase(it);
        else
            ++it;
    }
}

}  // namespace dv
