#include "engine/tween/TweenHelpers.h"

#include <stdexcept>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace dv {
namespace {

template <class T>
Handle<T> Hold(T* inComponent) {
    if (!inComponent) throw std::invalid_argument("a fade needs a component");
    return Handle<T>(inComponent);
}

}  // namespace

std::shared_ptr<ValueTween<float>> TweenFades::Fade(SpriteRenderer* inSprite, float inEndAlpha,
                                                    float inDuration) {
    auto h = Hold(inSprite);
    return Tweens::Fade([h] { return h ? h->Tint.A : 0.f; },
                        [h](const float& a) {
                            if (h) h->Tint.A = a;
                        },
                        inEndAlpha, inDuration, inSprite->Id());
}

std::shared_ptr<ValueTween<float>> TweenFades::Fade(Graphic* inGraphic, float inEndAlpha, float inDuration) {
    auto h = Hold(inGraphic);
    return Tweens::Fade([h] { return h ? h->Tint.A : 0.f; },
                        [h](const float& a) {
                            if (h) h->Tint.A = a;
                        },
                        inEndAlpha, inDuration, inGraphic->Id());
}

std::shared_ptr<ValueTween<float>> TweenFades::Fade(CanvasGroup* inGroup, float inEndAlpha,
                                                    float inDuration) {
    auto h = Hold(inGroup);
    return Tweens::Fade([h] { return h ? h->Alpha : 0.f; },
                        [h](const float& a) {
                            if (h) h->Alpha = a;
                        },
                        inEndAlpha, inDuration, inGroup->Id());
}

std::shared_ptr<ValueTween<Color>> TweenFades::Tint(SpriteRenderer* inSprite, Color inEnd, float inDuration) {
    auto h = Hold(inSprite);
    return Tweens::To([h] { return h ? h->Tint : Color::White(); },
                      [h](const Color& c) {
                          if (h) h->Tint = c;
                      },
                      inEnd, inDuration, inSprite->Id());
}

}  // namespace dv
