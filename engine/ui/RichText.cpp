/*
 * Turns tagged text into plain text with style runs, breaks it into lines, and draws each line run
 * by run. DrawPlaced drives the work: it builds a key from the placement, Layout breaks lines for
 * that key, and Styled supplies the parsed text to both. Runs and lines are byte ranges into the
 * same plain string, so drawing only has to intersect them. Parsing is cached on the content and
 * line breaking on the key, while PreferredSize is const and works from a fresh parse.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace dv {
namespace {
// The -1 lets ParseColor reject a pair with a bad digit.
int Hex(char inC) {
    if (inC >= '0' && inC <= '9') return inC - '0';
    if (inC >= 'a' && inC <= 'f') return inC - 'a' + 10;
    if (inC >= 'A' && inC <= 'F') return inC - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseColor(std::string_view inText, Color& outColor) {
    if (inText.size() != 7 && inText.size() != 9) return false;
    if (inText[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    // The length check leaves an even number of digits after the '#', so i + 1 stays in range. For
    // "#FF6A4D" the pairs give 255, 106 and 77, each divided by 255, and alpha keeps its preset 1.
    for (std::size_t i = 1, p = 0; i < inText.size(); i += 2, ++p) {
        const int hi = Hex(inText[i]), lo = Hex(inText[i + 1]);
        if (hi < 0 || lo < 0) return false;
        parts[p] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    outColor = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

struct Style {
    bool HasColor = false;
    Color SpanColor = Color::White();
    bool Bold = false;
    // Without a colour, SpanColor has no effect on drawing, so it is left out of the comparison.
    bool operator==(const Style& o) const {
        return HasColor == o.HasColor && Bold == o.Bold &&
               (!HasColor || (SpanColor.R == o.SpanColor.R && SpanColor.G == o.SpanColor.G &&
                              SpanColor.B == o.SpanColor.B && SpanColor.A == o.SpanColor.A));
    }
};
}  // namespace

// Colours form a stack, so "</color>" brings back the enclosing one, while bold is a depth count.
// For example, "a<b>b</b>" gives the plain text "ab" with a normal run at 0 and a bold run at 1,
// each of length 1.
StyledText ParseRichText(std::string_view inMarkup) {
    StyledText out;
    std::vector<Color> colors;
    int bold = 0;
    auto current = [&] {
        Style s;
        s.HasColor = !colors.empty();
        if (s.HasColor) s.SpanColor = colors.back();
        s.Bold = bold > 0;
        return s;
    };
    // Extends the last run when the style is unchanged, so a dropped tag, as in "a</b>b", does not
    // split the text. Runs stay in order, never empty, and together cover the whole plain text.
    auto append = [&](std::string_view inText) {
        if (inText.empty()) return;
        const Style s = current();
        if (!out.Spans.empty()) {
            TextSpan& last = out.Spans.back();
            const Style before{last.HasColor, last.SpanColor, last.Bold};
            if (before == s && last.Offset + last.Length == out.Plain.size()) {
                last.Length += inText.size();
                out.Plain += inText;
                return;
            }
        }
        out.Spans.push_back({out.Plain.size(), inText.size(), s.HasColor, s.SpanColor, s.Bold});
        out.Plain += inText;
    };
    std::size_t at = 0;
    while (at < inMarkup.size()) {
        const std::size_t open = inMarkup.find('<', at);
        if (open == std::string_view::npos) {
            append(inMarkup.substr(at));
            break;
        }
        append(inMarkup.substr(at, open - at));
        const std::size_t close = inMarkup.find('>', open);
        // A '<' with no '>' after it opens no tag, so the rest is kept as text.
        if (close == std::string_view::npos) {
            append(inMarkup.substr(open));
            break;
        }
        const std::string_view tag = inMarkup.substr(open + 1, close - open - 1);
        Color c;
        if (tag == "b") {
            ++bold;
        } else if (tag == "/b") {
            // Stopping at zero keeps a stray "</b>" from cancelling a later "<b>".
            bold = std::max(0, bold - 1);
        } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), c)) {
            colors.push_back(c);
        } else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else {
            append(inMarkup.substr(open, close - open + 1));  // not ours: shown as written
        }
        at = close + 1;
    }
    return out;
}

// The reference points at the cached member, so a later call after Content has changed overwrites
// what it refers to.
const StyledText& RichText::Styled() {
    if (!_parsed || _parsedFrom != Content) {
        _styled = ParseRichText(Content);
        _parsedFrom = Content;
        _parsed = true;
    }
    return _styled;
}

// Measures at FontSize in canvas units, with an approximation when there is no render system.
// Empty text still counts as one line and a trailing newline adds another: "a\n" at size 20 is 2 *
// 20 * 1.2 = 48 high.
Vector2 RichText::PreferredSize() const {
    const StyledText styled = ParseRichText(Content);
    IRenderer* renderer = RenderSystem::Current() ? &RenderSystem::Current()->Renderer() : nullptr;
    Vector2 total;
    std::size_t start = 0, lines = 0;
    const std::string_view text = styled.Plain;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const float w =
            renderer ? renderer->MeasureText(line, FontSize).X : ApproximateTextSize(line, FontSize).X;
        total.X = std::max(total.X, w);
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    total.Y = static_cast<float>(lines) * FontSize * 1.2f;
    return total;
}

// LinesFit takes a width or height of 0 as no limit, which is how DrawPlaced switches a check off.
bool RichText::Fits(const Key& inKey, float inPixelSize) const {
    return dv::LinesFit(_lines, inPixelSize, inKey.Width, inKey.Height);
}

// The key holds everything the line breaks depend on, including the renderer, since the widths
// come from its measurements.
void RichText::Layout(IRenderer& inRenderer, const Key& inKey) {
    if (_laidOut == inKey) return;
    const std::string& plain = Styled().Plain;
    // A width of 0 breaks only at newlines. With BestFit but no Wrap, the key's width still limits
    // the lines through Fits.
    const float wrapWidth = inKey.Wrap ? inKey.Width : 0.f;
    _linesAt = inKey.PixelSize;
    BreakTextLines(plain, _linesAt, wrapWidth, inRenderer, _lines);
    if (inKey.BestFit) {
        // Whole pixel sizes downward until it fits; the minimum when none does.
        const float lowest = std::min(inKey.MinPixelSize, inKey.PixelSize);
        while (!Fits(inKey, _linesAt) && _linesAt > lowest) {
            // A fractional size first drops to the whole number below it: 18.5 goes to 18, then
            // 17, and so on. Each size needs new line breaks because the widths change with it.
            _linesAt = std::max(lowest, std::ceil(_linesAt) - 1);
            BreakTextLines(plain, _linesAt, wrapWidth, inRenderer, _lines);
        }
    }
    _laidOut = inKey;
}

void RichText::DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) {
    const Color base = ColorWithAlpha(inPlace.Alpha);
    if (base.A <= 0 || Content.empty()) return;
    const Rect r = inPlace.Screen;
    const float pixelSize = FontSize * inPlace.Scale;
    if (pixelSize < 1) return;
    // Width and height are passed only when they constrain the text; otherwise they stay 0, so
    // resizing the rectangle does not force a new layout.
    Layout(inRenderer, {Content, pixelSize, std::max(1.f, MinFontSize * inPlace.Scale),
                        Wrap || BestFit ? r.W : 0.f, BestFit ? r.H : 0.f, Wrap, BestFit, &inRenderer});
    const StyledText& styled = Styled();
    const std::string_view plain = styled.Plain;
    const float lineHeight = _linesAt * 1.2f;
    const float block = lineHeight * static_cast<float>(_lines.size());
    // Bold is the run drawn twice, a pixel or so apart: no second font needed.
    const float boldShift = std::max(1.f, std::round(_linesAt / 24));
    // Y grows upward, and top starts at the upper edge of the text block. With r.Y 100, r.H 60 and
    // two lines of 24, the block is 48 and the middle case gives 100 + 108 / 2 = 154. The lines
    // then sit at 130 and 106, with 6 pixels free above and below.
    float top = VerticalAlign == ETextVerticalAlign::Top      ? r.YMax()
                : VerticalAlign == ETextVerticalAlign::Bottom ? r.Y + block
                                                              : r.Y + (r.H + block) / 2;
    for (const TextLine& line : _lines) {
        // Lowered before the empty-line check, so a blank line still takes up its height.
        top -= lineHeight;
        if (line.Length == 0) continue;
        float x = Align == ETextAlign::Left    ? r.X
                  : Align == ETextAlign::Right ? r.XMax() - line.Width
                                               : r.X + (r.W - line.Width) / 2;
        const std::size_t lineEnd = line.Offset + line.Length;
        for (const TextSpan& span : styled.Spans) {
            // The part of the run that lies on this line: a run over 5..12 on a line over 8..20
            // draws 8..12.
            const std::size_t from = std::max(span.Offset, line.Offset);
            const std::size_t to = std::min(span.Offset + span.Length, lineEnd);
            if (from >= to) continue;
            const std::string_view run = plain.substr(from, to - from);
            Color c = base;
            // A span colour replaces the label's tint, but its alpha is multiplied by the label's
            // so that the text fades as one.
            if (span.HasColor)
                c = {span.SpanColor.R, span.SpanColor.G, span.SpanColor.B, span.SpanColor.A * base.A};
            // Only the drawing position is rounded; x keeps its fraction so rounding errors do not
            // add up along the line.
            const Vector2 at{std::round(x), std::round(top)};
            inRenderer.DrawText(run, _linesAt, c, at);
            if (span.Bold) inRenderer.DrawText(run, _linesAt, c, {at.X + boldShift, at.Y});
            // The bold shift is not added, which keeps the runs in step with line widths measured
            // on the plain text.
            x += inRenderer.MeasureText(run, _linesAt).X;
        }
    }
}

}  // namespace dv
