// What images and labels ask the backend to draw.
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteFactory.h"
#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

using GraphicTest = UiTest;

TEST_F(GraphicTest, ASlicedImageKeepsItsCornersAndStretchesTheRest) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->ReferenceResolution = {1080, 1920};  // half a pixel per canvas unit
    auto sprite = SpriteFactory::MakeSprite(SpriteFactory::NewTexture(64, 32));
    sprite->BorderLeft = sprite->BorderRight = 16;
    sprite->BorderTop = 8;
    sprite->BorderBottom = 4;
    Image* image = MakeImage(canvas->Owner(), "Panel", {100, 100}, {400, 200});  // (50,50) 200 x 100 on screen
    image->Picture = sprite;
    image->Type = EImageType::Sliced;
    Frames(1);
    const auto& c = Null.Commands();
    ASSERT_EQ(c.size(), 9u);
    // Top-left corner first: 8 x 4 pixels at the screen's scale, from the texture's top-left corner.
    EXPECT_EQ(c[0].Sprite.Source, (Rect{0, 0, 16, 8}));
    EXPECT_EQ(c[0].Area, (Rect{50, 146, 8, 4}));
    // The middle takes what is left; the bottom-right corner sits at the far corner.
    EXPECT_EQ(c[4].Sprite.Source, (Rect{16, 8, 32, 20}));
    EXPECT_EQ(c[4].Area, (Rect{58, 52, 184, 94}));
    EXPECT_EQ(c[8].Sprite.Source, (Rect{48, 28, 16, 4}));
    EXPECT_EQ(c[8].Area, (Rect{242, 50, 8, 2}));

    // Narrower than both borders: the corners share the width, the middle column vanishes.
    image->Owner()->GetComponent<RectTransform>()->SizeDelta = {20, 200};
    Frames(1);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_FLOAT_EQ(c[0].Area.W, 5);

    // At a third of a pixel a unit the edges fall between pixels: the pieces still meet on whole
    // pixels, each row and column starting where the one before ends, so no seam shows through.
    canvas->ReferenceResolution = {1620, 2880};
    image->Owner()->GetComponent<RectTransform>()->SizeDelta = {361, 221};
    Frames(1);
    ASSERT_EQ(c.size(), 9u);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect& piece = c[static_cast<std::size_t>(row * 3 + col)].Area;
            EXPECT_EQ(piece.X, std::round(piece.X));
            EXPECT_EQ(piece.Y, std::round(piece.Y));
            if (col > 0) {
                EXPECT_FLOAT_EQ(c[static_cast<std::size_t>(row * 3 + col - 1)].Area.XMax(), piece.X);
            }
            if (row > 0) {
                EXPECT_FLOAT_EQ(c[static_cast<std::size_t>((row - 1) * 3 + col)].Area.Y, piece.YMax());
            }
        }
}

TEST_F(GraphicTest, TextLinesAreAlignedInTheirBox) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* o = SceneObject::Create("Label", canvas->Owner());
    o->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {300, 200}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->FontSize = 20;
    text->Content = "ab\n광석";
    struct Case {
        ETextAlign Align;
        ETextVerticalAlign Vertical;
        float FirstX, FirstY, SecondX;
    };
    // Without a font the null backend sizes ASCII at 0.55 and Hangul at 1 em: 22 and 40 pixels wide.
    const Case cases[] = {
        {ETextAlign::Left, ETextVerticalAlign::Top, 100, 276, 100},
        {ETextAlign::Right, ETextVerticalAlign::Bottom, 378, 124, 360},
        {ETextAlign::Center, ETextVerticalAlign::Middle, 239, 200, 230},
    };
    for (const auto& c : cases) {
        text->Align = c.Align;
        text->VerticalAlign = c.Vertical;
        Frames(1);
        const auto& cmds = Null.Commands();
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_EQ(cmds[0].Text, "ab");
        EXPECT_EQ(cmds[1].Text, "광석");
        EXPECT_FLOAT_EQ(cmds[0].Area.X, c.FirstX);
        EXPECT_FLOAT_EQ(cmds[0].Area.Y, c.FirstY);
        EXPECT_FLOAT_EQ(cmds[1].Area.X, c.SecondX);
        EXPECT_FLOAT_EQ(cmds[1].Area.Y, c.FirstY - 24);
    }
    EXPECT_FLOAT_EQ(text->PreferredSize().X, 40);
    EXPECT_FLOAT_EQ(text->PreferredSize().Y, 48);
    // Broken UTF-8 is measured and drawn without trouble.
    text->Content = std::string("\xff\xfe") + "\xea\xb0";
    Frames(1);
    EXPECT_EQ(Null.Commands().size(), 1u);
}

