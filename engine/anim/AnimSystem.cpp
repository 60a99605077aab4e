/*
 * Keeps handles to the registered animators and particle systems and steps the enabled ones in
 * OnAnimate, animators first, with scaled or unscaled time as each one's UnscaledTime flag says.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

namespace dv {

void AnimSystem::Add(Animator* inAnimator) {
    _animators.emplace_back(inAnimator);
}

void AnimSystem::Remove(Animator* inAnimator) {
    std::erase_if(_animators, [inAnimator](auto& h) { return !h || h.Get() == inAnimator; });
}

void AnimSystem::Add(ParticleSystem* inParticles) {
    _particles.emplace_back(inParticles);
}

void AnimSystem::Remove(ParticleSystem* inParticles) {
    std::erase_if(_particles, [inParticles](auto& h) { return !h || h.Get() == inParticles; });
}

void AnimSystem::OnAnimate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Copies: event handlers add and remove animators while this runs.
    _passAnimators.assign(_animators.begin(), _animators.end());
    // An animator that a handler adds meanwhile waits for the next frame; one it disables is
    // skipped when its turn comes.
    for (auto& h : _passAnimators)
        if (Animator* a = h.Get(); a && a->IsActiveAndEnabled())
            a->Advance(a->UnscaledTime ? unscaled : scaled);
    // Copied only after the animators ran, so a particle system added by an animation event is
    // stepped in the same frame.
    _passParticles.assign(_particles.begin(), _particles.end());
    for (auto& h : _passParticles)
        if (ParticleSystem* p = h.Get(); p && p->IsActiveAndEnabled())
            p->Simulate(p->UnscaledTime ? unscaled : scaled);
}

}  // namespace dv
