/*
 * Plays clips on layers and writes the sampled values to the owner object and its SpriteRenderer.
 * State definitions of a controller become per-layer maps keyed by name hash, and each layer keeps
 * its own current state and clock. Advance takes each layer in turn: it tries a transition, moves
 * the clock, fires the events passed, samples the clip and tries a transition again. Play and
 * Rebind stamp a layer with a new serial, which is how a step notices that an event handler
 * switched the state under it. Trigger flags are shared by the layers.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace dv {
namespace {

Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
float Mix(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.R, b.R, t), Mathf::Lerp(a.G, b.G, t), Mathf::Lerp(a.B, b.B, t),
            Mathf::Lerp(a.A, b.A, t)};
}

// The curve's value at a time: held before the first and after the last key, straight between keys.
template <class T>
T SampleCurve(const std::vector<Keyframe<T>>& inKeys, float inTime) {
    // Needs at least one key, which Sample checks, and keys in ascending time order, as the search
    // below is binary.
    if (inTime <= inKeys.front().Time) return inKeys.front().Value;
    if (inTime >= inKeys.back().Time) return inKeys.back().Value;
    // The first key later than inTime; the two returns above leave a key on either side. With keys
    // at 0, 1 and 3 and time 2, next is the key at 3, prev the one at 1, and the mix is (2 - 1) /
    // 2 = 0.5.
    auto next = std::upper_bound(inKeys.begin(), inKeys.end(), inTime,
                                 [](float t, const Keyframe<T>& k) { return t < k.Time; });
    auto prev = next - 1;
    const float span = next->Time - prev->Time;
    return Mix(prev->Value, next->Value, span > 0 ? (inTime - prev->Time) / span : 1.f);
}

}  // namespace

std::vector<const AnimationClip*> AnimatorController::Clips() const {
    std::vector<const AnimationClip*> out;
    out.reserve(States.size());
    for (const auto& s : States) out.push_back(&s.Clip);
    return out;
}

int Animator::StringToHash(std::string_view inName) {
    // FNV-1a: stable across platforms and runs.
    std::uint32_t h = 2166136261u;
    // Bytes are taken as unsigned, so a name with non-ASCII characters hashes the same whether
    // plain char is signed or not.
    for (unsigned char c : inName) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Grows the list when the index is past its end, which can move the layers: a Layer reference
// taken before this call may no longer hold after it. A negative index means layer 0.
Animator::Layer& Animator::LayerAt(int inLayer) {
    if (inLayer < 0) inLayer = 0;
    if (static_cast<std::size_t>(inLayer) >= _layers.size()) {
        _layers.resize(static_cast<std::size_t>(inLayer) + 1);
        // Whether the move kept the maps' nodes or copied them, point at the states they hold now.
        for (Layer& layer : _layers) SetCurrent(layer, layer.Current);
    }
    return _layers[static_cast<std::size_t>(inLayer)];
}

AnimatorController& Animator::OwnController() {
    if (!_own) {
        // Copy on first change, so a controller shared by many characters stays as it was.
        _own = _controller ? std::make_shared<AnimatorController>(*_controller)
                           : std::make_shared<AnimatorController>();
        // Both pointers now share one object, so what AddState and AddTransition write through
        // _own is what TakeTransition reads through _controller.
        _controller = _own;
    }
    return *_own;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> inController) {
    _own.reset();
    _controller = std::move(inController);
    BuildLayers();
}

void Animator::BuildLayers() {
    _layers.clear();
    _triggers.clear();
    _armedTriggers = 0;
    // TakeTransition rebuilds the keys only when their count differs from the transitions', and a
    // new controller may have just as many, so they must be emptied here.
    _transitionKeys.clear();
    if (!_controller) return;
    for (const auto& def : _controller->States) {
        Layer& layer = LayerAt(def.Layer);
        const int hash = StringToHash(def.Name);
        // Read before the insert below makes the map non-empty: the first definition met for a
        // layer becomes its default and its starting state.
        const bool first = layer.States.empty();
        layer.States[hash] = State{def.Name, std::make_shared<const AnimationClip>(def.Clip), def.Speed};
        if (first) {
            layer.Default = hash;
            SetCurrent(layer, hash);
            layer.Time = 0;
            layer.FireAtStart = true;
        }
    }
}

// Current and Playing must change together, so both are set here. A hash without a state leaves
// Playing null, and Advance then passes over the layer.
void Animator::SetCurrent(Layer& ioLayer, int inHash) {
    ioLayer.Current = inHash;
    auto it = ioLayer.States.find(inHash);
    ioLayer.Playing = it != ioLayer.States.end() ? &it->second : nullptr;
}

// Writes the state both to the animator's own controller and to the live layer, so it can be
// played without rebuilding the layers and resetting what they play. Replacing the state that is
// playing swaps its clip but leaves the layer's time where it was.
void Animator::AddState(std::string inName, AnimationClip inClip, int inLayer) {
    AnimatorController& own = OwnController();
    const int layerIndex = std::max(0, inLayer);
    auto it = std::find_if(own.States.begin(), own.States.end(),
                           [&](const auto& s) { return s.Name == inName && s.Layer == layerIndex; });
    if (it != own.States.end())
        it->Clip = inClip;
    else
        own.States.push_back({inName, inClip, layerIndex, 1});
    Layer& layer = LayerAt(layerIndex);
    const int hash = StringToHash(inName);
    const bool first = layer.States.empty();
    layer.States[hash] =
        State{std::move(inName), std::make_shared<const AnimationClip>(std::move(inClip)), 1};
    if (first) {
        layer.Default = hash;
        layer.Time = 0;
        layer.FireAtStart = true;
    }
    if (first || hash == layer.Current) SetCurrent(layer, hash);
}

void Animator::AddTransition(AnimatorTransition inTransition) {
    OwnController().Transitions.push_back(std::move(inTransition));
}

bool Animator::HasState(int inHash, int inLayer) const {
    return inLayer >= 0 && static_cast<std::size_t>(inLayer) < _layers.size() &&
           _layers[static_cast<std::size_t>(inLayer)].States.count(inHash);
}

void Animator::Play(std::string_view inName, int inLayer, float inNormalizedTime) {
    if (!HasState(StringToHash(inName), inLayer)) {
        Log::Warning("[Animator] no state '" + std::string(inName) + "' on " + Owner()->Name());
        return;
    }
    Play(StringToHash(inName), inLayer, inNormalizedTime);
}

void Animator::Play(int inHash, int inLayer, float inNormalizedTime) {
    if (!HasState(inHash, inLayer)) return;
    Layer& layer = LayerAt(inLayer);
    SetCurrent(layer, inHash);
    const State& state = *layer.Playing;
    // A normalised 0.25 of a 2 second clip starts at 0.5 seconds; a negative value starts at 0.
    layer.Time = std::max(0.f, inNormalizedTime) * (state.Clip ? state.Clip->Length : 0.f);
    layer.FireAtStart = true;
    // Raised even when the same state is played again, so a step in progress sees a restart as a
    // change too.
    layer.PlaySerial = ++_playSerial;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int inLayer) const {
    if (inLayer < 0 || static_cast<std::size_t>(inLayer) >= _layers.size()) return {};
    const Layer& layer = _layers[static_cast<std::size_t>(inLayer)];
    if (!layer.Playing) return {};
    const AnimationClip& clip = *layer.Playing->Clip;
    // The floor keeps the division finite for a clip of length 0; the Length reported below stays
    // the clip's own.
    const float length = std::max(clip.Length, 1e-6f);
    return {layer.Current, layer.Time / length, clip.Length, clip.Loop};
}

// Counts as a new play on each layer, so a handler that calls it ends the current layer's
// remaining events for that step. The object keeps its pose until the next advance samples the
// default states.
void Animator::Rebind() {
    for (auto& layer : _layers) {
        SetCurrent(layer, layer.Default);
        layer.Time = 0;
        layer.FireAtStart = true;
        layer.PlaySerial = ++_playSerial;
    }
    for (auto& [name, armed] : _triggers) armed = false;
    _armedTriggers = 0;
    _color = Color::White();
}

void Animator::SetTrigger(std::string_view inName) {
    auto it = _triggers.find(inName);
    if (it == _triggers.end()) it = _triggers.emplace(std::string(inName), false).first;
    // The count must equal the number of true entries, so it rises only on a change from false.
    // Arming a trigger twice and using it once has to bring the count back to where it was, or the
    // early exit in TakeTransition would stop working.
    if (!it->second) ++_armedTriggers;
    it->second = true;
}

void Animator::ResetTrigger(std::string_view inName) {
    if (auto it = _triggers.find(inName); it != _triggers.end() && it->second) {
        it->second = false;
        --_armedTriggers;
    }
}

bool Animator::IsTriggerSet(std::string_view inName) const {
    auto it = _triggers.find(inName);
    return it != _triggers.end() && it->second;
}

void Animator::SetEventHandler(std::string inFunctionName, std::function<void()> inHandler) {
    _handlers[std::move(inFunctionName)] = std::move(inHandler);
}

// A registered handler takes the event alone. Without one, the owner's components are asked in
// order until a receiver answers true, and an event nobody answers is only logged.
void Animator::FireEvent(const std::string& inFunctionName) {
    if (auto it = _handlers.find(inFunctionName); it != _handlers.end() && it->second) {
        it->second();
        return;
    }
    for (const auto& component : Owner()->Components()) {
        auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get());
        if (receiver && !component->IsDestroying() && receiver->OnAnimationEvent(inFunctionName)) return;
    }
    Log::Warning("[Animator] no handler for animation event '" + inFunctionName + "' on " + Owner()->Name());
}

// Fires the events later than inFrom and up to inTo, in list order within a loop. Leaving out the
// start keeps an event that the last step landed on from firing twice; inIncludeFrom lets it in on
// the first step after a play, so an event at time 0 is not lost.
void Animator::FireEvents(Layer& ioLayer, const AnimationClip& inClip, float inFrom, float inTo,
                          bool inIncludeFrom) {
    if (inClip.Events.empty() || inTo < inFrom) return;
    const std::uint64_t serial = ioLayer.PlaySerial;
    const float length = inClip.Length;
    // A looping clip passes its events once per loop crossed.
    auto fireWindow = [&](float from, float to, bool includeFrom, float loopStart) {
        for (const auto& e : inClip.Events) {
            const float at = loopStart + e.Time;
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                FireEvent(e.FunctionName);
                if (ioLayer.PlaySerial != serial) return false;  // a handler played another state
            }
        }
        return true;
    };
    if (!inClip.Loop || length <= 0) {
        // Without looping the window ends at the clip's length, so an event placed later than that
        // does not fire.
        fireWindow(inFrom, std::min(inTo, std::max(length, 0.f)), inIncludeFrom, 0);
        return;
    }
    // For a length of 1, an event at 0.2 and a step from 0.9 to 2.3, loops 0 to 2 are tried: the
    // event falls at 0.2, 1.2 and 2.2, and the last two fire.
    auto loop = static_cast<std::int64_t>(std::floor(inFrom / length));
    const auto lastLoop = static_cast<std::int64_t>(std::floor(inTo / length));
    bool includeFrom = inIncludeFrom;
    for (; loop <= lastLoop; ++loop) {
        const float loopStart = static_cast<float>(loop) * length;
        if (!fireWindow(inFrom, inTo, includeFrom, loopStart)) return;
        includeFrom = false;
    }
}

// Touches only what the clip has curves or frames for, so the rest keeps its value. Where two
// layers drive the same property, the one with the higher index is sampled later and wins.
void Animator::Sample(const AnimationClip& inClip, float inLocalTime) {
    SceneObject* owner = Owner();
    if (!inClip.PositionCurve.empty())
        owner->SetLocalPosition(SampleCurve(inClip.PositionCurve, inLocalTime));
    if (!inClip.ScaleCurve.empty()) owner->SetLocalScale(SampleCurve(inClip.ScaleCurve, inLocalTime));
    if (!inClip.RotationCurve.empty())
        owner->SetLocalRotation(SampleCurve(inClip.RotationCurve, inLocalTime));
    const bool frames = !inClip.SpriteFrames.empty();
    // Kept before the sprite is looked up, so CurrentColor follows the curve even on an object
    // without a SpriteRenderer.
    if (!inClip.ColorCurve.empty()) _color = SampleCurve(inClip.ColorCurve, inLocalTime);
    if (!frames && inClip.ColorCurve.empty()) return;
    auto* sprite = owner->GetComponent<SpriteRenderer>();
    if (!sprite) return;
    if (!inClip.ColorCurve.empty()) sprite->Tint = _color;
    if (frames) {
        const float length = std::max(inClip.Length, 1e-6f);
        const auto count = inClip.SpriteFrames.size();
        // With 4 frames over 1 second, time 0.6 gives 2.4 and so frame 2. At time 1 the product is
        // 4, one past the end, and the minimum holds it at frame 3.
        const auto index =
            std::min(count - 1, static_cast<std::size_t>(inLocalTime / length * static_cast<float>(count)));
        sprite->Image = inClip.SpriteFrames[index];
    }
}

// Takes at most one transition per call, the first in list order whose conditions all hold, and
// returns whether it did. A transition into the state already playing is passed over, so its
// trigger stays armed.
bool Animator::TakeTransition(int inLayerIndex, Layer& ioLayer) {
    if (!_controller || _controller->Transitions.empty()) return false;
    const auto& transitions = _controller->Transitions;
    // Hashed once: every animator asks this twice a frame, and names cost a hash and compares.
    if (_transitionKeys.size() != transitions.size()) {
        _transitionKeys.clear();
        _exitTransitions = false;
        for (const auto& t : transitions) {
            _transitionKeys.push_back({t.From.empty(), StringToHash(t.From), StringToHash(t.To)});
            _exitTransitions = _exitTransitions || t.Trigger.empty();
        }
    }
    // Only triggers move this controller and none is armed: nothing can happen.
    if (!_exitTransitions && _armedTriggers == 0) return false;
    if (!ioLayer.Playing) return false;
    const float length = ioLayer.Playing->Clip->Length;
    // Layer time is not wrapped for looping clips, so an ExitTime of 2.5 on a 2 second loop is
    // reached at 5 seconds. A clip of length 0 counts as played once.
    const float normalized = length > 0 ? ioLayer.Time / length : 1.f;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const TransitionKey& key = _transitionKeys[i];
        if (t.Layer != inLayerIndex || (!key.AnyFrom && key.From != ioLayer.Current) ||
            key.To == ioLayer.Current)
            continue;
        // The cheap refusals first: most transitions wait for a trigger and none is armed.
        if (t.Trigger.empty() ? normalized < t.ExitTime : _armedTriggers == 0) continue;
        // Checked before the trigger is disarmed: a transition whose target is missing from this
        // layer must not use the trigger up.
        if (!ioLayer.States.count(key.To)) continue;
        if (!t.Trigger.empty()) {
            auto armed = _triggers.find(t.Trigger);
            if (armed == _triggers.end() || !armed->second) continue;
            armed->second = false;
            --_armedTriggers;
        }
        Play(key.To, inLayerIndex, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float inDeltaTime) {
    // Walks by index and reads the size anew each round, because an event handler can add layers
    // while this runs.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        const int index = static_cast<int>(i);
        // Transitions armed before this step take effect first, so the new state shows at once.
        TakeTransition(index, _layers[i]);
        Layer& layer = _layers[i];
        if (!layer.Playing) continue;
        // A handler may replace the state: hold on to its clip.
        const std::shared_ptr<const AnimationClip> held = layer.Playing->Clip;
        const AnimationClip& clip = *held;
        const float from = layer.Time;
        // The two speeds multiply: 0.1 seconds at animator speed 2 and state speed 3 moves the
        // clock by 0.6. The cap below also allows for from, so a state started past its end is not
        // pulled back to it.
        float to = from + inDeltaTime * Speed * layer.Playing->Speed;
        // A clip that does not loop holds its last pose.
        if (!clip.Loop) to = std::min(to, std::max(clip.Length, from));
        // Time and flag are stored before the events fire: a handler may call Play, and storing
        // them afterwards would overwrite the start it set.
        layer.Time = to;
        const bool includeFrom = layer.FireAtStart;
        layer.FireAtStart = false;
        const std::uint64_t serial = layer.PlaySerial;
        FireEvents(layer, clip, from, to, includeFrom);
        if (!Owner() || _layers.size() <= i) return;
        // Looked up again because a handler that added a layer may have moved the whole list.
        Layer& after = _layers[i];
        if (after.PlaySerial != serial)
            continue;  // a handler played another state; it shows on the next step
        // Only the sampling time wraps: at 2.5 seconds a 1 second loop shows its pose at 0.5,
        // while the layer's own time keeps growing.
        const float local = clip.Loop && clip.Length > 0 ? std::fmod(after.Time, clip.Length) : after.Time;
        Sample(clip, local);
        // Catches an exit time reached, or a trigger armed by a handler, during this step. The new
        // state is first sampled on the next advance.
        TakeTransition(index, after);
    }
}

void Animator::OnEnable() {
    AnimSystem::Get().Add(this);
}
void Animator::OnDisable() {
    AnimSystem::Get().Remove(this);
}

}  // namespace dv
