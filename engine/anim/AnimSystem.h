#pragma once
// Private to the anim module: steps the enabled animators and particle systems
// of one engine once per frame, in the tweens-and-animators stage.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace dv {

class Animator;
class ParticleSystem;

/// The frame-loop system of the anim module.
class AnimSystem final : public IEngineSystem {
public:
    /// The anim system of the running engine.
    static AnimSystem& Get() { return Engine::Current().SystemAs<AnimSystem>(ESystem::Animators); }
    void Add(Animator* inAnimator);
    void Remove(Animator* inAnimator);
    void Add(ParticleSystem* inParticles);
    void Remove(ParticleSystem* inParticles);
    void OnAnimate() override;

private:
    std::vector<Handle<Animator>> _animators;
    std::vector<Handle<ParticleSystem>> _particles;
    // What a pass walks (handlers change the lists meanwhile); kept, so a pass allocates nothing.
    std::vector<Handle<Animator>> _passAnimators;
    std::vector<Handle<ParticleSystem>> _passParticles;
};

}  // namespace dv
