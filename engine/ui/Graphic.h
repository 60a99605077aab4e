#pragma once
// What the interface draws: images (a sprite or a plain colour) and text
// labels. Every graphic can take the pointer (RaycastTarget) and carries a tint
// set by the control that owns it (a pressed button darkens its image).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLines.h"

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
    Graphic() { AddRole(ROLE_GRAPHIC); }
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
    // The drawing backend's notes about each piece drawn (one, or the nine of a sliced image).
    std::array<DrawMemo, 9> _memos{};
};

/// Vertical placement of text inside its rectangle.
enum class ETextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// A text label; lines break at '\n' and, when asked, within the rectangle's width.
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
    /// Whether lines also break where the next word would pass the rectangle's width
    /// (between any two characters of Japanese and Chinese).
    bool Wrap = false;
    /// Whether the text is drawn smaller than FontSize, down to MinFontSize, until its
    /// lines fit the rectangle's width and height; still too big at the minimum, it overflows.
    bool BestFit = false;
    /// The smallest size BestFit shrinks to, in canvas units.
    float MinFontSize = 10;

    /// Size the text takes at its font size with its lines unwrapped, in canvas units.
    Vector2 PreferredSize() const;
    void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) override;
    /// Breaks the lines for a place as drawing would and gives the box their glyphs take on screen:
    /// each line's width by one font size (the em box) centred on the line; empty for no text.
    Rect LayOutGlyphBox(IRenderer& inRenderer, const GraphicPlacement& inPlace);
    /// The font size in screen pixels the lines were last laid out at (after any shrinking to fit).
    float LaidOutPixelSize() const { return _linesAt; }

private:
    // Where a laid-out line goes: its drawn text and the bottom-left corner of its line box.
    template <typename F>
    void ForEachPlacedLine(const Rect& inScreen, F&& inVisit) const;
    // Lays the lines out for a place; false when nothing would be drawn.
    bool Prepare(IRenderer& inRenderer, const GraphicPlacement& inPlace);
    // What the lines were worked out for, in screen pixels; Width and Height are 0 when they play no part.
    struct LayoutKey {
        float PixelSize = 0;
        float MinPixelSize = 0;
        float Width = 0;
        float Height = 0;
        bool Wrap = false;
        bool BestFit = false;
        const IRenderer* By = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    // Kept from one frame to the next until the text or the key changes.
    void RefreshLines(IRenderer& inRenderer, const LayoutKey& inKey);
    void BreakAt(IRenderer& inRenderer, float inPixelSize, const LayoutKey& inKey);
    bool LinesFit(const LayoutKey& inKey) const;
    std::string _linesOf;
    std::vector<TextLine> _lines;
    LayoutKey _laidOut;
    float _linesAt = 0;  // pixel size the lines are drawn at
};

}  // namespace dv
