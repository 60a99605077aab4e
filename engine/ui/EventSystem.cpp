#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace dv {

namespace {
// The event systems of one run, in the order they were enabled.
struct EnabledSystems {
    std::vector<EventSystem*> All;
};
}  // namespace

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (EventSystem* e : engine->Store<EnabledSystems>().All)
        if (!e->IsDestroying()) return e;
    return nullptr;
}

EventSystem::~EventSystem() {
    if (Engine* engine = Engine::CurrentOrNull()) std::erase(engine->Store<EnabledSystems>().All, this);
}

void EventSystem::OnEnable() {
    Engine::Current().Store<EnabledSystems>().All.push_back(this);
}

template <class F>
void EventSystem::VisitHits(Vector2 inScreen, F&& inHit) {
    const Canvas::Layout& layout = Canvas::PointerLayout();
    for (auto canvas = layout.Canvases.rbegin(); canvas != layout.Canvases.rend(); ++canvas)
        for (std::size_t i = canvas->End; i-- > canvas->Begin;) {
            const Canvas::PlacedGraphic& p = layout.Graphics[i];
            Graphic* graphic = p.Target;
            if (!graphic->RaycastTarget || !p.TakesPointer || !p.Place.Screen.Contains(inScreen)) continue;
            if (p.Clip && !p.Clip->Contains(inScreen)) continue;
            if (!inHit(RaycastResult{graphic->Owner(), graphic, canvas->Target})) return;
        }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 inScreen) {
    std::vector<RaycastResult> hits;
    VisitHits(inScreen, [&hits](const RaycastResult& inHit) {
        hits.push_back(inHit);
        return true;
    });
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 inScreen) {
    RaycastResult top;
    VisitHits(inScreen, [&top](const RaycastResult& inHit) {
        top = inHit;
        return false;
    });
    return top;
}

Vector2 EventSystem::PointerPosition() {
    if (Input::TouchCount() > 0) return Input::GetTouch(0).Position;
    return Input::MousePosition();
}

bool EventSystem::IsPointerOverUi() {
    return Raycast(PointerPosition()).Object != nullptr;
}

void EventSystem::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull()) std::erase(engine->Store<EnabledSystems>().All, this);
    // A pointer held while the system goes away must not click later.
    _press.Reset();
    _drag.Reset();
    _data = {};
    _pointerHeld = false;
}

void EventSystem::Refresh() {
    _data.PointerPress = _press.Get();
    _data.PointerDrag = _drag.Get();
}

void EventSystem::Update() {
    bool held = false, pressed = false, released = false;
    Vector2 position;
    if (Input::TouchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        position = t.Position;
        pressed = t.Phase == ETouchPhase::Began;
        released = t.Phase == ETouchPhase::Ended || t.Phase == ETouchPhase::Canceled;
        held = !released;
    } else if (Input::MousePresent()) {
        position = Input::MousePosition();
        pressed = Input::GetMouseButtonDown(0);
        released = Input::GetMouseButtonUp(0);
        held = Input::GetMouseButton(0);
    }
    // A release seen without its press (the system came later) is not ours.
    if (released && !_pointerHeld && !pressed) released = false;

    _data.Delta = position - _data.Position;
    _data.Position = position;
    const Vector2 wheel = Input::MouseScrollDelta();
    // A pointer with no button down, none let go and no wheel reaches no handler: the interface
    // is not hit-tested for it (that was a layout of every canvas each frame).
    const bool reaches = pressed || held || released || _pointerHeld || wheel.X != 0 || wheel.Y != 0;
    SceneObject* hit = reaches ? Raycast(position).Object : nullptr;
    _data.PointerCurrent = hit;

    if (pressed) {
        _pointerHeld = true;
        _data.PressPosition = position;
        _data.Delta = {};
        _data.Dragging = false;
        _data.EligibleForClick = true;
        SceneObject* press = FindHandler<IPointerDownHandler>(hit);
        if (press) Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(_data); });
        else press = FindHandler<IPointerClickHandler>(hit);
        _press = press;
        _drag = FindHandler<IDragHandler>(hit);
        Refresh();
        Execute<IInitializePotentialDragHandler>(
            _drag.Get(), [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
    }

    // Drags move only while held: the frame of the release starts and moves none.
    if (_pointerHeld && held && !released) {
        SceneObject* drag = _drag.Get();
        if (drag && !_data.Dragging && (position - _data.PressPosition).Length() > DragThreshold) {
            _data.Dragging = true;
            Refresh();
            Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
            if (SceneObject* press = _press.Get(); press != drag) {
                // The drag belongs to something else (a scroll view under a button): the press is off.
                Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_data); });
                _data.EligibleForClick = false;
                _press.Reset();
                Refresh();
            }
        }
        if (_data.Dragging && drag && _data.Delta.Length() > 0)
            Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(_data); });
    }

    if (released) {
        Refresh();
        SceneObject* press = _press.Get();
        Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        if (press && _data.EligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
            Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(_data); });
        if (_data.Dragging)
            Execute<IEndDragHandler>(_drag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(_data); });
        _data.Dragging = false;
        _data.EligibleForClick = false;
        _press.Reset();
        _drag.Reset();
        _pointerHeld = false;
        Refresh();
    }

    if (wheel.X != 0 || wheel.Y != 0) {
        _data.ScrollDelta = wheel;
        Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [this](IScrollHandler& h) { h.OnScroll(_data); });
        _data.ScrollDelta = {};
    }
}

}  // namespace dv
