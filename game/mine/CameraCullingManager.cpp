#include "game/mine/CameraCullingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace deepvein {

void CameraCullingManager::AddSprite(dv::SpriteRenderer* inSprite) {
    if (!inSprite) return;
    dv::Handle<dv::SpriteRenderer> handle(inSprite);
    if (std::find(_managedSprites.begin(), _managedSprites.end(), handle) != _managedSprites.end()) return;
    _managedSprites.push_back(handle);
}

std::size_t CameraCullingManager::ManagedCount() const {
    return static_cast<std::size_t>(
        std::count_if(_managedSprites.begin(), _managedSprites.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

void CameraCullingManager::Start() { MeasureCamera(); }

bool CameraCullingManager::MeasureCamera() {
    dv::Camera* camera = dv::Camera::Main();
    if (!camera) return false;
    _cameraHeight = 2 * camera->OrthographicSize;
    _cameraWidth = _cameraHeight * camera->Aspect();
    _extraMargin = _baseOrthographicSize == 0 ? _baseExtraMargin
                                               : _baseExtraMargin * (camera->OrthographicSize / _baseOrthographicSize);
    return true;
}

void CameraCullingManager::Update() {
    _timer += dv::Time::DeltaTime();
    if (_timer < _checkInterval) return;
    if (MeasureCamera()) RunPass();
    _timer = 0;
}

void CameraCullingManager::RunPass() {
    const dv::Vector3 cam = dv::Camera::Main()->Owner()->Position();
    const float halfHeight = _cameraHeight / 2 + _extraMargin;
    const float halfWidth = _cameraWidth / 2 + _extraMargin;
    // Destroyed sprites are dropped here, so a long run of short-lived sprites does not pile up.
    std::erase_if(_managedSprites, [](const auto& h) { return !h; });
    for (auto& handle : _managedSprites) {
        dv::SpriteRenderer* sprite = handle.Get();
        if (sprite->IsDestroying()) continue;
        const dv::Vector3 p = sprite->Owner()->Position();
        const bool visible = std::fabs(p.Y - cam.Y) <= halfHeight && std::fabs(p.X - cam.X) <= halfWidth;
        if (sprite->Enabled() != visible) sprite->SetEnabled(visible);
    }
}

}  // namespace deepvein
