/*
 * Builds one tween sequence per jiggled object and keeps it in a map under the object's id. A play
 * call shows the picture, and MakeJiggle records its pose, chains pop, wobbles and return, and
 * hides the picture on completion. A sprite that is still jiggling ignores a new call, while an
 * image is rewound and started afresh. The bounce settings are read while a sequence is built, so
 * changing them later leaves a running jiggle alone.
 */
#include "game/mine/effects/BounceEffectManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/mine/effects/FlashMaterial.h"

namespace deepvein {
namespace {
// Packs the index into the upper 32 bits and the generation below it: index 3, generation 2 gives
// 0x300000002. Objects that share an index but differ in generation therefore get separate
// entries.
std::uint64_t Key(const dv::SceneObject* inObject) {
    const dv::ObjectId id = inObject->Id();
    return (static_cast<std::uint64_t>(id.Index) << 32) | id.Generation;
}

// Both callbacks look the target up through its handle, so a step after the object is gone reads 0
// and writes nothing.
std::shared_ptr<dv::Tween> FlashTo(dv::SceneObject* inTarget, float inEnd, float inDuration) {
    const dv::Handle<dv::SceneObject> target(inTarget);
    return dv::Tweens::To(
        [target] {
            FlashMaterial* flash = FlashMaterial::On(target.Get());
            return flash ? flash->FlashAmount() : 0.f;
        },
        [target](const float& inValue) {
            if (FlashMaterial* flash = FlashMaterial::On(target.Get())) flash->SetFlashAmount(inValue);
        },
        inEnd, inDuration, inTarget->Id());
}
}  // namespace

void BounceEffectManager::Awake() {
    // The first manager is the one; any other made while it lives goes at once.
    struct First {  // the running engine's
        dv::Handle<BounceEffectManager> Manager;
    };
    auto& first = dv::Engine::Current().Store<First>().Manager;
    // A manager that is already being destroyed does not count, so its successor can take the
    // place.
    if (BounceEffectManager* live = first.Get(); live && live != this && !live->IsDestroying()) {
        dv::SceneObject::Destroy(this);
        return;
    }
    first = this;
}

bool BounceEffectManager::IsJiggling(const dv::SceneObject* inTarget) const {
    if (!inTarget) return false;
    // Finished sequences stay in the map, so finding an entry is not enough; it must also be
    // playing.
    const auto it = _bounceSequences.find(Key(inTarget));
    return it != _bounceSequences.end() && it->second->IsPlaying();
}

void BounceEffectManager::PlaySpriteJiggle(dv::SpriteRenderer* inSprite) {
    if (!inSprite) return;
    dv::SceneObject* target = inSprite->Owner();
    if (IsJiggling(target)) return;
    // The last jiggle is kept (it never kills itself) until this one replaces it: let it go.
    if (auto it = _bounceSequences.find(Key(target)); it != _bounceSequences.end()) it->second->Kill();
    inSprite->SetEnabled(true);
    const dv::Handle<dv::SpriteRenderer> sprite(inSprite);
    _bounceSequences[Key(target)] = MakeJiggle(target, [sprite] {
        if (dv::SpriteRenderer* s = sprite.Get()) s->SetEnabled(false);
    });
}

void BounceEffectManager::PlayImageJiggle(dv::Image* inImage) {
    if (!inImage) return;
    dv::SceneObject* target = inImage->Owner();
    if (auto it = _bounceSequences.find(Key(target)); it != _bounceSequences.end()) {
        // The rewind must come before MakeJiggle, which takes the current scale, rotation and
        // flash as the pose to return to. A pose caught halfway through a wobble would otherwise
        // become the new resting pose.
        it->second->Rewind();
        it->second->Kill();
        _bounceSequences.erase(it);
    }
    inImage->SetEnabled(true);
    const dv::Handle<dv::Image> image(inImage);
    _bounceSequences[Key(target)] = MakeJiggle(target, [image] {
        if (dv::Image* i = image.Get()) i->SetEnabled(false);
    });
}

std::shared_ptr<dv::Sequence> BounceEffectManager::MakeJiggle(dv::SceneObject* inTarget,
                                                              std::function<void()> inHide) {
    // Each part is a share of this duration: 0.2 for the pop, 0.3 per wobble and 0.2 for the
    // return. With 0.5 s and 2 wobbles that is 0.1 + 0.3 + 0.1 = 0.5 s; with 0.25 s and 1 wobble
    // it is 0.175 s.
    const float d = _bounceDuration;
    const dv::Vector3 scale = inTarget->LocalScale();
    const float rotation = inTarget->LocalRotation();
    FlashMaterial* flash = FlashMaterial::On(inTarget);
    const float flashAmount = flash->FlashAmount();
    inTarget->SetLocalScale(scale);
    inTarget->SetLocalRotation(rotation);
    flash->SetFlashAmount(flashAmount);

    auto sequence = dv::Tweens::MakeSequence();
    sequence->Append(dv::Tweens::Scale(inTarget, scale * _bounceScale, 0.2f * d));
    sequence->Join(FlashTo(inTarget, _flashAmount, 0.2f * d));
    // A wobble is two steps, each joining a scale with a turn: to 0.9 of the resting scale at the
    // positive angle, then to 1.1 at the negative one.
    for (int i = 0; i < _bounceCount; ++i) {
        sequence->Append(dv::Tweens::Scale(inTarget, scale * 0.9f, 0.15f * d)
                             ->SetEase(dv::EEase::InOutQuad)
                             .shared_from_this());
        sequence->Join(dv::Tweens::LocalRotate(inTarget, _rotateAngle, 0.15f * d)
                           ->SetEase(dv::EEase::InOutQuad)
                           .shared_from_this());
        sequence->Append(dv::Tweens::Scale(inTarget, scale * 1.1f, 0.15f * d)
                             ->SetEase(dv::EEase::InOutQuad)
                             .shared_from_this());
        sequence->Join(dv::Tweens::LocalRotate(inTarget, -_rotateAngle, 0.15f * d)
                           ->SetEase(dv::EEase::InOutQuad)
                           .shared_from_this());
    }
    sequence->Append(
        dv::Tweens::Scale(inTarget, scale, 0.2f * d)->SetEase(dv::EEase::InOutQuad).shared_from_this());
    sequence->Join(
        dv::Tweens::LocalRotate(inTarget, 0, 0.2f * d)->SetEase(dv::EEase::InOutQuad).shared_from_this());
    sequence->Join(FlashTo(inTarget, flashAmount, 0.2f * d));
    sequence->SetTarget(inTarget->Id());
    // The sequence outlives its end because the map still refers to it; the play methods and
    // OnDestroy kill it explicitly.
    sequence->SetAutoKill(false);
    const dv::Handle<dv::SceneObject> target(inTarget);
    // Writes the recorded values back exactly before hiding the picture, so the next jiggle starts
    // from the same pose. If the object is gone, neither happens.
    sequence->OnComplete([target, scale, rotation, flashAmount, hide = std::move(inHide)] {
        dv::SceneObject* t = target.Get();
        if (!t) return;
        t->SetLocalScale(scale);
        t->SetLocalRotation(rotation);
        if (FlashMaterial* f = FlashMaterial::On(t)) f->SetFlashAmount(flashAmount);
        hide();
    });
    return sequence;
}

void BounceEffectManager::OnDestroy() {
    // Clearing the map only drops this manager's references, so each sequence is killed first.
    for (auto& [key, sequence] : _bounceSequences) sequence->Kill();
    _bounceSequences.clear();
    OwnInstance<BounceEffectManager>::OnDestroy();
}

}  // namespace deepvein
