#pragma once
// Turns the raw pointer (the primary touch on phones, the left mouse button
// elsewhere) into touch and drag events, each with the object under the
// pointer. One instance for the whole run; it takes the scene's main camera
// again after every scene load.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonMono.h"
#include "engine/render/Camera.h"

namespace deepvein {

/// The game's pointer events.
class InputManager : public dv::SingletonMono<InputManager> {
public:
    /// Pointer went down / is held / went up: (screen position, object under it or null).
    dv::Event<dv::Vector2, dv::SceneObject*> OnTouchBegan;
    dv::Event<dv::Vector2, dv::SceneObject*> OnTouchMoved;
    dv::Event<dv::Vector2, dv::SceneObject*> OnTouchEnded;
    /// A drag started: (start position, dragged object).
    dv::Event<dv::Vector2, dv::SceneObject*> OnDragBegan;
    /// A drag continues: (start position, current position, dragged object).
    dv::Event<dv::Vector2, dv::Vector2, dv::SceneObject*> OnDragging;
    /// A drag ended: (end position, dragged object).
    dv::Event<dv::Vector2, dv::SceneObject*> OnDragEnded;

    /// Distance in screen pixels the pointer must move (strictly more) before a drag starts.
    float _dragThreshold = 10;

    /// The world point under a screen position on the plane at depth inZ; the zero
    /// vector without a camera, or when a perspective camera's ray misses the plane.
    dv::Vector3 GetWorldPosition(dv::Vector2 inScreenPosition, float inZ) const;
    /// The primary touch on a phone with a touch screen, else the mouse, else (0, 0).
    dv::Vector2 GetCurrentPointerPosition() const;
    /// The top-most interface element under a screen position, else the object of the collider there, else
    /// null.
    dv::SceneObject* GetHitObject(dv::Vector2 inScreenPosition) const;

    bool IsDragging() const { return _isDragging; }
    dv::SceneObject* DraggedObject() const { return _draggedObject.Get(); }
    dv::Camera* MainCamera() const { return _mainCamera.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeMainCamera();

    dv::Handle<dv::Camera> _mainCamera;
    bool _isDragging = false;
    dv::Handle<dv::SceneObject> _draggedObject;
    dv::Vector2 _touchStartPosition;
    dv::EventToken _sceneLoadedToken = 0;
};

}  // namespace deepvein
