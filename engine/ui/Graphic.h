#pragma once
// What the interface draws: images (a sprite or a plain colour) and text
// labels. Every graphic can take the pointer (RaycastTarget) and carries a tint
// set by the control that owns it (a pressed button darkens its image).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace dv {

/// Where a graphic is drawn this frame, worked out by the canvas walk.
struct GraphicPlacement {
    Rect Screen;
    /// Screen pixels per canvas unit (vertical), for borders and font sizes.
    float Scale = 1;
    /// The groups' alpha above it.
    float Alpha = 1;
};

/// Base of everything drawn on a canvas; needs a RectTransform on its object.
class Graphic : public Component {
public:
    /// Colour and alpha the graphic is drawn with (an image without a sprite is filled with it).
    Color Tint = Color::White();
    /// Whether the pointer can hit it.
    bool RaycastTarget = true;

    /// Set by controls on top of Tint; not saved with the template.
    void SetStateTint(Color inTint) { _stateTint = inTint; }
    Color StateTint() const { return _stateTint; }
    /// The colour it is drawn with: tint, state tint and the groups' alpha.
    Color DrawnColor() const;
    /// Its rectangle on screen, or empty without a RectTransform.
    Rect ScreenRect() const;
    /// Draws into the renderer at its current place.
    void Draw(IRenderer& inRenderer);
    /// Draws into the renderer at a place already worked out.
    virtual void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) = 0;
    /// Its tint and state tint with an alpha from the groups above.
    Color ColorWithAlpha(float inGroupAlpha) const;

private:
    Color _stateTint = Color::White();
};

/// How an image fills its rectangle.
enum class EImageType : std::uint8_t {
    /// The whole picture stretched over the rectangle.
    Simple,
    /// Corners kept at their size, edges and middle stretched (the sprite's borders).
    Sliced,
};

/// A picture or a filled rectangle.
class Image : public Graphic {
public:
    /// Without a sprite the rectangle is filled with the tint.
    std::shared_ptr<const Sprite> Picture;
    /// Stretched whole, or nine-sliced by the sprite's borders.
    EImageType Type = EImageType::Simple;
    /// Keeps the sprite's proportions inside the rectangle (simple images only).
    bool PreserveAspect = false;

    void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) override;

private:
    void DrawSliced(IRenderer& inRenderer, const Rect& inRect, Color inColor, float inScale);
};

/// Vertical placement of text inside its rectangle.
enum class ETextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// A text label; lines break at '\n'.
class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }
    /// The UTF-8 text shown.
    std::string Content;
    /// Height of a line of glyphs, in canvas units.
    float FontSize = 24;
    /// Placement of the lines inside the rectangle.
    ETextAlign Align = ETextAlign::Center;
    ETextVerticalAlign VerticalAlign = ETextVerticalAlign::Middle;

    /// Size the text takes at its font size, in canvas units.
    Vector2 PreferredSize() const;
    void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) override;

private:
    // Kept from one frame to the next until the text, the size or the renderer changes.
    void RefreshLines(IRenderer& inRenderer, float inPixelSize);
    std::string _linesOf;
    std::vector<std::pair<std::size_t, std::size_t>> _lines;  // offset and length in _linesOf
    std::vector<float> _widths;
    float _widthsAt = -1;
    const IRenderer* _widthsBy = nullptr;
};

}  // namespace dv
