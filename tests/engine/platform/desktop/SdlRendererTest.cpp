// The SDL2 backend drawing into a software surface (no display needed): what
// lands in the pixels for plain, mirrored, turned, tinted and clipped pictures,
// text with the interface font, the PNG written from a capture, frames that
// start like the last one drawn from the kept picture of that start, sprites'
// notes of their prepared pictures, and see-through fills and pictures put down by the backend.
#include "engine/platform/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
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
        Drawer = Fresh();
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
        const std::size_t i =
            (row * static_cast<std::size_t>(inFrame.Width) + static_cast<std::size_t>(inX)) * 4;
        return Color::FromBytes(inFrame.Pixels[i], inFrame.Pixels[i + 1], inFrame.Pixels[i + 2],
                                inFrame.Pixels[i + 3]);
    }
    /// With inDirect, the frame's allowance of prepared pictures is used up first, so the
    /// picture goes through SDL's own scaling and turning instead.
    FrameCapture Draw(const SpriteDraw& inDraw, bool inDirect = false) {
        // A fresh backend, so nothing prepared earlier is reused.
        if (inDirect) Drawer = Fresh();
        Drawer->BeginFrame(Color::Black());
        for (int i = 0; inDirect && i < 40; ++i)
            Drawer->DrawSprite(Halves({0, 0, 1.f + static_cast<float>(i), 1}));
        Drawer->FillRect({0, 0, 100, 1}, Color::Black());
        Drawer->DrawSprite(inDraw);
        auto frame = Drawer->Capture();
        Drawer->EndFrame();
        EXPECT_TRUE(frame.has_value());
        return frame.value_or(FrameCapture{});
    }
    std::unique_ptr<SdlRenderer> Fresh() const {
        return std::make_unique<SdlRenderer>(Native, FindInterfaceFont(), Surface->format->format);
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
            EXPECT_EQ(At(f, static_cast<int>(c.RedAt.X), static_cast<int>(c.RedAt.Y)), red)
                << c.Name << direct;
            EXPECT_EQ(At(f, static_cast<int>(c.BlueAt.X), static_cast<int>(c.BlueAt.Y)), blue)
                << c.Name << direct;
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
    const std::size_t lastRow =
        static_cast<std::size_t>(f->Height - 1) * static_cast<std::size_t>(f->Width) * 4;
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
    const auto path =
        std::filesystem::temp_directory_path() / ("deepvein-capture-" + std::to_string(::getpid()) + ".png");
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
    EXPECT_EQ(std::vector<std::uint8_t>(bottomLeft, bottomLeft + 3),
              (std::vector<std::uint8_t>{200, 100, 50}));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(SavePng(FrameCapture{}, path.string()));
}

// A frame of backdrops that stay, a clip, a see-through veil and text, then a picture that moves.
struct StillScene {
    std::shared_ptr<Texture> Backdrop = SpriteFactory::NewTexture(4, 4, "backdrop");
    Color VeilTint{0.2f, 0.4f, 0.9f, 0.5f};
    bool Clear = true;
    bool Clipped = true;
    StillScene() {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                Backdrop->SetPixel(
                    x, y,
                    Color::FromBytes(static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 90,
                                     static_cast<std::uint8_t>(x == 3 ? 128 : 255)));
    }
    void Draw(SdlRenderer& inDrawer, const Texture& inMoving, float inMovingX) const {
        inDrawer.BeginFrame(Clear ? std::optional(Color::FromBytes(30, 30, 30)) : std::nullopt);
        SpriteDraw back;
        back.Image = Backdrop.get();
        back.Source = {0, 0, 4, 4};
        back.Target = {0, 0, 100, 80};
        inDrawer.DrawSprite(back);
        back.Target = {20, 10, 50, 30};
        back.Tint = VeilTint;
        inDrawer.DrawSprite(back);
        if (Clipped) inDrawer.SetClip(Rect{0, 0, 70, 80});
        inDrawer.FillRect({10, 50, 80, 20}, {1, 1, 1, 0.25f});
        inDrawer.DrawText("ore", 16, Color::White(), {12, 52});
        inDrawer.SetClip(std::nullopt);
        SpriteDraw moving;
        moving.Image = &inMoving;
        moving.Source = {0, 0, 2, 1};
        moving.Target = {inMovingX, 20, 20, 10};
        inDrawer.DrawSprite(moving);
    }
};

