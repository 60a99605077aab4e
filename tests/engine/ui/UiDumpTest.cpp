// The interface dump over small trees: what it reports of a text (its drawn size, its glyphs,
// the colour under it as drawn), whether a tap reaches an element, and the contrast it is judged by.
#include "engine/ui/UiDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

// Paints filled rectangles into pixels it can read back, so what lies under a text is known.
class PaintingRenderer final : public IRenderer {
public:
    Vector2 OutputSize() const override { return {W, H}; }
    // Gives the pixel store its W * H size, so it has to run before anything is filled or
    // captured. Without a clear colour the frame starts black.
    void BeginFrame(std::optional<Color> inClear) override {
        _pixels.assign(static_cast<std::size_t>(W * H), inClear.value_or(Color::Black()));
    }
    // Sprites leave no pixels, so a colour read back comes from the clear, a fill or a glyph box.
    void DrawSprite(const SpriteDraw&) override {}
    // Limits the rectangle to the output and rounds outwards, so a partly covered pixel is painted
    // as a whole one: X from 10.4 to 12.2 fills columns 10, 11 and 12.
    void FillRect(const Rect& inRect, Color inColor) override {
        for (int y = std::max(0, int(inRect.Y)); y < std::min(int(H), int(std::ceil(inRect.YMax()))); ++y)
            for (int x = std::max(0, int(inRect.X)); x < std::min(int(W), int(std::ceil(inRect.XMax())));
                 ++x) {
                Color& p = _pixels[static_cast<std::size_t>(y * int(W) + x)];
                // Plain alpha blending: each channel moves from the old colour towards the new one
                // by alpha, so white at 0.5 over black gives 0.5. The result is stored opaque.
                p = {p.R + (inColor.R - p.R) * inColor.A, p.G + (inColor.G - p.G) * inColor.A,
                     p.B + (inColor.B - p.B) * inColor.A, 1};
            }
    }
    // Glyphs paint their whole em box, so a text read after another shows it under itself.
    void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inAt) override {
        FillRect({inAt.X, inAt.Y + 0.1f * inPixelSize, MeasureText(inText, inPixelSize).X, inPixelSize},
                 inColor);
    }
    // Half an em per byte keeps widths easy to work out: "PRICE" at 20 pixels is 50 wide.
    Vector2 MeasureText(std::string_view inText, float inPixelSize) override {
        return {static_cast<float>(inText.size()) * inPixelSize * 0.5f, inPixelSize * 1.2f};
    }
    void SetClip(std::optional<Rect>) override {}
    // Copies the part of the rectangle that lies inside the output, so Width and Height can be
    // smaller than asked for.
    std::optional<FrameCapture> CaptureRegion(const Rect& inRect) override {
        FrameCapture out;
        const int x0 = std::max(0, int(inRect.X)), x1 = std::min(int(W), int(std::ceil(inRect.XMax())));
        const int y0 = std::max(0, int(inRect.Y)), y1 = std::min(int(H), int(std::ceil(inRect.YMax())));
        out.Width = x1 - x0;
        out.Height = y1 - y0;
        // The store holds the bottom row first, but the capture is written from the top row down,
        // hence the backward loop.
        for (int y = y1 - 1; y >= y0; --y)
            for (int x = x0; x < x1; ++x) {
                const Color c = _pixels[static_cast<std::size_t>(y * int(W) + x)];
                // Four bytes per pixel, alpha always full. Rounding rather than cutting off brings
                // a colour made from bytes back to the same bytes.
                for (float v : {c.R, c.G, c.B, 1.f})
                    out.Pixels.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
            }
        return out;
    }
    void EndFrame() override {}

    float W = 540, H = 960;

private:
    std::vector<Color> _pixels;
};

class UiDumpTest : public UiTest {
protected:
    UiDumpTest() { Render.SetRenderer(&Painter); }
    // Painter is destroyed before the UiTest base, so it has to be detached here or Render would
    // keep a pointer to a dead renderer.
    ~UiDumpTest() override { Render.SetRenderer(nullptr); }

