#pragma once
// What a drawing backend offers the render system and the interface. All
// coordinates are screen pixels with the origin at the bottom left.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace dv {

/// A backend's note about a sprite's last draw, kept on the sprite so the next frame finds what was
/// prepared for it without a search; only the backend reads it, and it checks the note first.
struct DrawMemo {
    void* Entry = nullptr;
    std::uint64_t Stamp = 0;
};

/// How one sprite is put on screen.
struct SpriteDraw {
    const Texture* Image = nullptr;
    /// Source region in texture pixels, y from the top row.
    Rect Source;
    /// Target rectangle before rotation.
    Rect Target;
    /// Counter-clockwise degrees about Pivot (a point in screen pixels).
    float Rotation = 0;
    Vector2 Pivot;
    bool FlipX = false;
    bool FlipY = false;
    Color Tint = Color::White();
    /// Where the backend may keep its note about this sprite between frames; null for none.
    DrawMemo* Memo = nullptr;
};

/// Horizontal placement of text inside its box.
enum class ETextAlign : std::uint8_t { Left, Center, Right };

/// A captured frame, rows from the top, RGBA bytes.
struct FrameCapture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

/// A drawing backend.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Size of what is drawn into, in pixels.
    virtual Vector2 OutputSize() const = 0;
    /// Starts a frame, clearing to a colour when one is given.
    virtual void BeginFrame(std::optional<Color> inClear) = 0;
    /// Draws a region of an image, scaled, mirrored, turned and tinted as asked.
    virtual void DrawSprite(const SpriteDraw& inDraw) = 0;
    /// Fills a rectangle, blending by the colour's alpha.
    virtual void FillRect(const Rect& inRect, Color inColor) = 0;
    /// One line of UTF-8 text with its baseline box's bottom-left corner at inPosition.
    virtual void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) = 0;
    /// Width and height one line of text takes; glyphs the font lacks still take room.
    virtual Vector2 MeasureText(std::string_view inText, float inPixelSize) = 0;
    /// Limits drawing to a rectangle; none lifts the limit.
    virtual void SetClip(std::optional<Rect> inClip) = 0;
    /// The pixels drawn so far this frame, when the backend can read them back.
    virtual std::optional<FrameCapture> Capture() { return std::nullopt; }
    /// The pixels drawn so far this frame inside a rectangle (cut to the output), when the backend
    /// can read them back; the interface dump reads what lies under a text before the text goes on.
    virtual std::optional<FrameCapture> CaptureRegion(const Rect& inRect) {
        (void)inRect;
        return std::nullopt;
    }
    /// Shows the frame.
    virtual void EndFrame() = 0;
};

}  // namespace dv
