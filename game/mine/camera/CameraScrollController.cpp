#include "game/mine/camera/CameraScrollController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SmoothDamp.h"
#include "game/mine/camera/InputManager.h"

namespace deepvein {

dv::Camera* CameraScrollController::TargetCamera() {
    if (!_targetCamera) _targetCamera = dv::Camera::Main();
    if (!_targetCamera) _targetCamera = Owner()->GetComponent<dv::Camera>();
    return _targetCamera.Get();
}

// Template fields are set after the component is added, so the wiring waits for Start.
void CameraScrollController::Start() {
    TargetCamera();
    auto* input = dv::Engine::Current().FindObjectOfType<InputManager>();
    if (!input) {
        dv::Log::Error(
            "InputManager가 존재하지 않습니다. CameraVerticalScroller가 제대로 동작하지 않을 수 있습니다.");
        return;
    }
    _dragBeganToken = input->OnDragBegan.Add([this](dv::Vector2 p, dv::SceneObject*) { HandleDragBegan(p); });
    _draggingToken =
        input->OnDragging.Add([this](dv::Vector2, dv::Vector2 c, dv::SceneObject*) { FollowDrag(c); });
    // A mouse can move and let go in one frame: the last stretch counts before the drag ends.
    _dragEndedToken = input->OnDragEnded.Add([this](dv::Vector2 p, dv::SceneObject*) {
        FollowDrag(p);
        _isDragging = false;
    });
    _input = input;
}

void CameraScrollController::OnDestroy() {
    // The manager may already be gone when the whole game shuts down.
    if (InputManager* input = _input.Get()) {
        input->OnDragBegan.Remove(_dragBeganToken);
        input->OnDragging.Remove(_draggingToken);
        input->OnDragEnded.Remove(_dragEndedToken);
    }
    _input.Reset();
}

void CameraScrollController::SetScrollRange(float inMinY, float inMaxY) {
    _minYPosition = inMinY;
    _maxYPosition = inMaxY;
}

float CameraScrollController::ClampY(float inY) const {
    // The lower limit wins when the range is upside down (one shaft higher than half a screen).
    // Testing it last keeps the result stable: clamping again gives the same y, so the
    // per-frame clamp cannot flip the target between the two limits.
    return std::max(_minYPosition, std::min(inY, _maxYPosition));
}

void CameraScrollController::SetCameraPosition(float inY) {
    dv::Camera* camera = TargetCamera();
    if (!camera) return;
    dv::Vector3 p = camera->Owner()->Position();
    p.Y = ClampY(inY);
    camera->Owner()->SetPosition(p);
    _targetPosition = p;
    // Placed at once: left-over smoothing speed would carry it off again.
    _currentVelocity = {};
}

void CameraScrollController::SetScrollSpeed(float inSpeed) {
    _scrollSpeed = std::max(MIN_SCROLL_SPEED, inSpeed);
}

void CameraScrollController::HandleDragBegan(dv::Vector2 inPosition) {
    _isDragging = true;
    _dragStartPosition = inPosition;
    _dragAnchorY = ClampY(_targetPosition.Y);
}

// The target follows the pointer's whole travel since it went down, not the last frame's step:
// re-aiming from the lagging camera, or from a frame the mouse did not move, would lose distance.
void CameraScrollController::FollowDrag(dv::Vector2 inCurrent) {
    if (!_isDragging) return;
    const float travel = (_dragStartPosition.Y - inCurrent.Y) / static_cast<float>(dv::Screen::Height());
    const float wanted = _dragAnchorY + _scrollSpeed * travel;
    AimAt(wanted);
    // Held at a limit, the anchor moves with it: turning back scrolls at once.
    _dragAnchorY += _targetPosition.Y - wanted;
}

void CameraScrollController::AimAt(float inY) {
    dv::Camera* camera = TargetCamera();
    if (!camera) return;
    const dv::Vector3 p = camera->Owner()->Position();
    _targetPosition = {p.X, ClampY(inY), p.Z};
}

void CameraScrollController::Update() {
    const float notches = dv::Input::MouseScrollDelta().Y;
    if (notches == 0 || !_input) return;
    dv::Camera* camera = TargetCamera();
    if (!camera) return;
    // The wheel away from the player shows what is above, as a drag downwards does.
    const float step = notches * _wheelNotchShare * 2 * camera->OrthographicSize;
    const float before = _targetPosition.Y;
    AimAt(_targetPosition.Y + step);
    if (_isDragging) _dragAnchorY += _targetPosition.Y - before;
}

void CameraScrollController::LateUpdate() {
    dv::Camera* camera = TargetCamera();
    if (!camera) return;
    _targetPosition.Y = ClampY(_targetPosition.Y);
    dv::Vector3 p = camera->Owner()->Position();
    p.Y = dv::SmoothDamp(p.Y, _targetPosition.Y, _currentVelocity.Y, _smoothTime, dv::Time::DeltaTime());
    camera->Owner()->SetPosition(p);
}

}  // namespace deepvein