// A label keeps its lines and widths between frames and works them out again when its text,
// its size or the canvas scale changes.
TEST_F(GraphicTest, ALabelFollowsChangesToItsTextSizeAndScale) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* o = SceneObject::Create("Label", canvas->Owner());
    o->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {200, 100}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->FontSize = 20;
    text->Align = ETextAlign::Right;
    text->Content = "abcd";
    Frames(1);
    struct Step {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Lines;
        float PixelSize;
        float Width;  // of the first line, at 0.55 em per ASCII glyph
        float Right;  // where every line ends: the box's right edge
    };
    const Step steps[] = {
        {"same", [] {}, {"abcd"}, 20, 44, 200},
        {"text", [text] { text->Content = "ab\nabcdef"; }, {"ab", "abcdef"}, 20, 22, 200},
        {"size", [text] { text->FontSize = 40; }, {"ab", "abcdef"}, 40, 44, 200},
        {"scale",
         [canvas] {
             canvas->ReferenceResolution = {1080, 1920};
         },
         {"ab", "abcdef"},
         20,
         22,
         100},
        {"same text again", [text] { text->Content = "ab\nabcdef"; }, {"ab", "abcdef"}, 20, 22, 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        Frames(1);
        const auto& cmds = Null.Commands();
        ASSERT_EQ(cmds.size(), step.Lines.size());
        for (std::size_t i = 0; i < cmds.size(); ++i) {
            EXPECT_EQ(cmds[i].Text, step.Lines[i]);
            EXPECT_FLOAT_EQ(cmds[i].Area.XMax(), step.Right);
        }
        EXPECT_FLOAT_EQ(cmds[0].PixelSize, step.PixelSize);
        EXPECT_FLOAT_EQ(cmds[0].Area.W, step.Width);
    }
    // A text of the same number of lines but other lengths.
    text->Content = "abcdefgh\na";
    Frames(1);
    ASSERT_EQ(Null.Commands().size(), 2u);
    EXPECT_FLOAT_EQ(Null.Commands()[0].Area.XMax(), 100);
    EXPECT_FLOAT_EQ(Null.Commands()[1].Area.XMax(), 100);
}

// Wrapped lines are placed one under the other inside the box by both alignments.
TEST_F(GraphicTest, WrappedLinesKeepBothAlignments) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* o = SceneObject::Create("Label", canvas->Owner());
    o->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {100, 200}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->FontSize = 20;
    text->Wrap = true;
    text->Content = "The mine never sleeps";  // 88, 55 and 66 pixels wide in a 100-pixel box
    struct Case {
        ETextAlign Align;
        ETextVerticalAlign Vertical;
        float X[3];
        float FirstY;
    };
    const Case cases[] = {
        {ETextAlign::Left, ETextVerticalAlign::Top, {100, 100, 100}, 276},
        {ETextAlign::Right, ETextVerticalAlign::Bottom, {112, 145, 134}, 148},
        {ETextAlign::Center, ETextVerticalAlign::Middle, {106, 123, 117}, 212},
    };
    for (const auto& c : cases) {
        text->Align = c.Align;
        text->VerticalAlign = c.Vertical;
        Frames(1);
        const auto& cmds = Null.Commands();
        ASSERT_EQ(cmds.size(), 3u);
        const char* lines[] = {"The mine", "never", "sleeps"};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cmds[i].Text, lines[i]);
            EXPECT_FLOAT_EQ(cmds[i].Area.X, c.X[i]) << lines[i];
            EXPECT_FLOAT_EQ(cmds[i].Area.Y, c.FirstY - 24 * static_cast<float>(i)) << lines[i];
        }
    }
}

TEST_F(GraphicTest, BestFitShrinksTheTextUntilItFitsItsBox) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* o = SceneObject::Create("Label", canvas->Owner());
    auto* rect = o->AddComponent<RectTransform>();
    auto* text = o->AddComponent<Text>();
    text->FontSize = 20;
    text->VerticalAlign = ETextVerticalAlign::Top;
    struct Case {
        const char* Name;
        std::string Content;
        Vector2 Box;
        bool Wrap, BestFit;
        float MinFontSize;
        float PixelSize;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"fits at its size",
         "The mine never sleeps",
         {300, 100},
         true,
         true,
         8,
         20,
         {"The mine never sleeps"}},
        {"off: overflows the box",
         "The mine never sleeps",
         {100, 50},
         true,
         false,
         8,
         20,
         {"The mine", "never", "sleeps"}},
        // At 16 pixels "never sleeps" is 105.6 wide: three lines, 57.6 high.
        {"wrapped: as large as two lines fit",
         "The mine never sleeps",
         {100, 50},
         true,
         true,
         8,
         15,
         {"The mine", "never sleeps"}},
        {"unwrapped: as large as the width allows",
         "Ore mined: 1234",
         {100, 100},
         false,
         true,
         8,
         12,
         {"Ore mined: 1234"}},
        {"too big even at the minimum",
         "The mine never sleeps",
         {30, 10},
         true,
         true,
         8,
         8,
         {"The", "mine", "never", "sleeps"}},
        {"a minimum above the size",
         "The mine never sleeps",
         {70, 10},
         true,
         true,
         30,
         20,
         {"The", "mine", "never", "sleeps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        rect->Place({0, 0}, {0, 0}, c.Box, {0, 0});
        text->Content = c.Content;
        text->Wrap = c.Wrap;
        text->BestFit = c.BestFit;
        text->MinFontSize = c.MinFontSize;
        Frames(1);
        const auto& cmds = Null.Commands();
        ASSERT_EQ(cmds.size(), c.Lines.size());
        for (std::size_t i = 0; i < cmds.size(); ++i) {
            EXPECT_EQ(cmds[i].Text, c.Lines[i]);
            EXPECT_FLOAT_EQ(cmds[i].PixelSize, c.PixelSize);
            EXPECT_NEAR(cmds[i].Area.Y, c.Box.Y - 1.2f * c.PixelSize * static_cast<float>(i + 1), 0.5f);
        }
    }
}

