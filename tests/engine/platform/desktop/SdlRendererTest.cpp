// The SDL2 backend drawing into a software surface (no display needed): what
// lands in the pixels for plain, mirrored, turned, tinted and clipped pictures,
// text with the interface font, and the PNG written from a capture.
#include "engine/platform/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/TextLines.h"

namespace dv::test {
namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    SdlRendererTest() {
        Surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        Native = SDL_CreateSoftwareRenderer(Surface);
        Drawer = std::make_unique<SdlRenderer>(Native, FindInterfaceFont());
        // Left half red, right half blue: mirroring and turning show in where the colours land.
        Image = SpriteFactory::NewTexture(2, 1, "halves");
        Image->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
        Image->SetPixel(1, 0, Color::FromBytes(0, 0, 255));
    }
    ~SdlRendererTest() override {
        Drawer.reset();
        SDL_DestroyRenderer(Native);
        SDL_FreeSurface(Surface);
    }
    /// Pixel at (x, y) of the last capture, y counted from the bottom like the game does.
    Color At(const FrameCapture& inFrame, int inX, int inY) const {
        const std::size_t row = static_cast<std::size_t>(inFrame.Height - 1 - inY);
        const std::size_t i = (row * static_cast<std::size_t>(inFrame.Width) + static_cast<std::size_t>(inX)) * 4;
        return Color::FromBytes(inFrame.Pixels[i], inFrame.Pixels[i + 1], inFrame.Pixels[i + 2], inFrame.Pixels[i + 3]);
    }
    /// With inDirect, the frame's allowance of prepared pictures is used up first, so the
    /// picture goes through SDL's own scaling and turning instead.
    FrameCapture Draw(const SpriteDraw& inDraw, bool inDirect = false) {
        // A fresh backend, so nothing prepared earlier is reused.
        if (inDirect) Drawer = std::make_unique<SdlRenderer>(Native, FindInterfaceFont());
        Drawer->BeginFrame(Color::Black());
        for (int i = 0; inDirect && i < 40; ++i) Drawer->DrawSprite(Halves({0, 0, 1.f + static_cast<float>(i), 1}));
        Drawer->FillRect({0, 0, 100, 1}, Color::Black());
        Drawer->DrawSprite(inDraw);
        auto frame = Drawer->Capture();
        Drawer->EndFrame();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(FrameCapture{});
    }
    SpriteDraw Halves(Rect inTarget) const {
        SpriteDraw d;
        d.Image = Image.get();
        d.Source = {0, 0, 2, 1};
        d.Target = inTarget;
        d.Pivot = inTarget.Center();
        return d;
    }

    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Native = nullptr;
    std::unique_ptr<SdlRenderer> Drawer;
    std::shared_ptr<Texture> Image;
};

TEST_F(SdlRendererTest, PicturesLandWhereAndHowTheyAreAsked) {
    const Color red = Color::FromBytes(255, 0, 0), blue = Color::FromBytes(0, 0, 255), black = Color::Black();
    struct Case {
        const char* Name;
        bool FlipX;
        float Rotation;
        Vector2 RedAt, BlueAt;
    };
    // The target is 40 x 20 at (30, 30): the centre is (50, 40).
    const Case cases[] = {
        {"plain", false, 0, {40, 40}, {60, 40}},
        {"mirrored", true, 0, {60, 40}, {40, 40}},
        {"a quarter turn counter-clockwise", false, 90, {50, 30}, {50, 50}},
        {"mirrored and turned", true, 90, {50, 50}, {50, 30}},
    };
    for (bool direct : {false, true})
        for (const auto& c : cases) {
            SpriteDraw d = Halves({30, 30, 40, 20});
            d.FlipX = c.FlipX;
            d.Rotation = c.Rotation;
            const FrameCapture f = Draw(d, direct);
            EXPECT_EQ(At(f, static_cast<int>(c.RedAt.X), static_cast<int>(c.RedAt.Y)), red) << c.Name << direct;
            EXPECT_EQ(At(f, static_cast<int>(c.BlueAt.X), static_cast<int>(c.BlueAt.Y)), blue) << c.Name << direct;
            EXPECT_EQ(At(f, 5, 5), black) << c.Name;
        }
    // Outside an unturned target nothing is touched; a tint multiplies, a half alpha blends.
    SpriteDraw tinted = Halves({30, 30, 40, 20});
    tinted.Tint = {1, 1, 1, 0.5f};
    const FrameCapture f = Draw(tinted);
    EXPECT_NEAR(At(f, 40, 40).R, 0.5f, 0.02f);
    EXPECT_EQ(At(f, 29, 40), black);
    EXPECT_EQ(At(f, 40, 50), black);
}

