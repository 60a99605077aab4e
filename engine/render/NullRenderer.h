#pragma once
// The backend of headless runs and tests: draws nothing, remembers what it was
// asked to draw in the current frame and counts everything.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace dv {

/// Text sizes without a font: a narrow advance for ASCII, a square one for
/// anything wider (Hangul, kana, Han), 1.2 lines of height.
Vector2 ApproximateTextSize(std::string_view inText, float inPixelSize);

/// A renderer that only records.
class NullRenderer final : public IRenderer {
public:
    /// What kind of request a command records.
    enum class EKind : std::uint8_t { Sprite, Rect, Text };
    /// One recorded request.
    struct Command {
        EKind Kind;
        SpriteDraw Sprite;
        Rect Area;
        Color Tint;
        std::string Text;
        float PixelSize = 0;
        /// The clip in force when it was asked for.
        std::optional<Rect> Clip;
    };
    /// Totals since the renderer was made.
    struct Counters {
        long long Frames = 0;
        long long Sprites = 0;
        long long Rects = 0;
        long long Texts = 0;
    };

    explicit NullRenderer(Vector2 inSize = {540, 960}) : _size(inSize) {}

    Vector2 OutputSize() const override { return _size; }
    void SetOutputSize(Vector2 inSize) { _size = inSize; }
    void BeginFrame(std::optional<Color> inClear) override;
    void DrawSprite(const SpriteDraw& inDraw) override;
    void FillRect(const Rect& inRect, Color inColor) override;
    void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) override;
    Vector2 MeasureText(std::string_view inText, float inPixelSize) override {
        return ApproximateTextSize(inText, inPixelSize);
    }
    void SetClip(std::optional<Rect> inClip) override { _clip = inClip; }
    void EndFrame() override {}

    /// What the frame under way (or the last one) asked for, in order.
    const std::vector<Command>& Commands() const { return _commands; }
    const Counters& Totals() const { return _totals; }
    /// The colour the frame was cleared to; none when it was not cleared.
    std::optional<Color> LastClear() const { return _clear; }
    /// Text buffers kept for reuse: never more than the texts of the busiest frame.
    std::size_t SpareTexts() const { return _spareTexts.size(); }

private:
    Vector2 _size;
    std::optional<Color> _clear;
    std::optional<Rect> _clip;
    std::vector<Command> _commands;
    // Texts of earlier frames' commands, reused so a steady frame records without allocating.
    std::vector<std::string> _spareTexts;
    Counters _totals;
};

}  // namespace dv
