#pragma once
// Scrolls the mine's camera up and down with the player's drags and the mouse
// wheel, smoothly, within the range the shaft manager sets. Moving the finger up
// moves the camera down, so the mine follows the finger. No fling: the camera
// only finishes its approach to the last target.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace deepvein {

class InputManager;

/// Vertical camera scrolling driven by InputManager's drags and the wheel.
class CameraScrollController : public dv::Component {
public:
    /// The camera moved; when not set, the main camera, else a camera on the same object.
    dv::Handle<dv::Camera> _targetCamera;
    /// World units per full screen height of drag.
    float _scrollSpeed = 15000;
    /// Smoothing time of the camera's approach to its target, seconds.
    float _smoothTime = 0.3f;
    float _maxYPosition = 0;
    float _minYPosition = 0;
    /// Share of the view's height one wheel notch scrolls.
    float _wheelNotchShare = 0.2f;

    /// Sets the limits of the camera's y.
    void SetScrollRange(float inMinY, float inMaxY);
    /// Moves the camera to y (clamped) at once, x and z unchanged, and makes that the target.
    void SetCameraPosition(float inY);
    /// Sets the speed, never below 0.1.
    void SetScrollSpeed(float inSpeed);

    float ScrollSpeed() const { return _scrollSpeed; }
    dv::Vector3 TargetPosition() const { return _targetPosition; }
    bool IsDragging() const { return _isDragging; }
    /// The camera this controller moves, or null.
    dv::Camera* TargetCamera();

    static constexpr float MIN_SCROLL_SPEED = 0.1f;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float ClampY(float inY) const;
    void HandleDragBegan(dv::Vector2 inPosition);
    void FollowDrag(dv::Vector2 inCurrent);
    void AimAt(float inY);

    dv::Vector3 _targetPosition;
    dv::Vector3 _currentVelocity;
    bool _isDragging = false;
    dv::Vector2 _dragStartPosition;   // where the pointer went down
    float _dragAnchorY = 0;           // the target the drag's travel is measured from
    dv::Handle<InputManager> _input;  // the manager listened to
    dv::EventToken _dragBeganToken = 0, _draggingToken = 0, _dragEndedToken = 0;
};

}  // namespace deepvein