TEST_F(SdlRendererTest, AFrameStartingLikeTheLastIsDrawnFromItsKeptStartWithTheSamePixels) {
    // What changes between frames, and whether the kept start still serves the frame after it.
    struct Case {
        const char* Name;
        void (*Change)(StillScene&);
        /// Whether the change reaches the start, and whether later frames keep a start again.
        bool Redrawn, Reused;
    };
    const Case cases[] = {
        {"nothing but the moving picture", [](StillScene&) {}, false, true},
        {"a backdrop's pixels",
         [](StillScene& s) { s.Backdrop->SetPixel(1, 1, Color::FromBytes(250, 0, 0)); }, true, true},
        {"a backdrop's tint", [](StillScene& s) { s.VeilTint.A = 0.75f; }, true, true},
        {"the clip", [](StillScene& s) { s.Clipped = false; }, true, true},
        {"no clear", [](StillScene& s) { s.Clear = false; }, true, false},
    };
    for (const Case& c : cases) {
        StillScene scene;
        Drawer = Fresh();
        // The same frames from a backend that never keeps a start (no target format given).
        SDL_Surface* plainSurface = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* plainNative = SDL_CreateSoftwareRenderer(plainSurface);
        auto plain = std::make_unique<SdlRenderer>(plainNative, FindInterfaceFont());
        for (int frame = 0; frame < 8; ++frame) {
            if (frame == 4) c.Change(scene);
            const float x = 5.f + 7.f * static_cast<float>(frame);
            scene.Draw(*Drawer, *Image, x);
            const auto kept = Drawer->Capture();
            Drawer->EndFrame();
            scene.Draw(*plain, *Image, x);
            const auto direct = plain->Capture();
            plain->EndFrame();
            ASSERT_TRUE(kept && direct);
            EXPECT_EQ(kept->Pixels, direct->Pixels) << c.Name << ", frame " << frame;
            EXPECT_EQ(plain->ReusedDraws(), 0);
            // The first frame has no last one, the second draws the start into the picture, and
            // a change redraws it; a frame that does not clear keeps nothing.
            const bool settled = frame >= 2 && (frame < 4 || (c.Reused && (frame >= 6 || !c.Redrawn)));
            const bool drawnAnew = frame < 2 || (c.Redrawn && frame == 4) || (!c.Reused && frame > 4);
            if (settled) {
                EXPECT_GT(Drawer->ReusedDraws(), 0) << c.Name << ", frame " << frame;
            }
            if (drawnAnew) {
                EXPECT_EQ(Drawer->ReusedDraws(), 0) << c.Name << ", frame " << frame;
            }
        }
        plain.reset();
        SDL_DestroyRenderer(plainNative);
        SDL_FreeSurface(plainSurface);
    }
}

// A capture taken while draws are held back sees them; drawing after it goes on as usual.
TEST_F(SdlRendererTest, ACaptureInTheMiddleOfAHeldStartSeesIt) {
    for (int frame = 0; frame < 3; ++frame) {
        Drawer->BeginFrame(Color::Black());
        Drawer->FillRect({0, 0, 50, 80}, Color::FromBytes(0, 200, 0));
        const auto half = Drawer->Capture();
        Drawer->FillRect({50, 0, 50, 80}, Color::FromBytes(0, 0, 200));
        const auto whole = Drawer->Capture();
        Drawer->EndFrame();
        ASSERT_TRUE(half && whole);
        EXPECT_EQ(At(*half, 10, 10), Color::FromBytes(0, 200, 0)) << frame;
        EXPECT_EQ(At(*half, 60, 10), Color::Black()) << frame;
        EXPECT_EQ(At(*whole, 60, 10), Color::FromBytes(0, 0, 200)) << frame;
    }
    EXPECT_GT(Drawer->ReusedDraws(), 0);
}

// A sprite's note leads the backend to the picture it prepared last frame; once the draw changes,
// the picture is given back or another backend draws, the note must not be followed.
TEST_F(SdlRendererTest, ASpritesNoteNeverLeadsToAPictureThatNoLongerFits) {
    struct Case {
        const char* Name;
        std::function<void(SpriteDraw&)> Change;
    };
    const Case cases[] = {
        {"nothing", [](SpriteDraw&) {}},
        {"the tint",
         [](SpriteDraw& d) {
             d.Tint = {0.5f, 1, 0.25f, 0.75f};
         }},
        {"the size", [](SpriteDraw& d) { d.Target.W = 30; }},
        {"the turn", [](SpriteDraw& d) { d.Rotation = 33; }},
        {"the mirroring", [](SpriteDraw& d) { d.FlipX = true; }},
        {"the image's pixels", [this](SpriteDraw&) { Image->SetPixel(0, 0, Color::FromBytes(0, 250, 0)); }},
        {"the image",
         [](SpriteDraw& d) {
             static const auto other = [] {
                 auto t = SpriteFactory::NewTexture(2, 1, "other");
                 t->Fill(Color::FromBytes(250, 250, 0));
                 return t;
             }();
             d.Image = other.get();
         }},
        // Long enough unseen for the prepared picture to be given back.
        {"a long pause",
         [this](SpriteDraw&) {
             for (int i = 0; i < 300; ++i) {
                 Drawer->BeginFrame(Color::Black());
                 Drawer->EndFrame();
             }
         }},
        {"another backend", [this](SpriteDraw&) { Drawer = Fresh(); }},
    };
    for (const Case& c : cases) {
        Drawer = Fresh();
        Image->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
        SDL_Surface* plainSurface = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* plainNative = SDL_CreateSoftwareRenderer(plainSurface);
        auto plain =
            std::make_unique<SdlRenderer>(plainNative, FindInterfaceFont(), plainSurface->format->format);
        DrawMemo memo;
        SpriteDraw d = Halves({30, 30, 40, 20});
        d.Rotation = 10;
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == 2) c.Change(d);
            SpriteDraw noted = d;
            noted.Memo = &memo;
            for (auto [drawer, draw] : {std::pair{Drawer.get(), noted}, std::pair{plain.get(), d}}) {
                drawer->BeginFrame(Color::Black());
                drawer->DrawSprite(draw);
            }
            const auto followed = Drawer->Capture();
            const auto fresh = plain->Capture();
            Drawer->EndFrame();
            plain->EndFrame();
            ASSERT_TRUE(followed && fresh);
            EXPECT_EQ(followed->Pixels, fresh->Pixels) << c.Name << ", frame " << frame;
        }
        plain.reset();
        SDL_DestroyRenderer(plainNative);
        SDL_FreeSurface(plainSurface);
    }
}

