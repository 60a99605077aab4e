/*
 * Copies the source sprite's picture to its own sprite in LateUpdate, assigning only when the two
 * differ.
 */
#include "game/mine/effects/SpriteMirror.h"

#include "engine/core/SceneObject.h"

namespace deepvein {

void SpriteMirror::Sync() {
    const dv::SpriteRenderer* source = _source.Get();
    auto* own = Owner()->GetComponent<dv::SpriteRenderer>();
    if (source && own && own->Image != source->Image) own->Image = source->Image;
}

void SpriteMirror::LateUpdate() {
    Sync();
}

}  // namespace deepvein
