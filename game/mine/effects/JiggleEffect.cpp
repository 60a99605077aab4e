/*
 * Keeps its picture hidden and, on Play, copies its settings into the shared BounceEffectManager
 * and starts the jiggle there. The manager shows the picture and hides it again at the end. A
 * sprite takes precedence over an image.
 */
#include "game/mine/effects/JiggleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/mine/effects/BounceEffectManager.h"
#include "game/mine/effects/FlashMaterial.h"

namespace deepvein {

void JiggleEffect::Awake() {
    FindPicture();
    // The picture shows only while a jiggle plays.
    if (dv::SpriteRenderer* sprite = _spriteRenderer.Get())
        sprite->SetEnabled(false);
    else if (dv::Image* image = _image.Get())
        image->SetEnabled(false);
}

void JiggleEffect::FindPicture() {
    // Fills only empty handles, so repeated calls are cheap and pick up a picture added after
    // Awake.
    if (!_spriteRenderer) _spriteRenderer = Owner()->GetComponent<dv::SpriteRenderer>();
    if (!_image) _image = Owner()->GetComponent<dv::Image>();
}

void JiggleEffect::Play() {
    BounceEffectManager* manager = BounceEffectManager::Instance();
    if (!manager) return;
    FindPicture();
    // The manager's settings are shared by all effects, so they must be written before the play
    // call that reads them.
    manager->SetBounceDuration(_duration);
    manager->SetBounceScale(_scale);
    manager->SetRotateAngle(_rotateAngle);
    manager->SetFlashAmount(_flashAmount);
    manager->SetBounceCount(_bounceCount);
    if (dv::SpriteRenderer* sprite = _spriteRenderer.Get())
        manager->PlaySpriteJiggle(sprite);
    else if (dv::Image* image = _image.Get())
        manager->PlayImageJiggle(image);
}

void JiggleEffect::SetFlashAmount(float inAmount) {
    FindPicture();
    // On adds a FlashMaterial when there is none, so objects without a picture are kept out.
    if (_spriteRenderer || _image) FlashMaterial::On(Owner())->SetFlashAmount(inAmount);
}

}  // namespace deepvein
