#include "game/mine/effects/FlashMaterial.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace deepvein {
namespace {
// The white silhouette of a picture, made once per picture and kept while the picture lives:
// a miner's walk shows a new picture every few frames, and a silhouette held only by the
// overlay was gone by the next swing.
std::shared_ptr<const dv::Sprite> Silhouette(const std::shared_ptr<const dv::Sprite>& inSprite) {
    if (!inSprite || !inSprite->Image) return nullptr;
    struct Made {
        std::weak_ptr<const dv::Sprite> Source;  // tells a live picture from a new one at its address
        std::shared_ptr<const dv::Sprite> Flash;
    };
    struct Silhouettes {  // the running engine's; its pictures go with it
        std::map<const dv::Sprite*, Made> All;
    };
    auto& cache = dv::Engine::Current().Store<Silhouettes>().All;
    if (auto it = cache.find(inSprite.get()); it != cache.end() && it->second.Source.lock() == inSprite)
        return it->second.Flash;
    const dv::Texture& source = *inSprite->Image;
    auto texture = std::make_shared<dv::Texture>(source.Width(), source.Height(), source.Name() + " flash");
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) texture->SetPixel(x, y, {1, 1, 1, source.GetPixel(x, y).A});
    auto sprite = std::make_shared<dv::Sprite>(*inSprite);
    sprite->Image = texture;
    sprite->Name = inSprite->Name + " flash";
    std::erase_if(cache, [](const auto& inEntry) { return inEntry.second.Source.expired(); });
    cache[inSprite.get()] = Made{inSprite, sprite};
    return sprite;
}
}  // namespace

FlashMaterial* FlashMaterial::On(dv::SceneObject* inObject) {
    if (!inObject) return nullptr;
    if (auto* found = inObject->GetComponent<FlashMaterial>()) return found;
    return inObject->AddComponent<FlashMaterial>();
}

void FlashMaterial::SetFlashAmount(float inAmount) {
    _flashAmount = inAmount;
    Refresh();
}

void FlashMaterial::LateUpdate() {
    if (_flashAmount > 0) Refresh();
}

void FlashMaterial::Refresh() {
    dv::SceneObject* self = Owner();
    auto* sprite = self->GetComponent<dv::SpriteRenderer>();
    auto* image = self->GetComponent<dv::Image>();
    dv::SceneObject* overlay = _overlay.Get();
    if (_flashAmount <= 0) {
        if (overlay) overlay->SetActive(false);
        return;
    }
    if (!overlay) {
        overlay = dv::SceneObject::Create("Flash", self);
        _overlay = overlay;
        if (sprite)
            overlay->AddComponent<dv::SpriteRenderer>();
        else if (image) {
            overlay->AddComponent<dv::RectTransform>()->Stretch();
            overlay->AddComponent<dv::Image>()->RaycastTarget = false;
        }
    }
    // The overlay follows the picture: shown with it, in front of it, as white as the amount says.
    if (auto* own = overlay->GetComponent<dv::SpriteRenderer>(); own && sprite) {
        own->Image = Silhouette(sprite->Image);
        own->Size = sprite->Size;
        own->SortingLayerName = sprite->SortingLayerName;
        own->SortingOrder = sprite->SortingOrder + 1;
        own->Tint = {1, 1, 1, std::clamp(_flashAmount, 0.f, 1.f) * sprite->Tint.A};
        own->SetEnabled(sprite->Enabled());
    } else if (auto* ownImage = overlay->GetComponent<dv::Image>(); ownImage && image) {
        ownImage->Picture = Silhouette(image->Picture);
        ownImage->Tint = {1, 1, 1, std::clamp(_flashAmount, 0.f, 1.f) * image->Tint.A};
        ownImage->SetEnabled(image->Enabled());
    }
    overlay->SetActive(true);
}

}  // namespace deepvein
