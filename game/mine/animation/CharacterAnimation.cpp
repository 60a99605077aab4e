/*
 * Plays a figure's animations by name and reports the moment a mining swing hits. MakeController
 * builds the states and puts an event in the mining clip; Co_PlayMining stores the callback with
 * its values, then plays that clip. The event returns through OnAnimationEvent to OnTrigger, which
 * hands the stored values to the callback. Two maps, filled once from AnimationNames, translate
 * between names and the animator's hashes.
 */
#include "game/mine/animation/CharacterAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace deepvein {

// These must match the state names in MakeController. A state missing here is reported as
// "Unknown", and PlayAnimation refuses to play it.
const std::array<std::string, 6> CharacterAnimation::AnimationNames = {"Idle", "Walk",     "Mining",
                                                                       "Hit",  "Exchange", "Stay"};

// inHitMoment should lie between 0 and inMiningLength so that the rotation keys stay in time
// order. With length 1 and hit 0.5, the pick is lifted to 12 at 0.4, drops to -8 at 0.5 and is
// back at 0 at 1.
std::shared_ptr<const dv::AnimatorController> CharacterAnimation::MakeController(float inMiningLength,
                                                                                 float inHitMoment) {
    auto controller = std::make_shared<dv::AnimatorController>();
    controller->Name = "Character";
    dv::AnimationClip mining("Mining", inMiningLength, false);
    // The event name must be the one OnAnimationEvent accepts, or the swing never reaches the
    // callback.
    mining.Events.push_back({inHitMoment, "OnTrigger"});
    // A small lift and drop of the pick, so the swing shows without art.
    mining.RotationCurve = {{0, 0.f}, {inHitMoment * 0.8f, 12.f}, {inHitMoment, -8.f}, {inMiningLength, 0.f}};
    dv::AnimationClip walk("Walk", 0.6f, true);
    walk.PositionCurve = {
        {0, {0, 0, 0}}, {0.15f, {0, 1.5f, 0}}, {0.3f, {0, 0, 0}}, {0.45f, {0, 1.5f, 0}}, {0.6f, {0, 0, 0}}};
    controller->States = {
        {"Idle", {"Idle", 1.0f, true}, 0, 1},
        {"Walk", walk, 0, 1},
        {"Mining", mining, 0, 1},
        {"Hit", {"Hit", 0.4f, false}, 0, 1},
        {"Exchange", {"Exchange", 0.5f, false}, 0, 1},
        {"Stay", {"Stay", 1.0f, true}, 0, 1},
    };
    // A swing ends in "Idle", so the next swing can start it again.
    controller->Transitions.push_back({"Mining", "Idle", "", 1, 0});
    return controller;
}

void CharacterAnimation::LearnNames() {
    if (!_animationNameToHash.empty()) return;
    for (const auto& name : AnimationNames) _animationNameToHash[name] = dv::Animator::StringToHash(name);
    for (const auto& [name, hash] : _animationNameToHash) _hashToAnimationName[hash] = name;
}

void CharacterAnimation::Awake() {
    LearnNames();
    // An animator that is already set is kept; the search only fills a gap.
    if (!_animator) _animator = Owner()->GetComponentInChildren<dv::Animator>(true);
    if (dv::Animator* animator = AnimatorOrNull()) animator->UnscaledTime = true;
}

std::string_view CharacterAnimation::GetCurrentAnimationName() const {
    const dv::Animator* animator = AnimatorOrNull();
    if (!animator) return "Unknown";
    auto it = _hashToAnimationName.find(animator->GetCurrentAnimatorStateInfo(0).ShortNameHash);
    if (it == _hashToAnimationName.end()) return "Unknown";
    return it->second;  // a view of the map's own name; not through ?:, which would make a temporary
}

