#pragma once
// Canvases: screen overlays that hold the interface. They draw above the world,
// ordered by sorting layer, then sorting order, then creation order. Interaction
// groups fade and lock whole branches; rectangle masks clip their children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace dv {

class Graphic;

/// The root of an interface tree drawn over the screen.
class Canvas : public Component {
public:
    /// Registers the canvas for drawing and raycasts.
    Canvas();
    ~Canvas() override;

    /// Order among canvases: layer first, then order (higher is on top).
    std::string SortingLayerName{"Default"};
    int SortingOrder = 0;
    /// The design size the layout was made for; zero keeps one canvas unit per pixel.
    Vector2 ReferenceResolution{0, 0};
    /// 0 follows the width, 1 the height, in between a blend of both.
    float MatchWidthOrHeight = 1;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// True when this canvas draws over the other.
    static bool DrawsAbove(const Canvas& a, const Canvas& b);
    /// Enabled root canvases (not inside another canvas) in drawing order, bottom first.
    static std::vector<Canvas*> RootsInDrawingOrder();
    /// The graphics of this canvas that would be drawn now, bottom first.
    std::vector<Graphic*> GraphicsInDrawingOrder() const;

    /// One graphic as the canvas walk finds it: where it is and what clips it.
    struct PlacedGraphic {
        Graphic* Target;
        GraphicPlacement Place;
        std::optional<Rect> Clip;
        /// Whether every group above lets the pointer hit it.
        bool TakesPointer;
    };
    /// Lays the canvas out once, top-down, and lists its graphics bottom first.
    void Place(std::vector<PlacedGraphic>& outGraphics) const;

    /// Every root canvas laid out, bottom first: canvas i owns Graphics[Begin..End).
    struct Layout {
        struct Entry {
            Canvas* Target;
            std::size_t Begin;
            std::size_t End;
        };
        std::vector<Entry> Canvases;
        std::vector<PlacedGraphic> Graphics;
    };
    /// Lays the whole interface out now; drawing does it once per frame.
    static const Layout& LayOutAll();
    /// The layout the pointer is tested against: inside a frame, what the last frame drew
    /// while nothing has been made, destroyed, switched or moved since; else laid out afresh.
    static const Layout& PointerLayout();

    /// Called for every graphic the interface draws, just before it is drawn, while set; an
    /// interface dump reads the frame under a text this way. An empty function stops the calls.
    using DrawWatcher = std::function<void(const PlacedGraphic&, IRenderer&)>;
    static void SetDrawWatcher(DrawWatcher inWatcher);

    /// Rises with every canvas made in this run; the last tie-break of the drawing order.
    std::uint64_t CreationOrder() const { return _creationOrder; }

private:
    std::uint64_t _creationOrder;
    // The last scale factor and what it was worked out from (two logarithms and a power, asked by
    // every anchored element each frame).
    mutable float _scaleFactor = 1;
    mutable int _scaleWidth = 0, _scaleHeight = 0;
    mutable Vector2 _scaleReference{0, 0};
    mutable float _scaleMatch = -1;
};

/// Fades and locks a branch of the interface.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddRole(ROLE_CANVAS_GROUP); }
    /// Multiplies the alpha of everything below.
    float Alpha = 1;
    /// When false, no control below reacts.
    bool Interactable = true;
    /// When false, the branch lets the pointer through.
    bool BlocksRaycasts = true;

    /// The alpha an object is drawn with, all groups above it taken together.
    static float AlphaOf(const SceneObject& inObject);
    /// Whether every group above the object allows interaction.
    static bool AllowsInteraction(const SceneObject& inObject);
    /// Whether every group above the object takes the pointer.
    static bool AllowsRaycasts(const SceneObject& inObject);
};

/// Clips the drawing and the pointer of its children to its rectangle.
class RectMask : public Component {
public:
    RectMask() { AddRole(ROLE_RECT_MASK); }
    /// The screen area an object may show in (the overlap of every mask above it); none means the whole
    /// screen.
    static std::optional<Rect> ClipOf(const SceneObject& inObject);
};

/// Draws every canvas as an overlay of the render system.
class CanvasOverlay final : public IRenderOverlay {
public:
    void DrawOverlay(IRenderer& inRenderer) override;
};

}  // namespace dv
