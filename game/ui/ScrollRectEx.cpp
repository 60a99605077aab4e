/*
 * Decides at the start of each drag whether this view or its ancestors should scroll, and sends
 * the rest of that drag the same way until it ends. Self-scrolling runs in Update toward the top
 * or bottom and is cancelled by a drag. The two bar faders are separate components that change a
 * canvas group's alpha: one is told of movement through Show, the other listens to pointer events
 * itself.
 */
#include "game/ui/ScrollRectEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace deepvein {

template <class I, class F>
void ScrollRectEx::ToAncestors(F&& inCall) {
    // Walks up to the root without stopping at the first handler, so nested scroll views further
    // out get the event too.
    for (dv::SceneObject* o = Owner()->Parent(); o; o = o->Parent()) dv::EventSystem::Execute<I>(o, inCall);
}

void ScrollRectEx::OnInitializePotentialDrag(dv::PointerEventData& inData) {
    ToAncestors<dv::IInitializePotentialDragHandler>(
        [&](dv::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(inData); });
    // The direction is not known yet, so both the ancestors and this view prepare; OnBeginDrag
    // picks between them.
    dv::ScrollRect::OnInitializePotentialDrag(inData);
}

void ScrollRectEx::OnBeginDrag(dv::PointerEventData& inData) {
    _isDrag = true;
    _autoScrolling = false;
    const dv::Vector2 d = inData.Position - inData.PressPosition;
    const float dx = std::fabs(d.X), dy = std::fabs(d.Y);
    // A vertical-only list dragged by (30, 10) goes to the ancestors, by (10, 30) it scrolls
    // itself. Equal distances, or a view with both axes on, stay here.
    _routeToParent = (!Horizontal && dx > dy) || (!Vertical && dx < dy);
    if (_routeToParent)
        ToAncestors<dv::IBeginDragHandler>([&](dv::IBeginDragHandler& h) { h.OnBeginDrag(inData); });
    else
        dv::ScrollRect::OnBeginDrag(inData);
    OnScrollRectExOnDrag.Raise();
}

void ScrollRectEx::OnDrag(dv::PointerEventData& inData) {
    if (_routeToParent)
        ToAncestors<dv::IDragHandler>([&](dv::IDragHandler& h) { h.OnDrag(inData); });
    else
        dv::ScrollRect::OnDrag(inData);
    OnScrollRectExOnDrag.Raise();
}

void ScrollRectEx::OnEndDrag(dv::PointerEventData& inData) {
    if (_routeToParent)
        ToAncestors<dv::IEndDragHandler>([&](dv::IEndDragHandler& h) { h.OnEndDrag(inData); });
    else
        dv::ScrollRect::OnEndDrag(inData);
    // Both flags are cleared after the end event was routed, which still needs the choice, and
    // before listeners run, so they see the drag as over.
    _isDrag = false;
    _routeToParent = false;
    OnScrollRectExEndDrag.Raise();
}

void ScrollRectEx::StartScrollUp() {
    _direction = EDirection::Up;
    _autoScrolling = true;
}

void ScrollRectEx::StartScrollDown() {
    _direction = EDirection::Down;
    _autoScrolling = true;
}

void ScrollRectEx::SetScrollSpeed(float inSpeed) {
    _scrollSpeed = std::max(0.01f, inSpeed);
}

void ScrollRectEx::Update() {
    if (!_autoScrolling) return;
    const float goal = _direction == EDirection::Up ? 1.f : 0.f;
    const float now = VerticalNormalizedPosition();
    const float step = _scrollSpeed * dv::Time::DeltaTime();
    // The min and max stop exactly on the goal, which makes the equality test below reliable. At
    // speed 0.1 and a 0.02 s frame the step is 0.002, so 0.999 going up becomes 1, not 1.001.
    const float next = goal > now ? std::min(goal, now + step) : std::max(goal, now - step);
    SetVerticalNormalizedPosition(next);
    if (next == goal) _autoScrolling = false;
}

// --- bars ----------------------------------------------------------------------------------

void ScrollBarExtention::Awake() {
    _group = Owner()->GetComponent<dv::CanvasGroup>();
    if (!_group) _group = Owner()->AddComponent<dv::CanvasGroup>();
    _group->Alpha = 0;
}

float ScrollBarExtention::Alpha() const {
    return _group ? _group->Alpha : 0.f;
}

void ScrollBarExtention::Show() {
    _isAnimating = true;
    _timer = _showTime;
}

void ScrollBarExtention::Update() {
    _timer -= dv::Time::SmoothDeltaTime();
    if (_timer <= 0 && Owner()->ActiveInHierarchy()) _isAnimating = false;
    // The change is per frame, not per second: a full fade takes about ten updates.
    if (auto* g = _group.Get()) g->Alpha = std::clamp(g->Alpha + (_isAnimating ? 0.1f : -0.1f), 0.f, 1.f);
}

void ScrollBarHandler::Start() {
    // Looks the bars up by name only when none were assigned.
    if (_scrollBars.empty())
        for (const char* name : {"Scrollbar Vertical", "Scrollbar Horizontal"})
            if (dv::SceneObject* bar = Owner()->FindChild(name)) _scrollBars.emplace_back(bar);
    for (auto& bar : _scrollBars) {
        dv::SceneObject* o = bar.Get();
        if (!o) continue;
        auto* group = o->GetComponent<dv::CanvasGroup>();
        _groups.emplace_back(group ? group : o->AddComponent<dv::CanvasGroup>());
    }
    _alpha = _minAlpha;
    Apply();
}

void ScrollBarHandler::OnPointerDown(dv::PointerEventData& /*inData*/) {
    _waiting = _waitingTime;
}
void ScrollBarHandler::OnDrag(dv::PointerEventData& /*inData*/) {
    _waiting = _waitingTime;
}
void ScrollBarHandler::OnPointerUp(dv::PointerEventData& /*inData*/) {
    // Dropping the remaining wait starts the fade out at the next update, even from a
    // half-finished fade in.
    _waiting = 0;
}

void ScrollBarHandler::Update() {
    const float step = _hanledAlphaValuePerSec * dv::Time::SmoothDeltaTime();
    const float before = _alpha;
    // The wait counts down only once full alpha is reached, so fade-in time does not use it up.
    // With the defaults, a touch fades in over 0.2 s and holds for 0.2 s; a finger that stays
    // still then sees the bars fade, while each drag event restarts the wait.
    if (_waiting > 0 && _alpha < _maxAlpha) {
        _alpha = std::min(_maxAlpha, _alpha + step);
    } else if (_alpha >= _maxAlpha && _waiting > 0) {
        _waiting -= dv::Time::SmoothDeltaTime();
    } else if (_waiting <= 0 && _alpha > _minAlpha) {
        _alpha = std::max(_minAlpha, _alpha - step);
    }
    if (_alpha != before) Apply();
}

void ScrollBarHandler::Apply() {
    for (auto& g : _groups)
        if (g) g->Alpha = _alpha;
}

}  // namespace deepvein
