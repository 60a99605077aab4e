#include "engine/render/NullRenderer.h"

namespace dv {

Vector2 ApproximateTextSize(std::string_view inText, float inPixelSize) {
    float advance = 0;
    for (std::size_t i = 0; i < inText.size();) {
        const auto lead = static_cast<unsigned char>(inText[i]);
        // Length of the UTF-8 sequence; a stray continuation byte counts as one narrow glyph.
        const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        advance += len == 1 ? 0.55f : 1.0f;
        i += len;
    }
    return {advance * inPixelSize, inText.empty() ? 0.f : 1.2f * inPixelSize};
}

void NullRenderer::BeginFrame(std::optional<Color> inClear) {
    // Only texts come back: every string has room for a few letters, so keeping the empty ones of
    // sprites and rectangles too would grow the spares by every command of every frame.
    for (auto& c : _commands)
        if (c.Kind == EKind::Text) _spareTexts.push_back(std::move(c.Text));
    _commands.clear();
    _clip.reset();
    _clear = inClear;
    ++_totals.Frames;
}

void NullRenderer::DrawSprite(const SpriteDraw& inDraw) {
    Command c{EKind::Sprite, inDraw, inDraw.Target, inDraw.Tint, {}, 0, _clip};
    _commands.push_back(std::move(c));
    ++_totals.Sprites;
}

void NullRenderer::FillRect(const Rect& inRect, Color inColor) {
    _commands.push_back({EKind::Rect, {}, inRect, inColor, {}, 0, _clip});
    ++_totals.Rects;
}

void NullRenderer::DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) {
    const Vector2 size = MeasureText(inText, inPixelSize);
    std::string text;
    if (!_spareTexts.empty()) {
        text = std::move(_spareTexts.back());
        _spareTexts.pop_back();
    }
    text.assign(inText);
    _commands.push_back({EKind::Text,
                         {},
                         {inPosition.X, inPosition.Y, size.X, size.Y},
                         inColor,
                         std::move(text),
                         inPixelSize,
                         _clip});
    ++_totals.Texts;
}

}  // namespace dv
