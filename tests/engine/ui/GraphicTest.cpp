// What images and labels ask the backend to draw.
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <functional>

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

}  // namespace
}  // namespace dv::test
