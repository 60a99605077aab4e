#pragma once
// A picture that shows only while it jiggles: a landing flash on a pile, a
// shaking stone. The jiggle itself is the BounceEffectManager's.
#include <string_view>

#include "engine/core/Component.h"

namespace dv {
class SpriteRenderer;
class Image;
}  // namespace dv

namespace deepvein {

/// Jiggle settings of one picture.
class JiggleEffect : public dv::Component {
public:
    /// Name of the material property the flash drives.
    static constexpr std::string_view FlashAmountProperty = "_FlashAmount";

    float _duration = 0.25f;
    float _scale = 1.15f;
    int _bounceCount = 1;
    float _rotateAngle = 0;
    float _flashAmount = 0.8f;

    /// Hands its settings to the manager and jiggles its sprite (or else its image).
    void Play();
    /// Sets the flash of its picture's material.
    void SetFlashAmount(float inAmount);

protected:
    void Awake() override;

private:
    void FindPicture();

    dv::Handle<dv::SpriteRenderer> _spriteRenderer;
    dv::Handle<dv::Image> _image;
};

}  // namespace deepvein
