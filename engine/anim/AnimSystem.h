#pragma once
// Private to the anim module: steps the enabled animators and particle systems
// of the running engine once per frame, in the tweens-and-animators stage.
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
    static AnimSystem& Get();
    void Add(Animator* inAnimator);
    void Remove(Animator* inAnimator);
    void Add(ParticleSystem* inParticles);
    void Remove(ParticleSystem* inParticles);
    void OnAnimate() override;

private:
    void Attach();
    std::vector<Handle<Animator>> _animators;
    std::vector<Handle<ParticleSystem>> _particles;
    std::uint64_t _engineSerial = 0;
};

}  // namespace dv
