/*
 * Plays a short squash on its own object: the scale runs through a table of factors, easing
 * linearly from one to the next. PlayBounceEffect starts the routine and ignores further calls
 * until _isPlaying drops, at the end of the run or when the component is disabled or destroyed.
 */
#include "game/mine/ore/OreStoregeffect.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace deepvein {
namespace {
struct Phase {
    float Factor;
    float Seconds;
};
// Factors apply to the scale at the start, not to the previous phase: from 2 it goes to 2.4, 1.6,
// 2.2, 1.9 and back to 2 in about 0.35 seconds.
constexpr std::array<Phase, 5> PHASES{
    {{1.2f, 0.1f}, {0.8f, 0.05f}, {1.1f, 0.1f}, {0.95f, 0.05f}, {1.f, 0.05f}}};
}  // namespace

void OreStoregeffect::Awake() {
    _transform = Owner();
    _originalScale = Owner()->LocalScale();
}

void OreStoregeffect::PlayBounceEffect() {
    if (_isPlaying || !IsActiveAndEnabled()) return;
    _isPlaying = true;
    _bounce = StartRoutine(Co_Bounce(dv::Handle<OreStoregeffect>(this), Owner()->LocalScale()), "Bounce");
}

dv::Routine OreStoregeffect::Co_Bounce(dv::Handle<OreStoregeffect> inSelf, dv::Vector3 inScale) {
    dv::Vector3 from = inScale;
    for (const Phase& phase : PHASES) {
        const dv::Vector3 to = inScale * phase.Factor;
        for (float t = 0; t < phase.Seconds;) {
            co_await dv::NextFrame{};
            t += dv::Time::DeltaTime();
            // The component may have been destroyed while the routine waited for the frame.
            if (!inSelf) co_return;
            inSelf->Owner()->SetLocalScale(dv::Vector3::Lerp(from, to, std::min(1.f, t / phase.Seconds)));
        }
        from = to;
    }
    inSelf->Owner()->SetLocalScale(inScale);
    inSelf->_isPlaying = false;
}

void OreStoregeffect::OnDisable() {
    // A stopped squash never reaches its last phase: put the scale back here.
    if (_isPlaying) Owner()->SetLocalScale(_originalScale);
    StopRoutine(_bounce);
    _isPlaying = false;
}

void OreStoregeffect::OnDestroy() {
    StopRoutine(_bounce);
    _isPlaying = false;
}

}  // namespace deepvein
