/*
 * Samples one pointer per frame and turns its state into press, move, drag and release events. The
 * object hit at the press is held until the release, so drag events name that object while touch
 * events name whatever lies under the pointer now. Within a frame the order is fixed: touch began,
 * then drag began, dragging and touch moved while held, or drag ended and touch ended on release.
 */
#include "game/mine/camera/InputManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/common/GameCommon.h"

namespace deepvein {

void InputManager::Awake() {
    dv::SingletonMono<InputManager>::Awake();
    TakeMainCamera();
    _sceneLoadedToken =
        dv::Engine::Current().SceneLoaded.Add([this](const std::string&) { TakeMainCamera(); });
}

void InputManager::OnDestroy() {
    // The listener captures this, so it must go before the manager does; at shutdown the engine
    // may already be gone.
    if (auto* engine = dv::Engine::CurrentOrNull()) engine->SceneLoaded.Remove(_sceneLoadedToken);
}

void InputManager::TakeMainCamera() {
    _mainCamera = dv::Camera::Main();
}

dv::Vector3 InputManager::GetWorldPosition(dv::Vector2 inScreenPosition, float inZ) const {
    dv::Camera* camera = _mainCamera.Get();
    if (!camera) camera = dv::Camera::Main();
    if (!camera) return {};
    if (camera->Orthographic) return camera->ScreenToWorldPoint(inScreenPosition, inZ);
    const dv::Ray ray = camera->ScreenPointToRay(inScreenPosition);
    // The plane z = inZ, facing the camera: parallel rays and planes behind give nothing.
    if (ray.Direction.Z == 0) return {};
    // Number of direction lengths from the ray's origin to the plane. From z -10 with direction z
    // 0.5 to the plane at 0 it is 10 / 0.5 = 20.
    const float distance = (inZ - ray.Origin.Z) / ray.Direction.Z;
    if (distance < 0) return {};
    return ray.Origin + ray.Direction * distance;
}

dv::Vector2 InputManager::GetCurrentPointerPosition() const {
    // With touch in use, no finger down gives (0, 0) and the mouse is not consulted.
    if (GameCommon::IsMobile() && dv::Input::TouchSupported())
        return dv::Input::TouchCount() > 0 ? dv::Input::GetTouch(0).Position : dv::Vector2{};
    if (dv::Input::MousePresent()) return dv::Input::MousePosition();
    return {};
}

dv::SceneObject* InputManager::GetHitObject(dv::Vector2 inScreenPosition) const {
    if (dv::EventSystem::Current()) {
        // An interface element hides the colliders behind it, so a press on a button does not also
        // reach the mine.
        if (dv::SceneObject* hit = dv::EventSystem::Raycast(inScreenPosition).Object) return hit;
    }
    dv::Camera* camera = _mainCamera.Get();
    if (!camera) return nullptr;
    // The game's colliders all lie in one plane, so the camera's ray meets whatever is under the point.
    const dv::Vector3 world = camera->ScreenToWorldPoint(inScreenPosition, 0);
    dv::Collider2D* collider = dv::Physics2D::OverlapPoint(world.XY(), true);
    return collider ? collider->Owner() : nullptr;
}

void InputManager::Update() {
    bool pressed = false, held = false, released = false;
    dv::Vector2 position;
    if (GameCommon::IsMobile() && dv::Input::TouchSupported()) {
        if (dv::Input::TouchCount() == 0) return;
        const dv::Touch touch = dv::Input::GetTouch(0);
        position = touch.Position;
        pressed = touch.Phase == dv::ETouchPhase::Began;
        released = touch.Phase == dv::ETouchPhase::Ended || touch.Phase == dv::ETouchPhase::Canceled;
        // A touch that has just begun counts as held too, so OnTouchMoved follows OnTouchBegan in
        // the same frame.
        held = !released;
    } else if (dv::Input::MousePresent()) {
        position = dv::Input::MousePosition();
        pressed = dv::Input::GetMouseButtonDown(0);
        held = dv::Input::GetMouseButton(0);
        released = dv::Input::GetMouseButtonUp(0);
    } else {
        return;
    }
    // A pointer that is neither down nor just let go reaches nobody: no need to look under it.
    if (!pressed && !held && !released) return;
    dv::SceneObject* hit = GetHitObject(position);

    if (pressed) {
        // Set before the event is raised, so its listeners already read the new press from
        // DraggedObject and IsDragging.
        _draggedObject = hit;
        _touchStartPosition = position;
        _isDragging = false;
        OnTouchBegan.Raise(position, hit);
    }
    if (!held) {
        if (released) {
            if (_isDragging) {
                // OnDragging is not raised in the release frame, so the last stretch of movement
                // reaches listeners only through this position.
                OnDragEnded.Raise(position, _draggedObject.Get());
                _isDragging = false;
            }
            OnTouchEnded.Raise(position, hit);
            // Cleared last, so listeners of both end events can still ask for DraggedObject.
            _draggedObject.Reset();
        }
        return;
    }
    // Measured from the press point, not from the last frame, so slow movement adds up. With
    // threshold 10, going from (100, 100) to (106, 108) is exactly 10 and starts nothing. A press
    // that hit no object cannot become a drag.
    if (!_isDragging && (position - _touchStartPosition).Length() > _dragThreshold && _draggedObject) {
        _isDragging = true;
        // Listeners get the press point here and the current position from OnDragging right after,
        // so the distance spent on the threshold is not lost.
        OnDragBegan.Raise(_touchStartPosition, _draggedObject.Get());
    }
    if (_isDragging) OnDragging.Raise(_touchStartPosition, position, _draggedObject.Get());
    OnTouchMoved.Raise(position, hit);
}

}  // namespace deepvein
