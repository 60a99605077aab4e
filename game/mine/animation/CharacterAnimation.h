#pragma once
// The animation side of every mine character (miners, foremen, the merchant):
// plays its six named states over the engine's animator, runs one mining swing
// on request and hands the swing's hit moment, marked by an event in the
// "Mining" clip, back to the miner that asked for it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace deepvein {

/// A character's animator and its six states.
class CharacterAnimation : public dv::Component, public dv::IAnimationEventReceiver {
public:
    /// Called at the hit moment with (spawn time per cycle, spawn interval, remaining, to spawn).
    using MiningEffectCallback = std::function<void(float, float, int, int)>;

    /// The six state names every character's controller has.
    static const std::array<std::string, 6> AnimationNames;

    /// Plays a state from its start at once; nothing when it already plays; an unknown name is warned.
    void PlayAnimation(std::string_view inName);
    /// The name of the state playing on layer 0, or "Unknown".
    std::string_view GetCurrentAnimationName() const;
    /// One mining swing, ending in "Idle"; with "Mining" already playing it ends at once and keeps the
    /// values stored before.
    dv::Routine Co_PlayMining(MiningEffectCallback inCallback, float inSpawnTimePerCycle,
                              float inSpawnInterval, int inRemaining, int inToSpawn);
    /// Plays a state of an animator from time 0 and waits for its length.
    dv::Routine Co_PlayAnimator(dv::Handle<dv::Animator> inAnimator, std::string inName);
    /// Seconds of a state's clip: cached, else from the controller's clips, else the current state's length.
    float GetAnimatorLength(dv::Animator* inAnimator, std::string_view inName);
    /// The hit moment of the "Mining" clip: calls the stored callback while "Mining" plays.
    void OnTrigger();
    /// Runs the animator on unscaled time when on, on game time when off.
    void SetUnscaledTimeMode(bool inOn);
    bool OnAnimationEvent(std::string_view inFunctionName) override;

    /// The controller the mine's characters share: the six states, with the "Mining" clip's hit
    /// moment calling OnTrigger at inHitMoment seconds of its inMiningLength, and "Mining" going to
    /// "Idle" when its clip ends.
    static std::shared_ptr<const dv::AnimatorController> MakeController(float inMiningLength = 0.8f,
                                                                        float inHitMoment = 0.5f);

    /// The character's animator (template); the first one under the object when left empty.
    dv::Handle<dv::Animator> _animator;

protected:
    void Awake() override;

private:
    dv::Animator* AnimatorOrNull() const { return _animator.Get(); }
    void LearnNames();

    MiningEffectCallback _callbackMiningEffect;
    float _spawnTimePerCycle = 0;
    float _spawnInterval = 0;
    int _remainingResources = 0;
    int _resourcesToSpawn = 0;
    std::map<std::string, float, std::less<>> _animationLengths;
    std::map<std::string, int, std::less<>> _animationNameToHash;
    std::unordered_map<int, std::string> _hashToAnimationName;
};

}  // namespace deepvein
