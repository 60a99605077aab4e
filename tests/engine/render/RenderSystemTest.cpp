// The frame as the null backend sees it: cameras, overlays, captures.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace dv::test {
namespace {

class RecordingOverlay final : public IRenderOverlay {
public:
    explicit RecordingOverlay(Color inColor) : _color(inColor) {}
    void DrawOverlay(IRenderer& inRenderer) override { inRenderer.FillRect({0, 0, 5, 5}, _color); }

private:
    Color _color;
};

using RenderSystemTest = RenderTest;

TEST_F(RenderSystemTest, EveryCameraDrawsItsViewThenOverlaysGoOnTop) {
    Camera* main = MakeCamera({0, 0, -10}, 480);
    main->BackgroundColor = Color::FromBytes(10, 20, 30);
    auto* second = SceneObject::Create("Second")->AddComponent<Camera>();
    second->OrthographicSize = 480;
    second->Depth = 1;
    second->Owner()->SetPosition({1000, 0, -10});
    auto* near = SceneObject::Create("near")->AddComponent<SpriteRenderer>();
    near->SortingOrder = 100;
    auto* far = SceneObject::Create("far")->AddComponent<SpriteRenderer>();
    far->Owner()->SetPosition({1000, 0, 0});
    RecordingOverlay upper(Color::FromBytes(0, 0, 255)), lower(Color::FromBytes(0, 255, 0));
    Render.AddOverlay(&upper, 10);
    Render.AddOverlay(&lower, 5);

    Frames(1);
    EXPECT_EQ(Null.LastClear(), main->BackgroundColor);
    const auto& c = Null.Commands();
    ASSERT_EQ(c.size(), 4u);
    // The first camera's one sprite, then the second's, then the overlays by their order.
    EXPECT_FLOAT_EQ(c[0].Area.X, 269.5f);
    EXPECT_FLOAT_EQ(c[1].Area.X, 269.5f);
    EXPECT_EQ(c[2].Tint, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(c[3].Tint, Color::FromBytes(0, 0, 255));
    EXPECT_EQ(Render.LastFrame().Cameras, 2);
    EXPECT_EQ(Render.LastFrame().SpritesCulled, 2);  // each camera misses the other's sprite
    // A scene that covers every pixel skips the clear.
    main->ClearBackground = false;
    Frames(1);
    EXPECT_FALSE(Null.LastClear().has_value());
    Render.RemoveOverlay(&upper);
    Render.RemoveOverlay(&lower);
}

TEST_F(RenderSystemTest, ACaptureWaitsForItsTimeAndTellsWhenTheBackendCannotReadBack) {
    int unavailable = 0, captured = 0;
    std::int64_t frameOfCapture = 0;
    Render.RequestCapture(
        0.5, [&](const FrameCapture&) { ++captured; },
        [&] {
            ++unavailable;
            frameOfCapture = Time::FrameCount();
        });
    Frames(29);  // up to 29/60 s
    EXPECT_EQ(unavailable, 0);
    EXPECT_TRUE(Render.CapturePending());
    Frames(5);
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(captured, 0);
    EXPECT_EQ(frameOfCapture, 30);  // the frame drawn at exactly 0.5 s
    EXPECT_FALSE(Render.CapturePending());
}

// Frames no one watches are not drawn; a picture asked for is still drawn at its time.
TEST_F(RenderSystemTest, UnwatchedFramesAreDrawnOnlyForAPicture) {
    MakeCamera();
    SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    Screen::SetWatched(false);
    Frames(3);
    EXPECT_TRUE(Null.Commands().empty());
    EXPECT_EQ(Render.LastFrame().Cameras, 0);
    int unavailable = 0;
    Render.RequestCapture(Time::GameTime() + 0.1, nullptr, [&] { ++unavailable; });
    Frames(1);
    EXPECT_EQ(Null.Commands().size(), 1u) << "a frame before the picture is drawn too, cheaply";
    Frames(6);
    EXPECT_EQ(unavailable, 1);
    Screen::SetWatched(true);
    Frames(1);
    EXPECT_EQ(Null.Commands().size(), 1u);
    EXPECT_EQ(Render.LastFrame().SpritesDrawn, 1);
}

TEST_F(RenderSystemTest, TheNullBackendKeepsNoMoreTextBuffersThanAFrameDraws) {
    // Sprites, rectangles and texts every frame: only the texts' buffers are worth keeping.
    for (int frame = 0; frame < 50; ++frame) {
        Null.BeginFrame(Color::Black());
        for (int i = 0; i < 20; ++i) Null.DrawSprite({});
        for (int i = 0; i < 10; ++i) Null.FillRect({0, 0, 1, 1}, Color::White());
        for (int i = 0; i < (frame % 2 ? 3 : 2); ++i)
            Null.DrawText("Shaft 12: 1.25aa gold/s", 14, Color::White(), {0, 0});
        Null.EndFrame();
    }
    EXPECT_LE(Null.SpareTexts(), 3u);
    ASSERT_EQ(Null.Commands().size(), 33u);
    EXPECT_EQ(Null.Commands().back().Text, "Shaft 12: 1.25aa gold/s");
}

TEST_F(RenderSystemTest, TheScreenFollowsTheBackend) {
    Null.SetOutputSize({1080, 1920});
    Frames(1);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 1920);
    EXPECT_EQ(Null.Totals().Frames, 1);
}

}  // namespace
}  // namespace dv::test
