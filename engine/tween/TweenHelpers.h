#pragma once
// Typed fades for the drawing and interface types: a sprite's tint alpha, a
// graphic's (image or text) tint alpha, an interaction group's alpha. Each ends
// with the component it fades.
#include <memory>

#include "engine/tween/Tween.h"

namespace dv {

class SpriteRenderer;
class Graphic;
class CanvasGroup;

/// Fades of components that have an alpha.
class TweenFades {
public:
    static std::shared_ptr<ValueTween<float>> Fade(SpriteRenderer* inSprite, float inEndAlpha,
                                                   float inDuration);
    static std::shared_ptr<ValueTween<float>> Fade(Graphic* inGraphic, float inEndAlpha, float inDuration);
    static std::shared_ptr<ValueTween<float>> Fade(CanvasGroup* inGroup, float inEndAlpha, float inDuration);
    /// The whole tint of a sprite.
    static std::shared_ptr<ValueTween<Color>> Tint(SpriteRenderer* inSprite, Color inEnd, float inDuration);
};

}  // namespace dv
