/*
 * Keeps registered sprites enabled only while they are near the main camera. AddSprite stores each
 * one with its listener and a key that turns a second registration into a no-op. Update then runs
 * a pass per interval, which drops dead entries, tests each position against the measured view and
 * lets Show flip the renderers that differ. Refresh applies the same test to a single sprite
 * between passes, using the view size the last measurement left behind.
 */
#include "game/mine/camera/CameraCullingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace deepvein {

void CameraCullingManager::AddSprite(dv::SpriteRenderer* inSprite, std::function<void(bool)> inOnChange) {
    if (!inSprite) return;
    dv::Handle<dv::SpriteRenderer> handle(inSprite);
    if (!_managedKeys.insert(Key(handle)).second) return;
    _managedSprites.push_back({handle, std::move(inOnChange)});
    // Unwatched, no further pass runs, so a late sprite has to be hidden here; its listener hears
    // false if it was enabled.
    if (_allHidden) Show(_managedSprites.back(), false);
}

std::size_t CameraCullingManager::ManagedCount() const {
    return static_cast<std::size_t>(
        std::count_if(_managedSprites.begin(), _managedSprites.end(),
                      [](const Managed& m) { return static_cast<bool>(m.Sprite); }));
}

// The entry's sprite must be alive, as the handle is not tested here. Comparing first means a
// listener hears changes only, not every pass.
void CameraCullingManager::Show(const Managed& inEntry, bool inVisible) const {
    dv::SpriteRenderer* sprite = inEntry.Sprite.Get();
    if (sprite->Enabled() == inVisible) return;
    sprite->SetEnabled(inVisible);
    if (inEntry.OnChange) inEntry.OnChange(inVisible);
}

void CameraCullingManager::Start() {
    MeasureCamera();
}

bool CameraCullingManager::MeasureCamera() {
    dv::Camera* camera = dv::Camera::Main();
    if (!camera) return false;
    _cameraHeight = 2 * camera->OrthographicSize;
    _cameraWidth = _cameraHeight * camera->Aspect();
    // At size 1280 with base 640 and base margin 100 the margin is 200. A zero base size keeps the
    // margin fixed and avoids the division.
    _extraMargin = _baseOrthographicSize == 0
                       ? _baseExtraMargin
                       : _baseExtraMargin * (camera->OrthographicSize / _baseOrthographicSize);
    return true;
}

void CameraCullingManager::Update() {
    _timer += dv::Time::DeltaTime();
    if (_timer < _checkInterval) return;
    _timer = 0;
    // No one watches: one pass hides everything, and nothing comes into view after it.
    if (!dv::Screen::Watched()) {
        if (!_allHidden) RunPass(nullptr);
        _allHidden = true;
        DropDestroyed();
        return;
    }
    _allHidden = false;
    // Without a main camera the pass is skipped and sprites keep their last state.
    if (MeasureCamera()) RunPass(dv::Camera::Main());
}

void CameraCullingManager::DropDestroyed() {
    // So a long run of short-lived sprites does not pile up.
    std::erase_if(_managedSprites, [this](const Managed& m) {
        if (m.Sprite) return false;
        _managedKeys.erase(Key(m.Sprite));
        return true;
    });
}

bool CameraCullingManager::InView(dv::Vector3 inCamera, dv::Vector3 inWorld) const {
    // Only the owner's position counts, not the sprite's extent, so the margin has to cover half
    // of a large sprite. At size 640 with margin 100, a sprite counts as seen up to 740 units
    // above or below the camera.
    return std::fabs(inWorld.Y - inCamera.Y) <= _cameraHeight / 2 + _extraMargin &&
           std::fabs(inWorld.X - inCamera.X) <= _cameraWidth / 2 + _extraMargin;
}

void CameraCullingManager::RunPass(const dv::Camera* inCamera) {
    const dv::Vector3 cam = inCamera ? inCamera->Owner()->Position() : dv::Vector3{};
    DropDestroyed();
    // By index: a listener may put more sprites under culling.
    for (std::size_t i = 0; i < _managedSprites.size(); ++i) {
        const Managed& entry = _managedSprites[i];
        dv::SpriteRenderer* sprite = entry.Sprite.Get();
        if (!sprite || sprite->IsDestroying()) continue;
        Show(entry, inCamera && InView(cam, sprite->Owner()->Position()));
    }
}

void CameraCullingManager::Refresh(dv::SpriteRenderer* inSprite) const {
    const dv::Camera* camera = dv::Camera::Main();
    if (!inSprite) return;
    const bool watched = dv::Screen::Watched();
    // Until a first measurement the view height is 0, so a watched sprite is left as it is.
    // Unwatched, it is hidden without needing a camera.
    if (watched && (!camera || _cameraHeight <= 0)) return;
    const bool visible = watched && InView(camera->Owner()->Position(), inSprite->Owner()->Position());
    if (inSprite->Enabled() != visible) inSprite->SetEnabled(visible);
}

}  // namespace deepvein
