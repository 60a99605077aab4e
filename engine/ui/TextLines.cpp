#include "engine/ui/TextLines.h"

#include <algorithm>
#include <iterator>

namespace dv {
namespace {
// Characters a line may not start with: closing brackets and marks, small kana, the
// prolonged sound mark and iteration marks (sorted, for the binary search).
constexpr char32_t CLOSING[] = {
    U'!',   U'%',   U')',   U',',   U'.',   U':',   U';',   U'?',   U']',   U'}',   0x2019, 0x201D,
    0x2025, 0x2026, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,
    0x3019, 0x301C, 0x301F, 0x303B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,
    0x3087, 0x308E, 0x3095, 0x3096, 0x309D, 0x309E, 0x30A0, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01,
    0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E, 0xFF61, 0xFF63,
};
// Characters a line may not end with: opening brackets and quotes.
constexpr char32_t OPENING[] = {
    U'(',   U'[',   U'{',   0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3014, 0x3016, 0x3018, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62,
};
static_assert(std::is_sorted(std::begin(CLOSING), std::end(CLOSING)) &&
              std::is_sorted(std::begin(OPENING), std::end(OPENING)));

bool IsClosing(char32_t inCp) {
    return std::binary_search(std::begin(CLOSING), std::end(CLOSING), inCp) ||
           (inCp >= 0x31F0 && inCp <= 0x31FF);
}
bool IsOpening(char32_t inCp) {
    return std::binary_search(std::begin(OPENING), std::end(OPENING), inCp);
}

// Scripts written without spaces, where a line may break between any two characters.
// Hangul is not among them: Korean breaks at its spaces.
bool IsCjk(char32_t inCp) {
    return (inCp >= 0x2E80 && inCp <= 0x30FF) || (inCp >= 0x3100 && inCp <= 0x312F) ||
           (inCp >= 0x31A0 && inCp <= 0x31FF) || (inCp >= 0x3400 && inCp <= 0x4DBF) ||
           (inCp >= 0x4E00 && inCp <= 0x9FFF) || (inCp >= 0xF900 && inCp <= 0xFAFF) ||
           (inCp >= 0xFE30 && inCp <= 0xFE4F) || (inCp >= 0xFF00 && inCp <= 0xFF9F) ||
           (inCp >= 0x20000 && inCp <= 0x3FFFF);
}

// Marks drawn onto the character before them, which a break must not part from it.
bool JoinsPrevious(char32_t inCp) {
    return (inCp >= 0x0300 && inCp <= 0x036F) || (inCp >= 0x1160 && inCp <= 0x11FF) ||
           (inCp >= 0x1AB0 && inCp <= 0x1AFF) || (inCp >= 0x1DC0 && inCp <= 0x1DFF) ||
           (inCp >= 0x20D0 && inCp <= 0x20FF) || inCp == 0x200D || (inCp >= 0x3099 && inCp <= 0x309A) ||
           (inCp >= 0xFE00 && inCp <= 0xFE0F) || (inCp >= 0xFE20 && inCp <= 0xFE2F) ||
           (inCp >= 0x1F3FB && inCp <= 0x1F3FF) || (inCp >= 0xE0100 && inCp <= 0xE01EF);
}

bool IsSpace(char32_t inCp) {
    return inCp == U' ' || inCp == U'\t';
}

struct Decoded {
    char32_t Cp;
    std::size_t End;
};

// The code point at inAt; a broken or cut sequence is one byte standing for itself.
Decoded DecodeAt(std::string_view inText, std::size_t inAt, std::size_t inEnd) {
    const auto lead = static_cast<unsigned char>(inText[inAt]);
    if (lead < 0x80) return {lead, inAt + 1};
    const std::size_t len = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || inAt + len > inEnd) return {0xFFFD, inAt + 1};
    char32_t cp = lead & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(inText[inAt + i]);
        if ((b & 0xC0) != 0x80) return {0xFFFD, inAt + 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, inAt + len};
}

// A character with the marks joined to it; Cp is its first code point.
Decoded UnitAt(std::string_view inText, std::size_t inAt, std::size_t inEnd) {
    Decoded unit = DecodeAt(inText, inAt, inEnd);
    char32_t last = unit.Cp;
    while (unit.End < inEnd) {
        const Decoded next = DecodeAt(inText, unit.End, inEnd);
        if (!JoinsPrevious(next.Cp) && last != 0x200D) break;
        last = next.Cp;
        unit.End = next.End;
    }
    return unit;
}

bool CanBreakBetween(char32_t inBefore, char32_t inAfter) {
    return (IsCjk(inBefore) || IsCjk(inAfter)) && !IsClosing(inAfter) && !IsOpening(inBefore);
}

class Breaker {
public:
    Breaker(std::string_view inText, float inPixelSize, float inMaxWidth, IRenderer& inRenderer,
            std::vector<TextLine>& outLines)
        : _text(inText),
          _pixelSize(inPixelSize),
          _maxWidth(inMaxWidth),
          _renderer(inRenderer),
          _lines(outLines) {}

