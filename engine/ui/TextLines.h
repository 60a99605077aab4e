#pragma once
// Breaking a label's UTF-8 text into lines. One rule serves every language the
// game shows: spaces are break opportunities (English, Portuguese, Korean) and so
// is either side of a CJK character (Japanese and Chinese run without spaces),
// except before closing punctuation and after opening punctuation.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace dv {

/// One line of a broken text: its bytes in the text and its width in pixels.
struct TextLine {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    float Width = 0;
};

/// Breaks inText at '\n' and, when inMaxWidth is above 0, where the next word would
/// pass that width; a word wider than the whole width breaks between characters.
/// Spaces ending a line are then left out of it. Widths are the renderer's at
/// inPixelSize. Reuses outLines' storage.
void BreakTextLines(std::string_view inText, float inPixelSize, float inMaxWidth, IRenderer& inRenderer,
                    std::vector<TextLine>& outLines);

/// Whether broken lines, each 1.2 times inPixelSize high, fit a box of inWidth by inHeight;
/// a side of 0 or less sets no bound.
bool LinesFit(const std::vector<TextLine>& inLines, float inPixelSize, float inWidth, float inHeight);

}  // namespace dv
