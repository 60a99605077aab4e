#pragma once
// What the interface draws: images (a sprite or a plain colour) and text
// labels. Every graphic can take the pointer (RaycastTarget) and carries a tint
// set by the control that owns it (a pressed button darkens its image).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace dv {

/// Base of everything drawn on a canvas; needs a RectTransform on its object.
class Graphic : public Component {
public:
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
    /// Whether a screen point lands on it.
    virtual bool HitTest(Vector2 inScreen) const { return ScreenRect().Contains(inScreen); }
    /// Draws into the renderer at its current place.
    virtual void Draw(IRenderer& inRenderer) = 0;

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
    EImageType Type = EImageType::Simple;
    /// Keeps the sprite's proportions inside the rectangle (simple images only).
    bool PreserveAspect = false;

    void Draw(IRenderer& inRenderer) override;

private:
    void DrawSliced(IRenderer& inRenderer, const Rect& inRect, Color inColor, float inScale);
};

/// Vertical placement of text inside its rectangle.
enum class ETextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// A text label; lines break at '\n'.
class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }
    std::string Content;
    /// Height of a line of glyphs, in canvas units.
    float FontSize = 24;
    ETextAlign Align = ETextAlign::Center;
    ETextVerticalAlign VerticalAlign = ETextVerticalAlign::Middle;

    /// Size the text takes at its font size, in canvas units.
    Vector2 PreferredSize() const;
    void Draw(IRenderer& inRenderer) override;
};

}  // namespace dv
