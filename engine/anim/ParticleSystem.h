#pragma once
// Simple particle effects: a burst or a steady rate of small sprites that fly
// with a velocity, fall with gravity and fade over their lifetime. Each live
// particle is shown by a pooled child object with a sprite, so any renderer
// draws them and a headless run only simulates.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dv {

struct Sprite;
class SceneObject;

/// Particles emitted at once at a time of the effect.
struct ParticleBurst {
    float Time = 0;
    int Count = 10;
};

/// One live particle, in world space.
struct Particle {
    Vector2 Position;
    Vector2 Velocity;
    float Age = 0;
    float Lifetime = 1;
    Color Tint = Color::White();
};

/// An effect that emits particles.
class ParticleSystem final : public Component {
public:
    /// Seconds of one run of the emitter.
    float Duration = 1;
    bool Looping = false;
    bool PlayOnAwake = false;
    /// Steps on unscaled time instead of game time.
    bool UnscaledTime = false;
    /// Seconds a particle lives, drawn between the two.
    Vector2 LifetimeRange{1, 1};
    /// World units per second at birth, drawn between the two.
    Vector2 SpeedRange{40, 80};
    /// Degrees of the middle of the spray (90 is up) and the width of the spray around it.
    float Direction = 90;
    float Spread = 360;
    /// World units per second squared.
    Vector2 Gravity{0, -200};
    /// Particles per second while emitting.
    float RateOverTime = 0;
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 100;
    /// Alpha falls to 0 over each particle's life.
    bool FadeOut = true;
    Color StartColor = Color::White();
    /// Size of a particle without a picture, world units.
    float StartSize = 4;
    std::shared_ptr<const Sprite> Image;
    /// Scale of a particle's picture.
    float ImageScale = 1;
    std::string SortingLayerName{"Default"};
    int SortingOrder = 0;
    /// The same seed gives the same spray at every Play; 0 takes a fresh one from the engine's generator.
    std::uint32_t Seed = 0;

    /// Starts emitting from the start of the run (live particles stay).
    void Play();
    /// Stops emitting; with inClear the live particles go too.
    void Stop(bool inClear = false);
    /// Removes every live particle.
    void Clear();
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    /// Emits particles at once.
    void Emit(int inCount);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Advances the effect by seconds; the frame loop calls it every frame.
    void Simulate(float inDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSprites();

    std::vector<Particle> _particles;
    std::vector<Handle<SceneObject>> _pool;  // children of this object
    std::mt19937 _random{1};
    float _time = 0;
    float _rateCarry = 0;
    std::size_t _nextBurst = 0;
    bool _emitting = false;
};

}  // namespace dv
