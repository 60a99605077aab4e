/*
 * Counts hits and plays the animator state for the count, going back to Idle on the hit after the
 * thirtieth.
 */
#include "game/mine/effects/RockBreak.h"

#include "engine/core/SceneObject.h"

namespace deepvein {

std::string RockBreak::StateFor(int inHits) {
    if (inHits <= 0) return "Idle";
    if (inHits > 25) return "Break_Last";
    static const char* const STAGES[] = {"Break_01", "Break_02", "Break_03", "Break_04", "Break_05"};
    // Five hits share a stage: hits 1 to 5 give index 0, hit 6 gives 1 and hit 25 gives 4. The
    // checks above keep the index in range.
    return STAGES[(inHits - 1) / 5];
}

void RockBreak::Start() {
    ResetToIdle();
}

void RockBreak::ResetToIdle() {
    currentBreakState = 0;
    PlayState("Idle");
}

void RockBreak::RockHit() {
    ++currentBreakState;
    if (currentBreakState > HITS_PER_ROUND) {
        ResetToIdle();
        return;
    }
    PlayState(StateFor(currentBreakState));
}

void RockBreak::PlayState(const std::string& inName) {
    if (!_animator) _animator = Owner()->GetComponentInChildren<dv::Animator>();
    if (dv::Animator* animator = _animator.Get()) animator->Play(inName);
}

}  // namespace deepvein
