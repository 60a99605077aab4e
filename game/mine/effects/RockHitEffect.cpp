/*
 * Plays a debris burst as a routine and deactivates its object after the given time. With a
 * duration of 0 or less the object stays active.
 */
#include "game/mine/effects/RockHitEffect.h"

#include "engine/core/SceneObject.h"

namespace deepvein {

void RockHitEffect::Awake() {
    Owner()->SetActive(false);
}

dv::Routine RockHitEffect::Co_Play(float inDuration) {
    // The body gets a handle instead of this, because the routine may outlive the component.
    return Co_PlayBody(dv::Handle<RockHitEffect>(this), inDuration);
}

dv::Routine RockHitEffect::Co_PlayBody(dv::Handle<RockHitEffect> inSelf, float inDuration) {
    RockHitEffect* self = inSelf.Get();
    if (!self) co_return;
    if (dv::ParticleSystem* debris = self->_psDebris.Get(); debris && !self->_fxMaterialList.empty())
        debris->Image = self->_fxMaterialList.back();
    self->_duration = inDuration;
    if (dv::ParticleSystem* particle = self->_uiParticle.Get()) particle->Play();
    if (inDuration <= 0) co_return;
    co_await dv::WaitSeconds(inDuration);
    // The component may have been destroyed during the wait, so it is looked up again.
    if (RockHitEffect* after = inSelf.Get()) after->Owner()->SetActive(false);
}

}  // namespace deepvein
