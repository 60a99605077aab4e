#pragma once
// Plays the jiggle-and-flash of sprites and interface images: a pop up in
// scale, a few wobbles, and back, with a white flash that rises and fades.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/SingletonMono.h"

namespace dv {
class SpriteRenderer;
class Image;
class Sequence;
}  // namespace dv

namespace deepvein {

/// The shared jiggle player.
class BounceEffectManager final : public dv::OwnInstance<BounceEffectManager> {
public:
    static constexpr const char* INSTANCE_NAME = "BounceEffectManager";

    float _bounceDuration = 0.5f;
    float _bounceScale = 1.2f;
    int _bounceCount = 2;
    float _rotateAngle = 5;
    float _flashAmount = 1;

    void SetBounceDuration(float inDuration) { _bounceDuration = inDuration; }
    void SetBounceScale(float inScale) { _bounceScale = inScale; }
    /// Fewer than 2 wobbles count as 1.
    void SetBounceCount(int inCount) { _bounceCount = inCount < 2 ? 1 : inCount; }
    void SetRotateAngle(float inDegrees) { _rotateAngle = inDegrees; }
    void SetFlashAmount(float inAmount) { _flashAmount = inAmount; }

    /// Shows the sprite and jiggles it; ignored while its previous jiggle plays.
    void PlaySpriteJiggle(dv::SpriteRenderer* inSprite);
    /// Shows the image and jiggles it; a playing jiggle starts over.
    void PlayImageJiggle(dv::Image* inImage);
    /// Whether a jiggle of this object is playing.
    bool IsJiggling(const dv::SceneObject* inTarget) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<dv::Sequence> MakeJiggle(dv::SceneObject* inTarget, std::function<void()> inHide);

    std::unordered_map<std::uint64_t, std::shared_ptr<dv::Sequence>> _bounceSequences;
};

}  // namespace deepvein
