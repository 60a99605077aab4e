#pragma once
// A scroll view: content larger than its viewport, moved by dragging or the
// wheel, kept inside the viewport, gliding on after a release when inertia is
// on. The normalised position runs 0..1 on each axis (0 = left / bottom).
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace dv {

/// Scrolls its content inside its viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> Content;
    /// The visible area; the scroll view's own rectangle when not set.
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    bool Inertia = true;
    /// Share of the speed left after one second of gliding.
    float DecelerationRate = 0.135f;
    /// Canvas units moved per wheel step.
    float ScrollSensitivity = 20;
    /// Raised with the normalised position whenever the content moves.
    Event<Vector2> OnValueChanged;

    bool IsDragging() const { return _dragging; }
    /// Canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    Vector2 NormalizedPosition() const;
    /// Moves the content so the given part shows; values are clamped to 0..1.
    void SetNormalizedPosition(Vector2 inPosition);
    float VerticalNormalizedPosition() const { return NormalizedPosition().Y; }
    void SetVerticalNormalizedPosition(float inY) { SetNormalizedPosition({NormalizedPosition().X, inY}); }
    float HorizontalNormalizedPosition() const { return NormalizedPosition().X; }
    void SetHorizontalNormalizedPosition(float inX) { SetNormalizedPosition({inX, NormalizedPosition().Y}); }

    void OnInitializePotentialDrag(PointerEventData& inData) override;
    void OnBeginDrag(PointerEventData& inData) override;
    void OnDrag(PointerEventData& inData) override;
    void OnEndDrag(PointerEventData& inData) override;
    void OnScroll(PointerEventData& inData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    /// Content position in canvas units with the content kept inside the viewport.
    Vector2 Clamped(Vector2 inContentPosition) const;
    /// Moves the content; raises the event when it actually moved.
    void MoveContent(Vector2 inContentPosition);
    float UnitsPerPixel() const;

    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
};

}  // namespace dv
