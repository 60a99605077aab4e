/*
 * Shakes the root with a short sequence, then returns it to a local position remembered once.
 * Starting a new shake kills the old one first.
 */
#include "game/mine/effects/ShakePositionComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace deepvein {
namespace {
constexpr float SHAKE_SECONDS = 0.1f;
constexpr float RESET_AFTER = 0.2f;
}  // namespace

dv::SceneObject* ShakePositionComponent::Root() const {
    dv::SceneObject* root = _root.Get();
    return root ? root : Owner();
}

void ShakePositionComponent::Start() {
    // ShakeMotion may get here before the engine does. Without this guard a later Start could
    // remember a shaken position as the resting one.
    if (_remembered) return;
    _initLocalPosition = Root()->LocalPosition();
    _remembered = true;
}

void ShakePositionComponent::ShakeMotion() {
    dv::SceneObject* root = Root();
    if (!_remembered) Start();
    if (_shake) _shake->Kill();
    auto sequence = dv::Tweens::MakeSequence();
    sequence->Append(dv::Tweens::ShakePosition(root, SHAKE_SECONDS, {1, 10, 0}, 20, 0, true));
    // Pads the 0.1 s shake to 0.2 s before the completion callback resets the position.
    sequence->AppendInterval(RESET_AFTER - SHAKE_SECONDS);
    sequence->SetTarget(root->Id());
    const dv::Handle<ShakePositionComponent> self(this);
    sequence->OnComplete([self] {
        if (ShakePositionComponent* s = self.Get()) s->SetDefaultLocalPosition();
    });
    _shake = sequence;
}

void ShakePositionComponent::SetDefaultLocalPosition() {
    // The completion callback also lands here, so a sequence that has already completed is not
    // killed.
    if (_shake && !_shake->IsComplete()) _shake->Kill();
    _shake.reset();
    Root()->SetLocalPosition(_initLocalPosition);
}

void ShakePositionComponent::OnDestroy() {
    if (_shake) _shake->Kill();
    _shake.reset();
}

}  // namespace deepvein