// Counts how often labels measure text, drawing into a null backend.
class CountingRenderer final : public IRenderer {
public:
    explicit CountingRenderer(NullRenderer& inInner) : _inner(inInner) {}
    Vector2 OutputSize() const override { return _inner.OutputSize(); }
    void BeginFrame(std::optional<Color> inClear) override { _inner.BeginFrame(inClear); }
    void DrawSprite(const SpriteDraw& inDraw) override { _inner.DrawSprite(inDraw); }
    void FillRect(const Rect& inRect, Color inColor) override { _inner.FillRect(inRect, inColor); }
    void DrawText(std::string_view inText, float inPixelSize, Color inColor, Vector2 inPosition) override {
        _inner.DrawText(inText, inPixelSize, inColor, inPosition);
    }
    Vector2 MeasureText(std::string_view inText, float inPixelSize) override {
        ++Measures;
        return _inner.MeasureText(inText, inPixelSize);
    }
    void SetClip(std::optional<Rect> inClip) override { _inner.SetClip(inClip); }
    void EndFrame() override { _inner.EndFrame(); }
    int Measures = 0;

private:
    NullRenderer& _inner;
};

// A wrapping, shrinking label keeps its lines from frame to frame and breaks them again only
// when its text, its size, its box, the canvas scale or the backend changes.
TEST_F(GraphicTest, AWrappedLabelBreaksAgainOnlyWhenWhatItDependsOnChanges) {
    CountingRenderer first(Null), second(Null);
    Render.SetRenderer(&first);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* o = SceneObject::Create("Label", canvas->Owner());
    auto* rect = o->AddComponent<RectTransform>();
    rect->Place({0, 0}, {0, 0}, {100, 200}, {0, 0});
    auto* text = o->AddComponent<Text>();
    text->FontSize = 20;
    text->Wrap = true;
    text->BestFit = true;
    text->Content = "The mine never sleeps";
    Frames(1);
    CountingRenderer* current = &first;
    struct Step {
        const char* Name;
        std::function<void()> Change;
        bool BreaksAgain;
        std::size_t Lines;
    };
    const Step steps[] = {
        {"nothing", [] {}, false, 3},
        {"moved",
         [rect] {
             rect->AnchoredPosition = {40, 300};
         },
         false, 3},
        {"tinted", [text] { text->Tint = Color::FromBytes(200, 10, 10); }, false, 3},
        {"aligned", [text] { text->Align = ETextAlign::Left; }, false, 3},
        {"wider",
         [rect] {
             rect->SizeDelta = {300, 200};
         },
         true, 1},
        {"lower",
         [rect] {
             rect->SizeDelta = {300, 20};
         },
         true, 1},
        {"text", [text] { text->Content = "The mine never sleeps at all"; }, true, 1},
        {"same text", [text] { text->Content = "The mine never sleeps at all"; }, false, 1},
        {"font size", [text] { text->FontSize = 30; }, true, 1},
        {"minimum size", [text] { text->MinFontSize = 4; }, true, 1},
        {"scale",
         [canvas] {
             canvas->ReferenceResolution = {1080, 1920};
         },
         true, 1},
        {"no shrinking", [text] { text->BestFit = false; }, true, 2},
        {"no wrapping", [text] { text->Wrap = false; }, true, 1},
        {"renderer", [this, &current, &second] { Render.SetRenderer(current = &second); }, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        const int before = current->Measures;
        Frames(1);
        EXPECT_EQ(current->Measures > before, step.BreaksAgain);
        EXPECT_EQ(Null.Commands().size(), step.Lines);
        // Settled again on the next frame.
        const int settled = current->Measures;
        Frames(1);
        EXPECT_EQ(current->Measures, settled);
    }
}

}  // namespace
}  // namespace dv::test
