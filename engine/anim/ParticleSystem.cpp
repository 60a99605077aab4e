/*
 * Emits particles from a clock, moves them and mirrors them on pooled child objects. Play resets
 * the clock; each Simulate ages and moves the live particles, drops the expired ones, emits due
 * bursts and the steady rate, and ends with ShowSprites. Pool child i shows particle i, so a child
 * may take over another particle once some have died. Particles already born live on after
 * emission ends.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace dv {

void ParticleSystem::Awake() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    AnimSystem::Get().Add(this);
}

void ParticleSystem::OnDisable() {
    AnimSystem::Get().Remove(this);
}

void ParticleSystem::Play() {
    // Seeded only when starting from rest; a Play while emitting restarts the clock but goes on
    // with the running random sequence.
    if (!_emitting) _random.seed(Seed != 0 ? Seed : Random::NextSeed());
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
    _nextBurst = 0;
    // Simulate walks the bursts with a cursor and stops at the first one not yet due, so they must
    // be in time order.
    std::sort(Bursts.begin(), Bursts.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

void ParticleSystem::Stop(bool inClear) {
    _emitting = false;
    if (inClear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
    ShowSprites();
}

void ParticleSystem::Emit(int inCount) {
    const Vector2 origin = Owner()->Position().XY();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < inCount && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
        Particle p;
        p.Position = origin;
        // Direction 90 with Spread 60 gives angles from 60 up to 120 degrees. The order of the
        // draws (angle, speed, lifetime) is part of what a seed reproduces.
        const float angle = (Direction + (unit(_random) - 0.5f) * Spread) * Mathf::DEG_TO_RAD;
        const float speed = Mathf::Lerp(SpeedRange.X, SpeedRange.Y, unit(_random));
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the lifetime above 0, as the fade in Simulate divides by it.
        p.Lifetime = std::max(1e-3f, Mathf::Lerp(LifetimeRange.X, LifetimeRange.Y, unit(_random)));
        p.Tint = StartColor;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float inDeltaTime) {
    // Age and move what is alive first, so particles born this step start where they are born.
    for (auto& p : _particles) {
        p.Age += inDeltaTime;
        p.Velocity = p.Velocity + Gravity * inDeltaTime;
        p.Position = p.Position + p.Velocity * inDeltaTime;
        p.Tint.A = FadeOut ? StartColor.A * std::max(0.f, 1 - p.Age / p.Lifetime) : StartColor.A;
    }
    // Done before emitting, so the expired particles free their places under MaxParticles for new
    // ones.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_emitting) {
        const float from = _time;
        _time += inDeltaTime;
        // A burst timed later than Duration does not fire, as the clock is capped there.
        while (_nextBurst < Bursts.size() && Bursts[_nextBurst].Time <= std::min(_time, Duration)) {
            Emit(Bursts[_nextBurst].Count);
            ++_nextBurst;
        }
        if (RateOverTime > 0) {
            // Fractions carry over between steps: a rate of 30 at 1/60 second adds 0.5 a step, so
            // every second step emits one particle.
            _rateCarry += RateOverTime * (std::min(_time, Duration) - from);
            // The small allowance keeps float sums like 0.1 x 20 from losing a particle.
            const int count = static_cast<int>(_rateCarry + 1e-4f);
            _rateCarry -= static_cast<float>(count);
            Emit(count);
        }
        if (_time >= Duration) {
            if (Looping && Duration > 0) {
                // The overshoot is kept, so a 1 second run that reaches 1.25 goes on from 0.25.
                // The check for a positive Duration keeps fmod from dividing by 0.
                _time = std::fmod(_time, Duration);
                _nextBurst = 0;
            } else {
                _emitting = false;
            }
        }
    }
    ShowSprites();
}

void ParticleSystem::ShowSprites() {
    // Children destroyed elsewhere are dropped first, so the loop below can replace them.
    std::erase_if(_pool, [](const Handle<SceneObject>& h) { return !h || h->IsDestroying(); });
    while (_pool.size() < _particles.size()) {
        auto* child = SceneObject::Create("particle", Owner());
        child->VisibleInHierarchy = false;
        auto* sprite = child->AddComponent<SpriteRenderer>();
        sprite->SortingLayerName = SortingLayerName;
        sprite->SortingOrder = SortingOrder;
        _pool.emplace_back(child);
    }
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        SceneObject* child = _pool[i].Get();
        const bool live = i < _particles.size();
        // Spare children are switched off and kept for later particles, not destroyed.
        if (child->ActiveSelf() != live) child->SetActive(live);
        if (!live) continue;
        const Particle& p = _particles[i];
        child->SetPosition({p.Position.X, p.Position.Y, Owner()->Position().Z});
        auto* sprite = child->GetComponent<SpriteRenderer>();
        sprite->Image = Image;
        sprite->Size = {StartSize, StartSize};
        if (Image) child->SetLocalScale({ImageScale, ImageScale, 1});
        sprite->Tint = p.Tint;
    }
}

}  // namespace dv
