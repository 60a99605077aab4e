/*
 * Turns images and text labels into renderer calls. Draw works out the rectangle, scale and group
 * alpha and hands them to DrawPlaced, which also accepts a placement already known. An image
 * becomes one sprite, a filled rectangle or up to nine slices. Text goes through Prepare first,
 * which keeps the broken lines in _lines and their size in _linesAt until the text or the key
 * changes; ForEachPlacedLine reads both to position the lines, for drawing and for the glyph box
 * alike.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace dv {
namespace {
// Gives one more entry than there are newlines, so empty text yields one empty line. The views
// point into inText and last only as long as its characters do.
std::vector<std::string_view> SplitLines(std::string_view inText) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = inText.find('\n', start);
        lines.push_back(inText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

Vector2 Measure(IRenderer* inRenderer, std::string_view inLine, float inPixelSize) {
    return inRenderer ? inRenderer->MeasureText(inLine, inPixelSize) : ApproximateTextSize(inLine, inPixelSize);
}
}  // namespace

Color Graphic::ColorWithAlpha(float inGroupAlpha) const {
    return {Tint.R * _stateTint.R, Tint.G * _stateTint.G, Tint.B * _stateTint.B, Tint.A * _stateTint.A * inGroupAlpha};
}

Color Graphic::DrawnColor() const { return ColorWithAlpha(Owner() ? CanvasGroup::AlphaOf(*Owner()) : 1.f); }

void Graphic::Draw(IRenderer& inRenderer) {
    auto* rt = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Rect local;
    UiSpace space;
    rt->Compute(local, space);
    DrawPlaced(inRenderer, {space.ToScreen(local), space.Scale.Y, CanvasGroup::AlphaOf(*Owner())});
}

Rect Graphic::ScreenRect() const {
    auto* rt = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
}

void Image::DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) {
    const Color color = ColorWithAlpha(inPlace.Alpha);
    if (color.A <= 0) return;
    Rect r = inPlace.Screen;
    if (r.W <= 0 || r.H <= 0) return;
    if (!Picture || !Picture->Image) return inRenderer.FillRect(r, color);
    if (Type == EImageType::Sliced) return DrawSliced(inRenderer, r, color, inPlace.Scale);
    if (PreserveAspect && Picture->Region.W > 0 && Picture->Region.H > 0) {
        // Fits the picture inside the rectangle and centres it along the side with room to spare.
        // A 200 by 100 region in a 100 by 100 rectangle has aspect 2 against 1, so the height
        // becomes 50 and y moves up by 25.
        const float aspect = Picture->Region.W / Picture->Region.H;
        if (r.W / r.H > aspect) {
            const float w = r.H * aspect;
            r = {r.X + (r.W - w) / 2, r.Y, w, r.H};
        } else {
            const float h = r.W / aspect;
            r = {r.X, r.Y + (r.H - h) / 2, r.W, h};
        }
    }
    SpriteDraw draw;
    draw.Image = Picture->Image.get();
    draw.Source = Picture->Region;
    draw.Target = r;
    draw.Pivot = r.Center();
    draw.Tint = color;
    draw.Memo = _memos.data();
    inRenderer.DrawSprite(draw);
}

void Image::DrawSliced(IRenderer& inRenderer, const Rect& inRect, Color inColor, float inScale) {
    const Sprite& s = *Picture;
    const Rect& src = s.Region;
    // Borders on screen follow the canvas scale; a rectangle too small for them shares what room there is.
    float l = s.BorderLeft * inScale, rgt = s.BorderRight * inScale, b = s.BorderBottom * inScale, t = s.BorderTop * inScale;
    // Borders of 30 and 30 in a width of 40 give k = 2/3 and shrink to 20 each, leaving the middle
    // column no width. Testing the sum above zero keeps the division from being by zero.
    if (l + rgt > inRect.W && l + rgt > 0) {
        const float k = inRect.W / (l + rgt);
        l *= k, rgt *= k;
    }
    if (b + t > inRect.H && b + t > 0) {
        const float k = inRect.H / (b + t);
        b *= k, t *= k;
    }
    // Columns and rows of the source (y from the top row) and of the target (y up).
    const float sx[4] = {src.X, src.X + s.BorderLeft, src.XMax() - s.BorderRight, src.XMax()};
    const float sy[4] = {src.Y, src.Y + s.BorderTop, src.YMax() - s.BorderBottom, src.YMax()};
    // On whole pixels: pieces meeting at a fraction would each be rounded their own way, leaving a
    // seam of what lies behind between them.
    const float dx[4] = {std::round(inRect.X), std::round(inRect.X + l), std::round(inRect.XMax() - rgt),
                         std::round(inRect.XMax())};
    const float dy[4] = {std::round(inRect.YMax()), std::round(inRect.YMax() - t), std::round(inRect.Y + b),
                         std::round(inRect.Y)};
    SpriteDraw draw;
    draw.Image = s.Image.get();
    draw.Tint = inColor;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float w = dx[col + 1] - dx[col], h = dy[row] - dy[row + 1];
            const float sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) continue;
            draw.Source = {sx[col], sy[row], sw, sh};
            draw.Target = {dx[col], dy[row + 1], w, h};
            draw.Pivot = draw.Target.Center();
            // The slot follows from the place in the grid, not from a running count, so a piece
            // keeps its memo when others are skipped.
            draw.Memo = &_memos[static_cast<std::size_t>(row * 3 + col)];
            inRenderer.DrawSprite(draw);
        }
}

// Measures at FontSize itself, so the result is in canvas units. Each line counts 1.2 sizes of
// height, empty ones included: two lines at 24 make 57.6.
Vector2 Text::PreferredSize() const {
    IRenderer* renderer = RenderSystem::Current() ? &RenderSystem::Current()->Renderer() : nullptr;
    Vector2 total;
    const auto lines = SplitLines(Content);
    for (std::string_view line : lines) total.X = std::max(total.X, Measure(renderer, line, FontSize).X);
    total.Y = static_cast<float>(lines.size()) * FontSize * 1.2f;
    return total;
}

// Passes width 0 when Wrap is off, because the key may still carry a width for BestFit. _linesAt
// must change together with _lines: fitting, placing and drawing read the two as a pair.
void Text::BreakAt(IRenderer& inRenderer, float inPixelSize, const LayoutKey& inKey) {
    BreakTextLines(_linesOf, inPixelSize, inKey.Wrap ? inKey.Width : 0.f, inRenderer, _lines);
    _linesAt = inPixelSize;
}

bool Text::LinesFit(const LayoutKey& inKey) const {
    return dv::LinesFit(_lines, _linesAt, inKey.Width, inKey.Height);
}

void Text::RefreshLines(IRenderer& inRenderer, const LayoutKey& inKey) {
    if (_linesOf != Content) {
        _linesOf = Content;
        // An empty key has no renderer, while a key from Prepare does, so the comparison below
        // fails and new text is laid out even when its place is unchanged.
        _laidOut = {};
    }
    if (_laidOut == inKey) return;
    BreakAt(inRenderer, inKey.PixelSize, inKey);
    if (inKey.BestFit && !LinesFit(inKey)) {
        // The largest whole pixel size below the full one that fits (fonts come in whole sizes);
        // when none does, the minimum.
        const float lowest = std::min(inKey.MinPixelSize, inKey.PixelSize);
        float best = lowest;
        // With full size 24 and minimum 10 the search covers 10 to 23. If 16 is the largest that
        // fits, it tries 16, 20, 18 and 17 and ends with best at 16. It counts on smaller sizes
        // fitting whenever a larger one does.
        int lo = static_cast<int>(std::ceil(lowest)), hi = static_cast<int>(std::ceil(inKey.PixelSize)) - 1;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            BreakAt(inRenderer, static_cast<float>(mid), inKey);
            if (LinesFit(inKey)) {
                best = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The last size tried may be one that failed, 17 in the case above, so the lines are
        // broken again at the chosen size.
        if (_linesAt != best) BreakAt(inRenderer, best, inKey);
    }
    _laidOut = inKey;
}

// DrawPlaced and LayOutGlyphBox both go through here, so a measured box matches what is drawn. On
// false the kept lines may belong to an earlier text or size and must not be used.
bool Text::Prepare(IRenderer& inRenderer, const GraphicPlacement& inPlace) {
    if (ColorWithAlpha(inPlace.Alpha).A <= 0 || Content.empty()) return false;
    const Rect r = inPlace.Screen;
    const float pixelSize = FontSize * inPlace.Scale;
    if (pixelSize < 1) return false;
    // The rectangle's size plays a part only where the lines depend on it, so a moving or
    // resized label that neither wraps nor shrinks keeps its lines.
    const LayoutKey key{pixelSize,
                        std::max(1.f, MinFontSize * inPlace.Scale),
                        Wrap || BestFit ? r.W : 0.f,
                        BestFit ? r.H : 0.f,
                        Wrap,
                        BestFit,
                        &inRenderer};
    RefreshLines(inRenderer, key);
    return true;
}

template <typename F>
void Text::ForEachPlacedLine(const Rect& inScreen, F&& inVisit) const {
    const Rect& r = inScreen;
    // Two lines at size 20 are 24 high each, a block of 48. In the middle of a rectangle from 0 to
    // 100 the top is 74, and the lines' bottoms fall at 50 and 26.
    const float lineHeight = _linesAt * 1.2f;
    const float block = lineHeight * static_cast<float>(_lines.size());
    // Top of the block of lines, in screen pixels (y up).
    float top = VerticalAlign == ETextVerticalAlign::Top      ? r.YMax()
                : VerticalAlign == ETextVerticalAlign::Bottom ? r.Y + block
                                                              : r.Y + (r.H + block) / 2;
    for (const TextLine& line : _lines) {
        top -= lineHeight;
        // Skipped only after top has moved, so a blank line still takes up its height.
        if (line.Length == 0) continue;
        const float x = Align == ETextAlign::Left    ? r.X
                        : Align == ETextAlign::Right ? r.XMax() - line.Width
                                                     : r.X + (r.W - line.Width) / 2;
        inVisit(line, Vector2{std::round(x), std::round(top)});
    }
}

void Text::DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) {
    if (!Prepare(inRenderer, inPlace)) return;
    const Color color = ColorWithAlpha(inPlace.Alpha);
    ForEachPlacedLine(inPlace.Screen, [&](const TextLine& inLine, Vector2 inAt) {
        inRenderer.DrawText(std::string_view(_linesOf).substr(inLine.Offset, inLine.Length), _linesAt, color,
                            inAt);
    });
}

Rect Text::LayOutGlyphBox(IRenderer& inRenderer, const GraphicPlacement& inPlace) {
    if (!Prepare(inRenderer, inPlace)) return {};
    std::optional<Rect> box;
    ForEachPlacedLine(inPlace.Screen, [&](const TextLine& inLine, Vector2 inAt) {
        // The renderer centres the glyphs 0.6 of a size above the line box's bottom.
        const Rect line{inAt.X, inAt.Y + 0.1f * _linesAt, inLine.Width, _linesAt};
        box = box ? box->Union(line) : line;
    });
    return box.value_or(Rect{});
}

}  // namespace dv
