#pragma once
// A free camera for scenes that want two-axis dragging with pinch and wheel
// zoom. It reads the input devices itself and keeps the view inside a world
// rectangle; the camera follows its target with smoothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace deepvein {

/// Drag-to-pan, pinch and wheel zoom.
class SimpleCameraController : public dv::Component {
public:
    /// Limits of the camera's orthographic half-height.
    float minZoom = 5.4f;
    float maxZoom = 6.4f;
    /// Pinch zoom speed.
    float zoomSpeed = 0.5f;
    float mousewheelZoomSpeed = 6.4f;
    float dragSpeed = 1;
    float smoothTime = 0.15f;
    /// The world rectangle the view must stay inside.
    dv::Vector2 minBoundary{0, 0};
    dv::Vector2 maxBoundary{10.8f, 24};

    /// Target = the position at the current z, clamped; the camera is put there at once.
    void SetPosition(dv::Vector2 inPosition);
    /// The position a view centre is moved to so the view stays inside the boundary.
    dv::Vector3 Clamp(dv::Vector3 inPosition) const;

    dv::Camera* TargetCamera() const { return camera.Get(); }
    dv::Vector3 TargetPosition() const { return targetPosition; }
    bool IsDragging() const { return isDragging; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void HandleDrag();
    void HandleZoom();
    dv::Vector3 PointerWorld(dv::Vector2 inScreen) const;

    dv::Handle<dv::Camera> camera;
    dv::Vector3 dragOrigin;
    dv::Vector3 targetPosition;
    dv::Vector3 currentVelocity;
    bool isDragging = false;
};

}  // namespace deepvein
