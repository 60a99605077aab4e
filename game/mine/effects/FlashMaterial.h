#pragma once
// The flash of a sprite or an interface image: a white silhouette of the same
// picture laid over it, as opaque as the "_FlashAmount" property says.
#include <string_view>

#include "engine/core/Component.h"

namespace dv {
class SpriteRenderer;
class Image;
}  // namespace dv

namespace deepvein {

/// A picture's material with its flash amount.
class FlashMaterial : public dv::Component {
public:
    /// The property name the jiggle animates.
    static constexpr std::string_view FLASH_AMOUNT = "_FlashAmount";

    /// The flash material on an object, made on first use.
    static FlashMaterial* On(dv::SceneObject* inObject);
    /// 0 shows the picture as it is, 1 all white.
    void SetFlashAmount(float inAmount);
    float FlashAmount() const { return _flashAmount; }

protected:
    void LateUpdate() override;

private:
    void Refresh();

    float _flashAmount = 0;
    dv::Handle<dv::SceneObject> _overlay;
};

}  // namespace deepvein