// See-through fills are blended by the backend itself on a software target; the bytes must be
// SDL's own, on targets with and without alpha, clipped or not, cut by the edges or not.
TEST_F(SdlRendererTest, SeeThroughFillsLeaveTheBytesSdlWouldLeave) {
    struct Fill {
        Rect Box;
        Color Ink;
        std::optional<Rect> Clip;
    };
    const std::vector<Fill> fills = {
        {{0, 0, 100, 80}, {0.1f, 0.2f, 0.3f, 0.5f}, std::nullopt},
        {{10.6f, 5.4f, 30.7f, 20.2f}, {1, 0.5f, 0, 0.01f}, std::nullopt},
        {{-7.5f, 60, 40, 40}, {0.9f, 0.9f, 1, 0.996f}, std::nullopt},
        {{20, 20, 70, 50}, {0, 1, 0.5f, 0.33f}, Rect{25.5f, 10, 30, 30}},
        {{90, 70, 0.2f, 0.4f}, {1, 1, 1, 0.75f}, std::nullopt},
        {{0, 0, 50, 50}, {1, 0, 0, 0.5f}, Rect{60, 60, 10, 10}},
        // Over white and black, where every rounding of the blend shows.
        {{0, 70, 100, 5}, Color::White(), std::nullopt},
        {{0, 75, 100, 5}, Color::Black(), std::nullopt},
        {{0, 70, 100, 10}, {0.2f, 0.4f, 0.6f, 0.5f}, std::nullopt},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* surfaces[2] = {SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format),
                                    SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format)};
        SDL_Renderer* natives[2] = {SDL_CreateSoftwareRenderer(surfaces[0]),
                                    SDL_CreateSoftwareRenderer(surfaces[1])};
        {
            // The first blends itself; the second, not told its surface, leaves the fills to SDL.
            SdlRenderer own(natives[0], FindInterfaceFont(), format, surfaces[0]);
            SdlRenderer sdl(natives[1], FindInterfaceFont());
            for (int frame = 0; frame < 3; ++frame)
                for (SdlRenderer* drawer : {&own, &sdl}) {
                    drawer->BeginFrame(Color::FromBytes(30, 60, 90));
                    // A picture that moves first: the fills are drawn every frame, not kept.
                    drawer->DrawSprite(Halves({static_cast<float>(frame), 0, 10, 10}));
                    SpriteDraw back = Halves({0, 0, 100, 80});
                    back.Tint = {1, 1, 1, 0.6f};
                    drawer->DrawSprite(back);
                    for (const Fill& f : fills) {
                        drawer->SetClip(f.Clip);
                        drawer->FillRect(f.Box, f.Ink);
                    }
                    drawer->SetClip(std::nullopt);
                    drawer->EndFrame();
                }
        }
        for (int y = 0; y < 80; ++y) {
            const auto* a = static_cast<const Uint8*>(surfaces[0]->pixels) + y * surfaces[0]->pitch;
            const auto* b = static_cast<const Uint8*>(surfaces[1]->pixels) + y * surfaces[1]->pitch;
            ASSERT_EQ(std::vector<Uint8>(a, a + 400), std::vector<Uint8>(b, b + 400))
                << SDL_GetPixelFormatName(format) << ", row " << y;
        }
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(natives[i]);
            SDL_FreeSurface(surfaces[i]);
        }
    }
}