    float Measure(std::size_t inFrom, std::size_t inTo) {
        return inTo > inFrom ? _renderer.MeasureText(_text.substr(inFrom, inTo - inFrom), _pixelSize).X : 0.f;
    }
    void Emit(std::size_t inFrom, std::size_t inTo) {
        _lines.push_back({inFrom, inTo - inFrom, Measure(inFrom, inTo)});
    }

    // Greedy: each word goes on the line while it fits, the spaces before it counted
    // only when a word follows them on the same line; spaces ending a line are dropped.
    void Paragraph(std::size_t inFrom, std::size_t inTo) {
        std::size_t lineStart = inFrom, lineEnd = inFrom;  // lineEnd: after the line's last word
        float lineWidth = 0, spaceWidth = 0;
        std::size_t pos = inFrom;
        while (pos < inTo) {
            const std::size_t wordBegin = pos;
            char32_t previous = 0;
            while (pos < inTo) {
                const Decoded unit = UnitAt(_text, pos, inTo);
                if (IsSpace(unit.Cp) || (pos > wordBegin && CanBreakBetween(previous, unit.Cp))) break;
                previous = unit.Cp;
                pos = unit.End;
            }
            const std::size_t wordEnd = pos;
            while (pos < inTo && IsSpace(static_cast<unsigned char>(_text[pos]))) ++pos;
            const float wordWidth = Measure(wordBegin, wordEnd);
            if (lineEnd > lineStart && lineWidth + spaceWidth + wordWidth > _maxWidth) {
                Emit(lineStart, lineEnd);
                lineStart = lineEnd = wordBegin;
                lineWidth = spaceWidth = 0;
            }
            if (lineWidth + spaceWidth + wordWidth > _maxWidth) {
                // Alone on its line and still too wide: it breaks between characters, one at least per line.
                float width = lineWidth + spaceWidth;
                for (std::size_t at = wordBegin; at < wordEnd;) {
                    const std::size_t next = UnitAt(_text, at, wordEnd).End;
                    const float charWidth = Measure(at, next);
                    if (at > lineStart && width + charWidth > _maxWidth) {
                        Emit(lineStart, at);
                        lineStart = at;
                        width = 0;
                    }
                    width += charWidth;
                    at = next;
                }
                lineWidth = width;
            } else {
                lineWidth += spaceWidth + wordWidth;
            }
            lineEnd = wordEnd;
            spaceWidth = Measure(wordEnd, pos);
        }
        Emit(lineStart, lineEnd);
    }

private:
    std::string_view _text;
    float _pixelSize;
    float _maxWidth;
    IRenderer& _renderer;
    std::vector<TextLine>& _lines;
};
}  // namespace

void BreakTextLines(std::string_view inText, float inPixelSize, float inMaxWidth, IRenderer& inRenderer,
                    std::vector<TextLine>& outLines) {
    outLines.clear();
    Breaker breaker(inText, inPixelSize, inMaxWidth, inRenderer, outLines);
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = inText.find('\n', start);
        const std::size_t end = nl == std::string_view::npos ? inText.size() : nl;
        if (inMaxWidth > 0)
            breaker.Paragraph(start, end);
        else
            breaker.Emit(start, end);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

bool LinesFit(const std::vector<TextLine>& inLines, float inPixelSize, float inWidth, float inHeight) {
    constexpr float SLACK = 0.01f;
    if (inHeight > 0 && static_cast<float>(inLines.size()) * inPixelSize * 1.2f > inHeight + SLACK)
        return false;
    return inWidth <= 0 || std::all_of(inLines.begin(), inLines.end(),
                                       [&](const TextLine& l) { return l.Width <= inWidth + SLACK; });
}

}  // namespace dv