    // Position and size are in canvas units from the parent's bottom-left corner. Each object is
    // named "Label", so a test that looks up several under one parent has to rename them.
    Text* MakeLabel(SceneObject* inParent, const std::string& inContent, Vector2 inBottomLeft, Vector2 inSize,
                    float inFontSize) {
        auto* o = SceneObject::Create("Label", inParent);
        o->AddComponent<RectTransform>()->Place({0, 0}, inBottomLeft, inSize, {0, 0});
        auto* text = o->AddComponent<Text>();
        text->Content = inContent;
        text->FontSize = inFontSize;
        return text;
    }
    // The elements of the next frame drawn.
    UiDumpFrame InspectNextFrame() {
        std::optional<UiDumpFrame> found;
        // The callback writes to a local by reference, so the frame that answers the request has
        // to run before this method returns.
        UiDump::Request(0, [&](const UiDumpFrame& inFound) { found = inFound; });
        Frames(1);
        EXPECT_TRUE(found.has_value());
        // A missing answer has already failed the check above; the empty frame lets the test go on
        // without reading an empty optional.
        return found.value_or(UiDumpFrame{});
    }
    // Returns the first element with that path, or null. The pointer leads into inFound, which has
    // to outlive it.
    static const UiElement* Find(const UiDumpFrame& inFound, const std::string& inPath) {
        for (const UiElement& e : inFound.Elements)
            if (e.Path == inPath) return &e;
        return nullptr;
    }

    PaintingRenderer Painter;
};

TEST_F(UiDumpTest, ATextIsReportedAtItsDrawnSizeOverWhatWasDrawnUnderIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    // A canvas laid out for twice the screen: everything is drawn at half its size.
    canvas->ReferenceResolution = {1080, 1920};
    Image* panel = MakeImage(canvas->Owner(), "Panel", {100, 100}, {600, 200});
    panel->Tint = Color::FromBytes(0x8E, 0x58, 0x17);
    Text* price = MakeLabel(panel->Owner(), "PRICE", {0, 0}, {600, 200}, 40);
    price->Tint = Color::FromBytes(0x59, 0x4F, 0x45);
    // Its 24 glyphs of half an em take 12 em, and the box is 100 pixels wide on screen, which
    // leaves about 8.33 pixels per em.
    Text* fitted = MakeLabel(panel->Owner(), "A LONG LINE THAT SHRINKS", {0, 0}, {200, 60}, 40);
    fitted->Owner()->SetName("Fitted");
    fitted->BestFit = true;
    fitted->MinFontSize = 10;
    // A text drawn over another sees the first one's glyphs under it.
    MakeLabel(panel->Owner(), "PRICE", {0, 0}, {600, 200}, 40)->Owner()->SetName("Over");

    const UiDumpFrame found = InspectNextFrame();
    EXPECT_EQ(found.Width, 540);
    EXPECT_EQ(found.Height, 960);
    const UiElement* label = Find(found, "Canvas/Panel/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Kind, "text");
    EXPECT_EQ(label->Content, "PRICE");
    EXPECT_FLOAT_EQ(label->FontPixels, 20);
    // Five glyphs of half an em, centred in the panel's 300 x 100 pixels at (50, 50).
    EXPECT_FLOAT_EQ(label->Glyphs.W, 50);
    // The glyph box is one em high, 20, not the 24 of the measured line.
    EXPECT_FLOAT_EQ(label->Glyphs.H, 20);
    EXPECT_NEAR(label->Glyphs.Center().X, 200, 1);
    EXPECT_NEAR(label->Glyphs.Center().Y, 100, 1.5);
    ASSERT_TRUE(label->Behind.has_value());
    EXPECT_NEAR(label->Behind->R * 255, 0x8E, 1);
    EXPECT_NEAR(label->Behind->B * 255, 0x17, 1);
    EXPECT_EQ(label->Panel, "Canvas/Panel");
    EXPECT_NEAR(UiDump::Contrast(label->Drawn, *label->Behind), 1.35, 0.01);
    // A shrunk text is judged at the size it is drawn, not the size asked for.
    const UiElement* shrunk = Find(found, "Canvas/Panel/Fitted");
    ASSERT_NE(shrunk, nullptr);
    EXPECT_LT(shrunk->FontPixels, 9);
    EXPECT_LE(shrunk->Glyphs.W, 100.5f);
    // Both "PRICE" labels cover the same pixels, 175 to 225 across, so the later one finds the
    // first one's tint behind it, not the panel's. The fitted text ends near 150 and stays out of
    // the way.
    const UiElement* over = Find(found, "Canvas/Panel/Over");
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(over->Behind.has_value());
    EXPECT_NEAR(over->Behind->R * 255, 0x59, 1);
    EXPECT_NEAR(over->Behind->B * 255, 0x45, 1);
}

// Three labels must be missing from the list, each for its own reason: inactive, fully
// transparent, or beyond the screen's edge. The button's image and label remain and are inspected
// again under each combination of settings.
TEST_F(UiDumpTest, OnlyWhatIsDrawnIsListedAndATapReachesOnlyLiveControls) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton(canvas->Owner(), "Buy", {10, 10}, {200, 80});
    MakeLabel(button->Owner(), "BUY", {0, 0}, {200, 80}, 24);
    MakeLabel(canvas->Owner(), "gone", {300, 10}, {200, 80}, 24)->Owner()->SetActive(false);
    MakeLabel(canvas->Owner(), "clear", {300, 100}, {200, 80}, 24)->Tint.A = 0;
    MakeLabel(canvas->Owner(), "off screen", {2000, 100}, {200, 80}, 24);

    struct Case {
        const char* What;
        bool Interactable;
        bool GroupBlocks;
        bool Tappable;
    };
    const Case cases[] = {
        {"a live button", true, true, true},
        {"a locked button", false, true, false},
        {"under a group that lets the pointer through", true, false, false},
    };
    // The group sits on the canvas object, above the button, so its setting reaches the button
    // from an ancestor.
    auto* group = canvas->Owner()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        button->Interactable = c.Interactable;
        group->BlocksRaycasts = c.GroupBlocks;
        const UiDumpFrame found = InspectNextFrame();
        std::vector<std::string> paths;
        for (const UiElement& e : found.Elements) paths.push_back(e.Path);
        // The whole list is compared in order, parent before child, so an extra element fails as
        // surely as a missing one.
        EXPECT_EQ(paths, (std::vector<std::string>{"Canvas/Buy", "Canvas/Buy/Label"}));
        ASSERT_EQ(found.Elements.size(), 2u);
        EXPECT_EQ(found.Elements[0].Kind, "image");
        EXPECT_EQ(found.Elements[0].Tappable, c.Tappable);
        // The label is no control itself; its answer follows the button it lies on.
        EXPECT_EQ(found.Elements[1].Tappable, c.Tappable);
    }
}

