#pragma once
// A sprite that shows whatever picture another sprite shows: the jiggling copy of a
// rock face keeps the cracks of the rock's current break stage.
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace deepvein {

/// Copies a source sprite's picture, each frame after the animators have run.
class SpriteMirror : public dv::Component {
public:
    /// The sprite whose picture is copied (template).
    dv::Handle<dv::SpriteRenderer> _source;

    /// Takes the source's picture now.
    void Sync();

protected:
    void LateUpdate() override;
};

}  // namespace deepvein
