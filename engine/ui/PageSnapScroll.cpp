/*
 * Moves a row of pages with the pointer and glides it to rest on one. The drag handlers turn
 * pointer travel into content x, OnEndDrag or GoToPage picks a page through Select, and LateUpdate
 * then carries the content there frame by frame. Dragging and snapping exclude each other, and the
 * control's own moves go through SetX, which reports them.
 */
#include "engine/ui/PageSnapScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace dv {

float PageSnapScroll::PageWidth() const {
    const RectTransform* view = Viewport.Get();
    if (!view) view = Owner()->GetComponent<RectTransform>();
    return view ? view->LocalRect().W : 0.f;
}

// AnchoredPosition counts in the parent's units, so the parent's scale is the one that matters: at
// scale 2 a drag of 30 pixels moves the content 15 units.
float PageSnapScroll::UnitsPerPixel() const {
    RectTransform* content = Content.Get();
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    const float s = parent ? parent->Space().Scale.X : 1.f;
    return s == 0 ? 1.f : 1.f / s;
}

float PageSnapScroll::X() const {
    RectTransform* content = Content.Get();
    return content ? content->AnchoredPosition.X : 0.f;
}

void PageSnapScroll::SetX(float inX) {
    RectTransform* content = Content.Get();
    if (!content || content->AnchoredPosition.X == inX) return;
    content->AnchoredPosition.X = inX;
    // Noted before the event so that LateUpdate does not report the same move again.
    _reportedX = inX;
    OnValueChanged.Raise(inX);
}

void PageSnapScroll::AddPage(RectTransform* inPage) {
    RectTransform* content = Content.Get();
    if (!inPage || !content) return;
    const float w = PageWidth();
    content->AnchorMin = {0, 0};
    content->AnchorMax = {0, 1};
    content->Pivot = {0, 0.5f};
    inPage->AnchorMin = {0, 0};
    inPage->AnchorMax = {0, 1};
    inPage->Pivot = {0, 0.5f};
    inPage->AnchoredPosition = {w * static_cast<float>(_pages.size()), 0};
    inPage->SizeDelta = {w, 0};
    _pages.emplace_back(inPage);
    content->SizeDelta = {w * static_cast<float>(_pages.size()), 0};
    // A starting page may be set before that page exists; the jump happens here once it is added.
    if (static_cast<int>(_pages.size()) - 1 == _current && !IsMoving()) SetX(PagePosition(_current));
}

void PageSnapScroll::ClearPages() {
    _pages.clear();
    _current = 0;
    _dragging = _snapping = false;
    if (RectTransform* content = Content.Get()) content->SizeDelta.X = 0;
    SetX(0);
}

void PageSnapScroll::SetStartingPage(int inPage) {
    _current = std::max(0, inPage);
    if (_current < PageCount()) SetX(PagePosition(_current));
}

void PageSnapScroll::Select(int inPage) {
    const int page = std::clamp(inPage, 0, std::max(0, PageCount() - 1));
    _snapping = true;
    OnSelectionStart.Raise(page);
    if (page != _current) {
        _current = page;
        OnPageChanged.Raise(page);
    }
}

void PageSnapScroll::GoToPage(int inPage) {
    if (PageCount() == 0) return;
    _dragging = false;
    Select(inPage);
}

void PageSnapScroll::OnInitializePotentialDrag(PointerEventData& /*inData*/) {
    _velocity = 0;
}

void PageSnapScroll::OnBeginDrag(PointerEventData& inData) {
    if (!Paging || PageCount() == 0 || !Content) return;
    _dragging = true;
    _snapping = false;
    _pointerStart = inData.Position.X;
    _contentStart = X();
    _previousX = _contentStart;
    _velocity = 0;
}

void PageSnapScroll::OnDrag(PointerEventData& inData) {
    if (!_dragging) return;
    const float x = _contentStart + (inData.Position.X - _pointerStart) * UnitsPerPixel();
    SetX(std::clamp(x, PagePosition(PageCount() - 1), 0.f));
}

void PageSnapScroll::OnEndDrag(PointerEventData& /*inData*/) {
    if (!_dragging) return;
    _dragging = false;
    const float w = PageWidth();
    // At width 300, x = -330 rounds to page 1. With _current 1 and velocity -500 the target
    // becomes 2, while a slow release stays on 1; Select clamps targets past either end.
    const int nearest = w > 0 ? static_cast<int>(std::lround(-X() / w)) : _current;
    int target = nearest;
    // A quick flick turns one page from where the drag began, however short it was.
    if (_velocity < -FlingSpeed) target = std::max(nearest, _current + 1);
    if (_velocity > FlingSpeed) target = std::min(nearest, _current - 1);
    Select(target);
}

void PageSnapScroll::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    const float x = X();
    if (_dragging) {
        if (dt > 0) {
            const float now = (x - _previousX) / dt;
            // Smooths the speed over frames: at 1/60 s each one adds a sixth of the difference, so
            // a single uneven frame does not decide a fling.
            _velocity += (now - _velocity) * std::min(1.f, dt * 10);
        }
    } else if (_snapping) {
        const float goal = PagePosition(_current);
        // Capping the share at 1 keeps a long frame from overshooting. The half unit below ends a
        // glide that would otherwise only keep getting nearer.
        const float next = x + (goal - x) * std::min(1.f, SnapRate * dt);
        if (std::fabs(goal - next) < 0.5f) {
            SetX(goal);
            // Cleared before the event, so a handler may call GoToPage and start a new glide.
            _snapping = false;
            OnSelectionEnd.Raise(_current);
        } else {
            SetX(next);
        }
    }
    _previousX = X();
    // Moved by someone else (a tween, a layout): still reported, once.
    if (_previousX != _reportedX) {
        _reportedX = _previousX;
        OnValueChanged.Raise(_previousX);
    }
}

}  // namespace dv