TEST_F(UiDumpTest, ABackendThatCannotReadBackLeavesTheBackgroundUnknown) {
    // Replaces the painter for this test only; the fixture's destructor detaches whichever
    // renderer is set.
    Render.SetRenderer(&Null);
    Canvas* canvas = MakeCanvas("Canvas");
    MakeLabel(canvas->Owner(), "text", {0, 0}, {200, 80}, 24);
    const UiDumpFrame found = InspectNextFrame();
    ASSERT_EQ(found.Elements.size(), 1u);
    EXPECT_FALSE(found.Elements[0].Behind.has_value());
    EXPECT_TRUE(found.ToJson()["elements"][0]["behind"].is_null());
    // The inspection watched one frame only: the next draws without it.
    Frames(1);
    EXPECT_EQ(Null.Commands().size(), 1u);
}

// The ratios fit (lighter + 0.05) / (darker + 0.05) on luminance: white on black is 1.05 / 0.05 =
// 21. Swapping the two colours changes nothing, and equal colours give 1, the lowest value.
TEST(UiContrastTest, ContrastFollowsRelativeLuminance) {
    struct Case {
        Color A, B;
        float Ratio;
    };
    const Case cases[] = {
        {Color::Black(), Color::White(), 21},
        {Color::White(), Color::Black(), 21},
        {Color::FromBytes(0x77, 0x77, 0x77), Color::White(), 4.48f},
        {Color::FromBytes(0x59, 0x4F, 0x45), Color::FromBytes(0x8E, 0x58, 0x17), 1.35f},
        {Color::FromBytes(200, 30, 30), Color::FromBytes(200, 30, 30), 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(UiDump::Contrast(c.A, c.B), c.Ratio, 0.01f);
}

}  // namespace
}  // namespace dv::test
