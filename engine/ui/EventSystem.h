#pragma once
// Routes the pointer to the interface: finds the top-most element under it
// across every canvas and calls the handlers of that element (or of the
// nearest object above it that has one) for press, release, click, drag and
// wheel. A drag starts once the pointer has moved more than DragThreshold
// pixels; a drag taken by another object than the pressed one cancels the click.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace dv {

class Graphic;
class Canvas;

/// What one pointer is doing, handed to every handler.
struct PointerEventData {
    Vector2 Position;
    /// Movement since the previous frame.
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    /// The object that took the press, or null.
    SceneObject* PointerPress = nullptr;
    /// The object that takes the drag, or null.
    SceneObject* PointerDrag = nullptr;
    /// The top-most object under the pointer now.
    SceneObject* PointerCurrent = nullptr;
    bool Dragging = false;
    bool EligibleForClick = false;
};

/// Handlers an interface component can implement.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down on the element.
    virtual void OnPointerDown(PointerEventData& inData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer that went down on the element went up (anywhere).
    virtual void OnPointerUp(PointerEventData& inData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Down and up on the same element without a drag taken elsewhere.
    virtual void OnPointerClick(PointerEventData& inData) = 0;
};
/// Told at press time that a drag may follow.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// At press time, before any drag.
    virtual void OnInitializePotentialDrag(PointerEventData& inData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved past the threshold.
    virtual void OnBeginDrag(PointerEventData& inData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved during the drag.
    virtual void OnDrag(PointerEventData& inData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The pointer went up after a drag.
    virtual void OnEndDrag(PointerEventData& inData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// The wheel turned over the element.
    virtual void OnScroll(PointerEventData& inData) = 0;
};

/// One element under the pointer.
struct RaycastResult {
    /// The object hit, the graphic that took the hit and the canvas it is on.
    SceneObject* Object = nullptr;
    Graphic* Target = nullptr;
    Canvas* OnCanvas = nullptr;
};

/// The scene's pointer router; one per scene.
class EventSystem : public Component {
public:
    /// Pixels the pointer must move past before a drag starts.
    float DragThreshold = 10;

    /// The enabled event system, or null.
    static EventSystem* Current();
    /// Everything under a screen point that takes the pointer, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 inScreen);
    /// The top-most element under a screen point that takes the pointer; an empty result when none.
    static RaycastResult Raycast(Vector2 inScreen);
    /// Whether an interface element is under the pointer now.
    static bool IsPointerOverUi();
    /// The pointer's screen position: the first touch when there is one, else the mouse.
    static Vector2 PointerPosition();

    /// The object itself or the nearest one above it with an active handler of kind I.
    template <class I>
    static SceneObject* FindHandler(SceneObject* inObject) {
        for (SceneObject* o = inObject; o; o = o->Parent())
            if (HandlerOn<I>(*o)) return o;
        return nullptr;
    }
    /// Calls the handlers of kind I on one object; false when it has none.
    template <class I, class F>
    static bool Execute(SceneObject* inObject, F&& inCall) {
        if (!inObject) return false;
        bool any = false;
        // Collect first: a handler may add or remove components.
        std::vector<Handle<Component>> targets;
        for (auto& c : inObject->Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& t : targets)
            if (Component* c = t.Get(); c && c->IsActiveAndEnabled()) {
                inCall(*dynamic_cast<I*>(c));
                any = true;
            }
        return any;
    }

    const PointerEventData& Pointer() const { return _data; }

    ~EventSystem() override;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class I>
    static bool HandlerOn(const SceneObject& inObject) {
        if (!inObject.ActiveInHierarchy() || inObject.IsDestroying()) return false;
        for (auto& c : inObject.Components())
            if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }
    void Refresh();
    // Calls inHit for each element under the point, top-most first, until it returns false.
    template <class F>
    static void VisitHits(Vector2 inScreen, F&& inHit);

    PointerEventData _data;
    Handle<SceneObject> _press;
    Handle<SceneObject> _drag;
    bool _pointerHeld = false;
};

}  // namespace dv
