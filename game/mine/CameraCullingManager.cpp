/*
 * Switches sprites off when they leave the main camera's view and on again when they return.
 * Update measures the camera at intervals and runs a pass over the managed sprites, where InView
 * decides and Show applies the result and tells the listener. Refresh settles one sprite between
 * passes, using the sizes last measured.
 */
#include "game/mine/CameraCullingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace deepvein {

// A sprite already managed keeps its first listener; the new one is dropped. Visibility stays as
// it is until the next pass.
void CameraCullingManager::AddSprite(dv::SpriteRenderer* inSprite, std::function<void(bool)> inOnChange) {
    if (!inSprite) return;
    dv::Handle<dv::SpriteRenderer> handle(inSprite);
    if (std::any_of(_managedSprites.begin(), _managedSprites.end(),
                    [&](const Managed& m) { return m.Sprite == handle; }))
        return;
    _managedSprites.push_back({handle, std::move(inOnChange)});
}

std::size_t CameraCullingManager::ManagedCount() const {
    return static_cast<std::size_t>(std::count_if(_managedSprites.begin(), _managedSprites.end(),
                                                  [](const Managed& m) { return static_cast<bool>(m.Sprite); }));
}

// The sprite must be alive, as the handle is used unchecked; RunPass sees to that. The listener
// hears changes only, not every pass.
void CameraCullingManager::Show(const Managed& inEntry, bool inVisible) const {
    dv::SpriteRenderer* sprite = inEntry.Sprite.Get();
    if (sprite->Enabled() == inVisible) return;
    sprite->SetEnabled(inVisible);
    if (inEntry.OnChange) inEntry.OnChange(inVisible);
}

void CameraCullingManager::Start() { MeasureCamera(); }

bool CameraCullingManager::MeasureCamera() {
    dv::Camera* camera = dv::Camera::Main();
    if (!camera) return false;
    _cameraHeight = 2 * camera->OrthographicSize;
    _cameraWidth = _cameraHeight * camera->Aspect();
    // The margin grows with the zoom: a base margin of 2 at base size 5 becomes 4 at size 10. A
    // base size of 0 keeps the margin fixed and avoids dividing by zero.
    _extraMargin = _baseOrthographicSize == 0 ? _baseExtraMargin
                                               : _baseExtraMargin * (camera->OrthographicSize / _baseOrthographicSize);
    return true;
}

void CameraCullingManager::Update() {
    _timer += dv::Time::DeltaTime();
    if (_timer < _checkInterval) return;
    if (MeasureCamera()) RunPass();
    // Reset even without a camera, so the next attempt comes a full interval later.
    _timer = 0;
}

// Tests the sprite's position, not its extent. With a 20 by 10 view and a margin of 2, it counts
// as visible up to 12 units sideways and 7 up or down, limits included.
bool CameraCullingManager::InView(dv::Vector3 inCamera, dv::Vector3 inWorld) const {
    return std::fabs(inWorld.Y - inCamera.Y) <= _cameraHeight / 2 + _extraMargin &&
           std::fabs(inWorld.X - inCamera.X) <= _cameraWidth / 2 + _extraMargin;
}

// Needs a main camera; Update calls it only after MeasureCamera has found one.
void CameraCullingManager::RunPass() {
    const dv::Vector3 cam = dv::Camera::Main()->Owner()->Position();
    // Destroyed sprites are dropped here, so a long run of short-lived sprites does not pile up.
    std::erase_if(_managedSprites, [](const Managed& m) { return !m.Sprite; });
    // By index: a listener may put more sprites under culling.
    for (std::size_t i = 0; i < _managedSprites.size(); ++i) {
        const Managed& entry = _managedSprites[i];
        dv::SpriteRenderer* sprite = entry.Sprite.Get();
        if (!sprite || sprite->IsDestroying()) continue;
        Show(entry, InView(cam, sprite->Owner()->Position()));
    }
}

void CameraCullingManager::Refresh(dv::SpriteRenderer* inSprite) const {
    const dv::Camera* camera = dv::Camera::Main();
    // A height of 0 means that no camera has been measured yet, so every distance test would be
    // meaningless.
    if (!inSprite || !camera || _cameraHeight <= 0) return;
    const bool visible = InView(camera->Owner()->Position(), inSprite->Owner()->Position());
    if (inSprite->Enabled() != visible) inSprite->SetEnabled(visible);
}

}  // namespace deepvein
