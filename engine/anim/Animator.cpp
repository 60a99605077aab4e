#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace dv {
namespace {
// Steps the enabled animators once per frame, after the routines.
class AnimatorSystem final : public IEngineSystem {
public:
    static AnimatorSystem& Get() {
        static AnimatorSystem system;
        return system;
    }
    void Add(Animator* inAnimator) {
        auto& engine = Engine::Current();
        if (_engine != &engine) {
            _animators.clear();
            _engine = &engine;
        }
        if (_animators.empty()) engine.AddSystem(this, 0);
        _animators.emplace_back(inAnimator);
    }
    void Remove(Animator* inAnimator) {
        std::erase_if(_animators, [inAnimator](auto& h) { return !h || h.Get() == inAnimator; });
        if (_animators.empty() && _engine == Engine::CurrentOrNull()) _engine->RemoveSystem(this);
    }
    void OnAnimate() override {
        auto animators = _animators;
        for (auto& h : animators)
            if (Animator* a = h.Get(); a && a->IsActiveAndEnabled())
                a->Advance(a->UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }

private:
    std::vector<Handle<Animator>> _animators;
    Engine* _engine = nullptr;
};
}  // namespace

int Animator::StringToHash(std::string_view inName) {
    // FNV-1a: stable across platforms and runs.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : inName) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Layer& Animator::LayerAt(int inLayer) {
    if (inLayer < 0) inLayer = 0;
    if (static_cast<std::size_t>(inLayer) >= _layers.size()) _layers.resize(inLayer + 1);
    return _layers[inLayer];
}

void Animator::AddState(std::string inName, AnimationClip inClip, int inLayer) {
    const int hash = StringToHash(inName);
    LayerAt(inLayer).States[hash] = State{std::move(inName), std::move(inClip)};
}

bool Animator::HasState(int inHash, int inLayer) const {
    return inLayer >= 0 && static_cast<std::size_t>(inLayer) < _layers.size() && _layers[inLayer].States.count(inHash);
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
    layer.Current = inHash;
    layer.Time = inNormalizedTime * layer.States[inHash].Clip.Length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int inLayer) const {
    if (inLayer < 0 || static_cast<std::size_t>(inLayer) >= _layers.size()) return {};
    const Layer& layer = _layers[inLayer];
    auto it = layer.States.find(layer.Current);
    if (it == layer.States.end()) return {};
    const AnimationClip& clip = it->second.Clip;
    const float length = std::max(clip.Length, 1e-6f);
    return {layer.Current, layer.Time / length, clip.Length, clip.Loop};
}

void Animator::Advance(float inDeltaTime) {
    for (auto& layer : _layers) {
        auto it = layer.States.find(layer.Current);
        if (it == layer.States.end()) continue;
        layer.Time += inDeltaTime * Speed;
        // A clip that does not loop holds its last pose.
        if (!it->second.Clip.Loop) layer.Time = std::min(layer.Time, it->second.Clip.Length);
    }
}

void Animator::OnEnable() { AnimatorSystem::Get().Add(this); }
void Animator::OnDisable() { AnimatorSystem::Get().Remove(this); }

}  // namespace dv