TEST_F(SdlRendererTest, FillsAndClipsUseBottomLeftCoordinates) {
    Drawer->BeginFrame(Color::Black());
    Drawer->SetClip(Rect{0, 0, 50, 80});
    Drawer->FillRect({10, 0, 80, 10}, Color::FromBytes(0, 255, 0));  // a bar along the bottom, half clipped
    Drawer->SetClip(std::nullopt);
    Drawer->FillRect({0, 70, 10, 10}, {1, 1, 1, 0.5f});  // top-left corner, half see-through
    const auto f = Drawer->Capture();
    Drawer->EndFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(At(*f, 20, 5), Color::FromBytes(0, 255, 0));
    EXPECT_EQ(At(*f, 60, 5), Color::Black());
    EXPECT_NEAR(At(*f, 5, 75).G, 0.5f, 0.02f);
    EXPECT_EQ(At(*f, 5, 65), Color::Black());
    // Captures come with the top row first, like the PNG.
    const std::size_t lastRow = static_cast<std::size_t>(f->Height - 1) * static_cast<std::size_t>(f->Width) * 4;
    EXPECT_EQ(f->Pixels[lastRow + 20 * 4 + 1], 255);
}

TEST_F(SdlRendererTest, KoreanTextIsDrawnAndMissingGlyphsDoNoHarm) {
    if (!Drawer->HasFont()) GTEST_SKIP() << "no interface font installed";
    const Vector2 latin = Drawer->MeasureText("ab", 20);
    const Vector2 korean = Drawer->MeasureText("광석", 20);
    EXPECT_GT(latin.X, 0);
    EXPECT_GT(korean.X, latin.X);  // Hangul glyphs are a full em wide
    EXPECT_FLOAT_EQ(korean.Y, 24);
    Drawer->BeginFrame(Color::Black());
    Drawer->DrawText("광석", 20, Color::White(), {10, 10});
    // Hieroglyphs and a lone broken byte: the font lacks them, nothing may break.
    Drawer->DrawText("\xF0\x93\x80\x80 \xff", 20, Color::White(), {10, 50});
    EXPECT_GT(Drawer->MeasureText("\xF0\x93\x80\x80", 20).X, 0);
    const auto f = Drawer->Capture();
    Drawer->EndFrame();
    ASSERT_TRUE(f);
    int lit = 0;
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 10 + static_cast<int>(korean.X); ++x) lit += At(*f, x, y).R > 0.5f;
    EXPECT_GT(lit, 40);
}

// Lines broken by the interface font's own widths stay inside their box when drawn.
TEST_F(SdlRendererTest, WrappedLinesFitTheirBoxWithTheInterfaceFont) {
    if (!Drawer->HasFont()) GTEST_SKIP() << "no interface font installed";
    const std::string japanese = "鉱石を全部売りました。";
    std::vector<TextLine> lines;
    BreakTextLines(japanese, 20, 60, *Drawer, lines);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const TextLine& l : lines) {
        const std::string line = japanese.substr(l.Offset, l.Length);
        joined += line;
        EXPECT_LE(l.Width, 60) << line;
        EXPECT_FLOAT_EQ(l.Width, Drawer->MeasureText(line, 20).X) << line;
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with a full stop";
    }
    EXPECT_EQ(joined, japanese);

    Drawer->BeginFrame(Color::Black());
    for (std::size_t i = 0; i < 3; ++i)
        Drawer->DrawText(japanese.substr(lines[i].Offset, lines[i].Length), 20, Color::White(),
                         {0, 56 - 24 * static_cast<float>(i)});
    const auto f = Drawer->Capture();
    Drawer->EndFrame();
    ASSERT_TRUE(f);
    int inside = 0, outside = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) (x < 62 ? inside : outside) += At(*f, x, y).R > 0.25f;
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRendererTest, ACaptureSavedAsPngReadsBackTheSame) {
    Drawer->BeginFrame(Color::FromBytes(10, 20, 30));
    Drawer->FillRect({0, 0, 10, 10}, Color::FromBytes(200, 100, 50));
    const auto f = Drawer->Capture();
    Drawer->EndFrame();
    ASSERT_TRUE(f);
    const auto path = std::filesystem::temp_directory_path() / ("deepvein-capture-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SavePng(*f, path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 100);
    EXPECT_EQ(rgba->h, 80);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(std::vector<std::uint8_t>(px, px + 3), (std::vector<std::uint8_t>{10, 20, 30}));  // top-left
    const std::uint8_t* bottomLeft = px + 79 * rgba->pitch;
    EXPECT_EQ(std::vector<std::uint8_t>(bottomLeft, bottomLeft + 3), (std::vector<std::uint8_t>{200, 100, 50}));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(SavePng(FrameCapture{}, path.string()));
}

}  // namespace
}  // namespace dv::test