void CharacterAnimation::PlayAnimation(std::string_view inName) {
    // A figure kept hidden since it was built has not woken yet, but its states are known all the same.
    LearnNames();
    // Asking for the current state again does not restart it, so a caller may repeat "Walk"
    // without freezing the clip on its first frame.
    if (GetCurrentAnimationName() == inName) return;
    auto it = _animationNameToHash.find(inName);
    if (it == _animationNameToHash.end()) {
        dv::Log::Warning("Animation name '" + std::string(inName) + "' not found.");
        return;
    }
    dv::Animator* animator = AnimatorOrNull();
    if (!animator) return;
    animator->Rebind();
    animator->Play(it->second, 0, 0);
    animator->Advance(0);
}

dv::Routine CharacterAnimation::Co_PlayMining(MiningEffectCallback inCallback, float inSpawnTimePerCycle,
                                              float inSpawnInterval, int inRemaining, int inToSpawn) {
    // A swing in progress keeps its own callback and values, since this returns before they are
    // overwritten.
    if (GetCurrentAnimationName() == "Mining") co_return;
    _callbackMiningEffect = std::move(inCallback);
    _spawnTimePerCycle = inSpawnTimePerCycle;
    _spawnInterval = inSpawnInterval;
    _remainingResources = inRemaining;
    _resourcesToSpawn = inToSpawn;
    // The fields above must be set by now, because the clip's event reads them while this waits.
    co_await Co_PlayAnimator(_animator, "Mining");
    // The clip is over: leave "Mining" now, before the animator's own step in this frame,
    // so a swing asked for right after this one starts instead of ending at once.
    if (GetCurrentAnimationName() == "Mining") PlayAnimation("Idle");
}

// The name is taken by value because the coroutine can outlive the caller's argument. It finishes
// without waiting when the animator is gone or the length is 0.
dv::Routine CharacterAnimation::Co_PlayAnimator(dv::Handle<dv::Animator> inAnimator, std::string inName) {
    dv::Animator* animator = inAnimator.Get();
    if (!animator) co_return;
    animator->SetEnabled(true);
    animator->Play(inName, 0, 0);
    animator->Advance(0);
    const float length = GetAnimatorLength(animator, inName);
    if (length > 0) co_await dv::WaitSeconds(length);
}

// Looks in the cache, then among the controller's clips, then at the current state. The cache goes
// by name alone, so a length once found holds for this component even if another animator is
// passed.
float CharacterAnimation::GetAnimatorLength(dv::Animator* inAnimator, std::string_view inName) {
    if (auto cached = _animationLengths.find(inName); cached != _animationLengths.end())
        return cached->second;
    if (!inAnimator) return 0;
    float length = 0;
    if (const dv::AnimatorController* controller = inAnimator->Controller()) {
        for (const dv::AnimationClip* clip : controller->Clips())
            if (clip->Name == inName) {
                length = clip->Length;
                break;
            }
    }
    if (length > 0) {
        _animationLengths[std::string(inName)] = length;
        return length;
    }
    // Not cached, because it belongs to whatever state is current. Co_PlayAnimator starts its
    // state before asking, so that the fallback has the new state to read.
    return inAnimator->GetCurrentAnimatorStateInfo(0).Length;
}

void CharacterAnimation::OnTrigger() {
    // Ignores an event that arrives after the figure has left "Mining", or before any callback was
    // stored.
    if (GetCurrentAnimationName() != "Mining" || !_callbackMiningEffect) return;
    _callbackMiningEffect(_spawnTimePerCycle, _spawnInterval, _remainingResources, _resourcesToSpawn);
}

// Awake turns unscaled time on, so a choice made before waking is overwritten.
void CharacterAnimation::SetUnscaledTimeMode(bool inOn) {
    if (dv::Animator* animator = AnimatorOrNull()) animator->UnscaledTime = inOn;
}

bool CharacterAnimation::OnAnimationEvent(std::string_view inFunctionName) {
    // False tells the caller that the event was not handled here.
    if (inFunctionName != "OnTrigger") return false;
    OnTrigger();
    return true;
}

}  // namespace deepvein
