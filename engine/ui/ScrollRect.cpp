/*
 * Scrolls content by changing its anchored position. Dragging, the wheel, the normalised setter
 * and the per-frame update each work out a target, pass it through Clamped and hand it to
 * MoveContent, which raises the event on a real change. Edges are compared in screen pixels while
 * positions are in canvas units, so UnitsPerPixel converts between them. LateUpdate estimates the
 * velocity during a drag and uses it for the glide after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace dv {
namespace {
// Pixels the content must move on one axis to sit inside the view: bigger
// content covers the whole view, smaller content keeps to the start edge.
float Correction(float inContentMin, float inContentSize, float inViewMin, float inViewSize, bool inPinToEnd) {
    // The vertical axis pins to the end, which keeps short content at the top because Y grows
    // upward.
    if (inContentSize <= inViewSize)
        return inPinToEnd ? (inViewMin + inViewSize) - (inContentMin + inContentSize) : inViewMin - inContentMin;
    // With a view of 0..100 and content 300 long, a start at 20 gives -20, and a start at -250,
    // ending at 50, gives +50.
    if (inContentMin > inViewMin) return inViewMin - inContentMin;
    if (inContentMin + inContentSize < inViewMin + inViewSize) return (inViewMin + inViewSize) - (inContentMin + inContentSize);
    return 0;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return Owner()->GetComponent<RectTransform>();
}

// The anchored position is in the parent's space, so the parent's scale counts: at scale 2 a pixel
// is 0.5 units. The Y scale serves both axes, and a missing parent or zero scale falls back to 1.
float ScrollRect::UnitsPerPixel() const {
    RectTransform* content = Content.Get();
    RectTransform* parent = content ? content->ParentRect() : nullptr;
    const float s = parent ? parent->Space().Scale.Y : 1.f;
    return s == 0 ? 1.f : 1.f / s;
}

// Tests a position without moving the content, by shifting its present screen rectangle by the
// difference. At 0.5 units per pixel, a move of 10 units shifts it 20 pixels, and a correction of
// -6 pixels comes back as -3 units.
Vector2 ScrollRect::Clamped(Vector2 inContentPosition) const {
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return inContentPosition;
    const float upp = UnitsPerPixel();
    const Vector2 shift = (inContentPosition - content->AnchoredPosition) / upp;
    Rect c = content->ScreenRect();
    c.X += shift.X;
    c.Y += shift.Y;
    const Rect v = view->ScreenRect();
    Vector2 out = inContentPosition;
    if (Horizontal) out.X += Correction(c.X, c.W, v.X, v.W, false) * upp;
    if (Vertical) out.Y += Correction(c.Y, c.H, v.Y, v.H, true) * upp;
    return out;
}

void ScrollRect::MoveContent(Vector2 inContentPosition) {
    RectTransform* content = Content.Get();
    if (!content || content->AnchoredPosition == inContentPosition) return;
    // Set before the event, so the normalised position it carries is the new one.
    content->AnchoredPosition = inContentPosition;
    OnValueChanged.Raise(NormalizedPosition());
}

// Content that fits reports 0 across and 1 up, matching the edges it is pinned to. For a view at 0
// of width 100 and content at -50 of width 300, x is 50 / 200 = 0.25.
Vector2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return {0, 0};
    const Rect c = content->ScreenRect(), v = view->ScreenRect();
    const float x = c.W <= v.W ? 0.f : (v.X - c.X) / (c.W - v.W);
    const float y = c.H <= v.H ? 1.f : (v.Y - c.Y) / (c.H - v.H);
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 inPosition) {
    RectTransform* content = Content.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return;
    const Rect c = content->ScreenRect(), v = view->ScreenRect();
    const float upp = UnitsPerPixel();
    Vector2 target = content->AnchoredPosition;
    // The inverse of NormalizedPosition: 0.25 with 200 pixels of overflow puts the content's left
    // edge 50 pixels before the view's, and the distance from where it is now becomes the move.
    if (c.W > v.W) target.X += (v.X - Mathf::Clamp01(inPosition.X) * (c.W - v.W) - c.X) * upp;
    if (c.H > v.H) target.Y += (v.Y - Mathf::Clamp01(inPosition.Y) * (c.H - v.H) - c.Y) * upp;
    _velocity = {};
    MoveContent(Clamped(target));
}

// With no velocity LateUpdate stops gliding, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*inData*/) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& inData) {
    RectTransform* content = Content.Get();
    if (!content) return;
    _dragging = true;
    _pointerStart = inData.Position;
    _contentStart = content->AnchoredPosition;
    // Starts the velocity measurement here, so movement from before the drag does not count.
    _previousPosition = _contentStart;
    _hasPrevious = true;
}

void ScrollRect::OnDrag(PointerEventData& inData) {
    if (!_dragging || !Content) return;
    // Measured from the start of the drag rather than added up per event, so after the pointer
    // overshoots an edge the content moves again only once the pointer has come back.
    const Vector2 moved = (inData.Position - _pointerStart) * UnitsPerPixel();
    Vector2 target = _contentStart;
    if (Horizontal) target.X += moved.X;
    if (Vertical) target.Y += moved.Y;
    MoveContent(Clamped(target));
}

// The velocity is kept, since LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& /*inData*/) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& inData) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 delta = inData.ScrollDelta;
    // The wheel moves the view up the content, so the content itself goes down.
    delta.Y = -delta.Y;
    // In a view that scrolls only sideways, a mainly vertical wheel movement drives the horizontal
    // axis.
    if (!Vertical && Horizontal && std::fabs(delta.Y) > std::fabs(delta.X)) delta = {delta.Y, 0};
    Vector2 target = content->AnchoredPosition;
    if (Horizontal) target.X += delta.X * ScrollSensitivity;
    if (Vertical) target.Y += delta.Y * ScrollSensitivity;
    _velocity = {};
    MoveContent(Clamped(target));
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition;
    if (_dragging) {
        if (dt > 0 && _hasPrevious) {
            const Vector2 now = (position - _previousPosition) / dt;
            // Smooths the estimate: at 0.02 s a frame it moves a fifth of the way to the new
            // speed, and from 0.1 s up it takes it whole. Holding the pointer still therefore lets
            // the speed die away before release.
            const float k = std::min(1.f, dt * 10);
            _velocity = _velocity + (now - _velocity) * k;
        }
    } else if (Inertia && (_velocity.X != 0 || _velocity.Y != 0) && dt > 0) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
        // steps leave the same share as one full second.
        _velocity = _velocity * std::pow(DecelerationRate, dt);
        // The decay alone would not reach zero, so speeds under one unit per second are cut off.
        if (std::fabs(_velocity.X) < 1) _velocity.X = 0;
        if (std::fabs(_velocity.Y) < 1) _velocity.Y = 0;
        const Vector2 free = position + _velocity * dt;
        const Vector2 kept = Clamped(free);
        // Running into an edge stops the glide on that axis.
        if (kept.X != free.X) _velocity.X = 0;
        if (kept.Y != free.Y) _velocity.Y = 0;
        MoveContent(kept);
    } else {
        _velocity = {};
        // Clamping at rest also brings the content back when its size or the viewport has changed.
        MoveContent(Clamped(position));
    }
    _previousPosition = content->AnchoredPosition;
    _hasPrevious = true;
}

}  // namespace dv
