#pragma once
// Lists what the interface shows in one frame: every drawn image and text with its place in the
// hierarchy, its rectangle, its colours and whether a tap reaches it. Tests hold the rules of
// readable text over these lists, and a designer reads them to find what a screen shows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace dv {

/// One element drawn in the inspected frame; rectangles are screen pixels, origin bottom left.
struct UiElement {
    /// Object names from the scene's root down, joined by '/'.
    std::string Path;
    /// "text" or "image".
    std::string Kind;
    /// A text's content as drawn.
    std::string Content;
    /// A text's font size in screen pixels after any shrinking to fit: the em height its glyphs are
    /// rendered at (line boxes are 1.2 of it). The readable-size rules use this same figure.
    float FontPixels = 0;
    /// The element's own rectangle.
    Rect Screen;
    /// A text's glyphs: each line's width by one font size; overlap and leaving checks use it.
    Rect Glyphs;
    /// The masks' area the element may show in; none for the whole screen.
    std::optional<Rect> Clip;
    /// What it is drawn with: tint, state tint and the groups' alpha.
    Color Drawn;
    /// A text's background: the mean of the pixels under its glyph box as drawn before the text,
    /// read back from the frame (world sprites, panels and all). None when the backend cannot read.
    std::optional<Color> Behind;
    /// The nearest object above that draws an image: the panel the element sits on.
    std::string Panel;
    std::optional<Rect> PanelRect;
    /// Whether a tap reaches an interactable control at this element.
    bool Tappable = false;
};

/// What one inspected frame showed.
struct UiDumpFrame {
    int Width = 0;
    int Height = 0;
    double GameTime = 0;
    std::vector<UiElement> Elements;

    /// The list as the runner writes it (colours as "#RRGGBBAA", rectangles as [x, y, w, h]).
    nlohmann::ordered_json ToJson() const;
};

/// Inspects one frame of the running engine's interface.
class UiDump {
public:
    /// Watches the first frame drawn at or after a game time; the handler gets its elements in
    /// drawing order, bottom first, once the interface is drawn.
    static void Request(double inAtGameTime, std::function<void(const UiDumpFrame&)> inDone);
    /// WCAG contrast ratio of two opaque colours (1 to 21).
    static float Contrast(Color inA, Color inB);
};

}  // namespace dv
