#pragma once
// Layout rectangles of the interface. A rectangle is placed inside its parent
// by anchors (0..1 of the parent), a pivot (0..1 of itself), an anchored
// position (of the pivot from the anchors' reference point) and a size delta
// (added to the anchors' span), all in canvas units. The owner's local scale
// scales the rectangle about its pivot, children included.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace dv {

class Canvas;

/// Maps a rectangle's local space to screen pixels: screen = Offset + local * Scale.
struct UiSpace {
    Vector2 Offset;
    Vector2 Scale{1, 1};
    Vector2 ToScreen(Vector2 inLocal) const {
        return {Offset.X + inLocal.X * Scale.X, Offset.Y + inLocal.Y * Scale.Y};
    }
    Vector2 ToLocal(Vector2 inScreen) const {
        return {Scale.X == 0 ? 0 : (inScreen.X - Offset.X) / Scale.X,
                Scale.Y == 0 ? 0 : (inScreen.Y - Offset.Y) / Scale.Y};
    }
    Rect ToScreen(const Rect& inLocal) const;
};

/// Where an interface element sits.
class RectTransform : public Component {
public:
    RectTransform() { AddRole(ROLE_RECT_TRANSFORM); }
    /// True: the element and everything under it are left out of layout, drawing and pointer hits
    /// while it stays active (for pieces the game knows to lie far off screen).
    bool SkipLayout = false;
    /// Corners of the anchor box, 0..1 of the parent.
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    /// The point of the rectangle that sits at its position, 0..1 of itself.
    Vector2 Pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchors' reference point, canvas units.
    Vector2 AnchoredPosition;
    /// Size added to the anchors' span, canvas units (the size when both anchors are one point).
    Vector2 SizeDelta{100, 100};

    /// Fills the parent: anchors at the corners, no size delta.
    void Stretch();
    /// Anchors and pivot at one point of the parent (0..1), with a fixed size.
    void Place(Vector2 inAnchor, Vector2 inPosition, Vector2 inSize, Vector2 inPivot = {0.5f, 0.5f});

    /// The rectangle in its own local space (the parent's space before this one's scale).
    Rect LocalRect() const;
    /// The rectangle on screen, in pixels.
    Rect ScreenRect() const;
    /// The mapping of this rectangle's local space to the screen.
    UiSpace Space() const;
    /// The canvas this element is drawn on, or null when it sits under none.
    Canvas* OwningCanvas() const;
    /// The rectangle this one is laid out in, or null at a canvas root.
    RectTransform* ParentRect() const;

    /// Its local rectangle and space, walking up the parents.
    void Compute(Rect& outLocal, UiSpace& outSpace) const;
    /// Its local rectangle and space inside a parent already laid out (a canvas root ignores the parent).
    void ComputeIn(const Rect& inParentLocal, const UiSpace& inParentSpace, Rect& outLocal,
                   UiSpace& outSpace) const;
};

}  // namespace dv