TEST_F(SdlRendererTest, PicturesAndTextPutDownStraightLeaveTheBytesSdlWouldLeave) {
    // Pixel art with holes (each pixel opaque or clear), a solid block, and a soft edge that must
    // still go through SDL's blend.
    auto masked = SpriteFactory::NewTexture(7, 5, "holes");
    auto solid = SpriteFactory::NewTexture(3, 3, "block");
    auto soft = SpriteFactory::NewTexture(4, 1, "soft");
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            masked->SetPixel(
                x, y, (x + 2 * y) % 3 == 0 ? Color::Clear() : Color::FromBytes(40 * x, 50 * y, 200, 255));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) solid->SetPixel(x, y, Color::FromBytes(10 + 80 * x, 200, 30 * y));
    for (int x = 0; x < 4; ++x) soft->SetPixel(x, 0, Color::FromBytes(250, 120, 5, 60 * x + 10));
    struct Picture {
        const Texture* Image;
        Rect Target;
        float Rotation = 0;
        bool FlipX = false;
        float Alpha = 1;
        std::optional<Rect> Clip;
    };
    const std::optional<Rect> none;
    const std::vector<Picture> pictures = {
        {masked.get(), {5, 5, 7, 5}, 0, false, 1, none},
        {masked.get(), {20, 10, 30, 22}, 0, false, 1, none},
        {masked.get(), {40, 30, 21, 15}, 30, true, 1, none},
        {masked.get(), {-6, 60, 14, 10}, 0, false, 1, none},
        {masked.get(), {85, 70, 20, 20}, 0, false, 1, Rect{60, 50, 33, 25}},
        {masked.get(), {50, 40, 14, 10}, 0, false, 0.5f, none},
        {solid.get(), {60, 5, 9, 9}, 0, false, 1, none},
        {solid.get(), {95, -3, 9, 9}, 0, false, 1, none},
        {solid.get(), {10, 30, 12, 12}, 45, false, 1, none},
        {soft.get(), {0, 20, 40, 6}, 0, false, 1, none},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surfaces[2] = {SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format),
                                    SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format)};
        SDL_Renderer* natives[2] = {SDL_CreateSoftwareRenderer(surfaces[0]),
                                    SDL_CreateSoftwareRenderer(surfaces[1])};
        // Under the pictures, bytes that differ in every channel, the top one too.
        for (SDL_Surface* s : surfaces)
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 100; ++x)
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                        static_cast<Uint32>((x * 2654435761u) ^ (y * 40503u));
        {
            // The first copies straight; the second, not told its surface, leaves them to SDL.
            SdlRenderer own(natives[0], FindInterfaceFont(), format, surfaces[0]);
            SdlRenderer sdl(natives[1], FindInterfaceFont());
            for (int frame = 0; frame < 3; ++frame)
                for (SdlRenderer* drawer : {&own, &sdl}) {
                    // Not cleared: each frame goes over what the last left.
                    drawer->BeginFrame(std::nullopt);
                    for (const Picture& p : pictures) {
                        SpriteDraw d;
                        d.Image = p.Image;
                        d.Source = {0, 0, static_cast<float>(p.Image->Width()),
                                    static_cast<float>(p.Image->Height())};
                        d.Target = {p.Target.X + static_cast<float>(frame), p.Target.Y, p.Target.W,
                                    p.Target.H};
                        d.Pivot = d.Target.Center();
                        d.Rotation = p.Rotation;
                        d.FlipX = p.FlipX;
                        d.Tint.A = p.Alpha;
                        drawer->SetClip(p.Clip);
                        drawer->DrawSprite(d);
                    }
                    // Text is soft at every edge; a clip, a fraction of a pixel and the screen's edge.
                    drawer->SetClip(Rect{10, 0, 70, 60});
                    drawer->DrawText("Gold 1.5K", 14, Color::FromBytes(250, 230, 90), {3.6f, 40.3f});
                    drawer->SetClip(std::nullopt);
                    drawer->DrawText("광산 Mine", 17.4f, Color::White(),
                                     {-5.5f + static_cast<float>(frame), 2.7f});
                    drawer->DrawText("faded", 12, {0.2f, 0.9f, 0.4f, 0.6f}, {60, 60});
                    drawer->SetClip(std::nullopt);
                    drawer->EndFrame();
                }
        }
        for (int y = 0; y < 80; ++y) {
            const auto* a = static_cast<const Uint8*>(surfaces[0]->pixels) + y * surfaces[0]->pitch;
            const auto* b = static_cast<const Uint8*>(surfaces[1]->pixels) + y * surfaces[1]->pitch;
            ASSERT_EQ(std::vector<Uint8>(a, a + 400), std::vector<Uint8>(b, b + 400)) << "row " << y;
        }
        for (int i = 0; i < 2; ++i) {
            SDL_DestroyRenderer(natives[i]);
            SDL_FreeSurface(surfaces[i]);
        }
    }
}

}  // namespace
}  // namespace dv::test
