/*
 * Works out where interface rectangles lie, as a rectangle in canvas units and a UiSpace that maps
 * those units to screen pixels. Compute climbs through ParentRect to the canvas, or to the whole
 * screen when there is no parent, and applies ComputeIn on the way back down; a caller that
 * already has the parent's results can use ComputeIn directly. Nothing is stored, so LocalRect,
 * Space and ScreenRect each repeat the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace dv {
namespace {
// The layout asks this of every element each frame: a look at the roles, not a dynamic_cast.
Canvas* CanvasOn(const SceneObject& inObject) {
    // The cast is unchecked, so the role must be set by Canvas alone.
    for (auto& c : inObject.Components())
        if (c->HasRole(Component::ROLE_CANVAS) && !c->IsDestroying()) return static_cast<Canvas*>(c.get());
    return nullptr;
}
RectTransform* RectOn(const SceneObject& inObject) {
    for (auto& c : inObject.Components())
        if (c->HasRole(Component::ROLE_RECT_TRANSFORM) && !c->IsDestroying())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}
}  // namespace

Rect UiSpace::ToScreen(const Rect& inLocal) const {
    const Vector2 a = ToScreen(Vector2{inLocal.X, inLocal.Y});
    const Vector2 b = ToScreen(Vector2{inLocal.XMax(), inLocal.YMax()});
    // A negative scale swaps the corners, so the lower one is picked and the size made positive: x
    // from 10 to 30 at scale -1 and offset 0 gives X = -30 and W = 20.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
}

void RectTransform::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
}

void RectTransform::Place(Vector2 inAnchor, Vector2 inPosition, Vector2 inSize, Vector2 inPivot) {
    AnchorMin = AnchorMax = inAnchor;
    AnchoredPosition = inPosition;
    SizeDelta = inSize;
    Pivot = inPivot;
}

RectTransform* RectTransform::ParentRect() const {
    // A canvas starts a space of its own, whatever it is nested in, which ends the climb.
    if (CanvasOn(*Owner())) return nullptr;
    for (SceneObject* p = Owner()->Parent(); p; p = p->Parent())
        if (auto* rt = RectOn(*p)) return rt;
    return nullptr;
}

Canvas* RectTransform::OwningCanvas() const {
    for (const SceneObject* o = Owner(); o; o = o->Parent())
        if (Canvas* canvas = CanvasOn(*o)) return canvas;
    return nullptr;
}

void RectTransform::Compute(Rect& outLocal, UiSpace& outSpace) const {
    if (auto* canvas = CanvasOn(*Owner())) {
        // A canvas covers the screen; its units are screen pixels over the scale factor.
        const float s = canvas->ScaleFactor();
        outLocal = {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
        outSpace = {{0, 0}, {s, s}};
        return;
    }
    Rect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    UiSpace parentSpace;
    if (RectTransform* p = ParentRect()) p->Compute(parent, parentSpace);
    ComputeIn(parent, parentSpace, outLocal, outSpace);
}

void RectTransform::ComputeIn(const Rect& inParentLocal, const UiSpace& inParentSpace, Rect& outLocal,
                              UiSpace& outSpace) const {
    if (auto* canvas = CanvasOn(*Owner())) {
        const float s = canvas->ScaleFactor();
        outLocal = {0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
        outSpace = {{0, 0}, {s, s}};
        return;
    }
    const Rect& parent = inParentLocal;
    const UiSpace& parentSpace = inParentSpace;
    const Vector2 aMin{parent.X + parent.W * AnchorMin.X, parent.Y + parent.H * AnchorMin.Y};
    const Vector2 aMax{parent.X + parent.W * AnchorMax.X, parent.Y + parent.H * AnchorMax.Y};
    // SizeDelta adds to the span between the anchors. With a parent 200 wide, anchors 0 and 1,
    // SizeDelta -20 and pivot 0.5, the width is 180, the pivot lies at 100 and the left edge at
    // 10.
    const Vector2 size = aMax - aMin + SizeDelta;
    const Vector2 pivotAt{aMin.X + (aMax.X - aMin.X) * Pivot.X + AnchoredPosition.X,
                          aMin.Y + (aMax.Y - aMin.Y) * Pivot.Y + AnchoredPosition.Y};
    outLocal = {pivotAt.X - size.X * Pivot.X, pivotAt.Y - size.Y * Pivot.Y, size.X, size.Y};
    // This rectangle's scale works about its pivot: screen = parent(pivot + (p - pivot) * scale).
    const Vector3 ls = Owner()->LocalScale();
    const Vector2 pivotScreen = parentSpace.ToScreen(pivotAt);
    outSpace.Scale = {parentSpace.Scale.X * ls.X, parentSpace.Scale.Y * ls.Y};
    // Chosen so that the pivot lands on the same pixel with or without this scale. Pivot 100 under
    // parent scale 2 and offset 0 is at 200; with an own scale of 0.5 the total is 1 and the
    // offset 200 - 100 = 100.
    outSpace.Offset = {pivotScreen.X - pivotAt.X * outSpace.Scale.X,
                       pivotScreen.Y - pivotAt.Y * outSpace.Scale.Y};
}

Rect RectTransform::LocalRect() const {
    Rect local;
    UiSpace space;
    Compute(local, space);
    return local;
}

UiSpace RectTransform::Space() const {
    Rect local;
    UiSpace space;
    Compute(local, space);
    return space;
}

Rect RectTransform::ScreenRect() const {
    Rect local;
    UiSpace space;
    Compute(local, space);
    return space.ToScreen(local);
}

}  // namespace dv
