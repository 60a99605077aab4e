#pragma once
// A text label with colour and bold spans written inline:
//     "Sold <b>1.2K</b> per second, limited by <color=#FF6A4D>the elevator</color>"
// Tags nest; "<color=#RRGGBB>" or "<color=#RRGGBBAA>" ... "</color>", "<b>" ... "</b>".
// Anything else in angle brackets is shown as written. Lines break and shrink as a
// plain label's do, measured on the text without its tags.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace dv {

/// A run of the shown text with one style.
struct TextSpan {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    /// Its colour when set, else the label's tint.
    bool HasColor = false;
    Color SpanColor = Color::White();
    bool Bold = false;
};

/// The text without its tags and the style of each run of it.
struct StyledText {
    std::string Plain;
    std::vector<TextSpan> Spans;
};

/// Splits marked-up text into the text shown and its runs; unclosed tags run to the end,
/// closing tags with nothing open are dropped.
StyledText ParseRichText(std::string_view inMarkup);

/// A label whose Content may carry colour and bold tags.
class RichText : public Text {
public:
    /// Size the text takes without its tags, unwrapped, in canvas units.
    Vector2 PreferredSize() const;
    /// The text and runs last drawn (parsed again when Content changes).
    const StyledText& Styled();
    void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) override;

private:
    struct Key {
        std::string Content;
        float PixelSize = 0, MinPixelSize = 0, Width = 0, Height = 0;
        bool Wrap = false, BestFit = false;
        const IRenderer* By = nullptr;
        bool operator==(const Key&) const = default;
    };
    void Layout(IRenderer& inRenderer, const Key& inKey);
    bool Fits(const Key& inKey, float inPixelSize) const;

    std::string _parsedFrom;
    StyledText _styled;
    bool _parsed = false;
    Key _laidOut;
    std::vector<TextLine> _lines;
    float _linesAt = 0;
};

}  // namespace dv
