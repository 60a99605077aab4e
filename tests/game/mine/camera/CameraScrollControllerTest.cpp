// Vertical camera scrolling: drag direction and distance at any pointer rate, the wheel, limits,
// speed floor, no manager.
#include "game/mine/camera/CameraScrollController.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "game/mine/camera/InputManager.h"
#include "tests/engine/render/RenderFixture.h"

namespace deepvein {
namespace {

using dv::SceneObject;

class CameraScrollControllerTest : public dv::test::RenderTest {
protected:
    void SetUp() override {
        Camera = MakeCamera({0, 0, -10}, 480);
        InputManager::Instance();
        auto* rock = SceneObject::Create("Rock");
        rock->AddComponent<dv::BoxCollider2D>()->Size = {10000, 100000};
        Scroll = SceneObject::Create("Scroller")->AddComponent<CameraScrollController>();
        Scroll->_scrollSpeed = 960;  // one world unit per pixel of drag on a 960-pixel screen
        Scroll->SetScrollRange(-5000, 5000);
        Frames(1);
    }
    float CameraY() const { return Camera->Owner()->Position().Y; }
    /// Press, one move, release: one drag event with the whole distance.
    void Flick(float inFromY, float inToY) {
        Input.PushMouseButton(0, true, {270, inFromY});
        Frames(1);
        Input.PushMouseMove({270, inToY});
        Frames(1);
        Input.PushMouseButton(0, false, {270, inToY});
        Frames(1);
    }

    dv::Camera* Camera = nullptr;
    CameraScrollController* Scroll = nullptr;
};

TEST_F(CameraScrollControllerTest, TheContentFollowsTheFingerSmoothly) {
    Flick(300, 350);  // finger up: camera down
    EXPECT_NEAR(Scroll->TargetPosition().Y, -50, 1e-3);
    EXPECT_LT(CameraY(), 0);
    EXPECT_GT(CameraY(), -50);  // still on its way: smoothed, no jump
    EXPECT_FALSE(Scroll->IsDragging());
    Frames(300);
    EXPECT_NEAR(CameraY(), -50, 0.05);
    EXPECT_FLOAT_EQ(Camera->Owner()->Position().X, 0);
    EXPECT_FLOAT_EQ(Camera->Owner()->Position().Z, -10);
    Flick(500, 300);  // finger down: camera up, from where the camera is
    EXPECT_NEAR(Scroll->TargetPosition().Y, 150, 0.1);
    // No fling: the camera settles on the last target.
    Frames(300);
    EXPECT_NEAR(CameraY(), 150, 0.1);
}

TEST_F(CameraScrollControllerTest, TheTargetIsHeldInsideTheRange) {
    Scroll->SetScrollRange(-5000, 0);
    struct Case {
        float Set, Expected;
    };
    for (const Case c : {Case{200, 0}, Case{-6000, -5000}, Case{-2500, -2500}}) {
        Scroll->SetCameraPosition(c.Set);
        EXPECT_FLOAT_EQ(CameraY(), c.Expected) << c.Set;
        EXPECT_FLOAT_EQ(Scroll->TargetPosition().Y, c.Expected);
        Frames(2);
        EXPECT_FLOAT_EQ(CameraY(), c.Expected) << "stays where it was put";
    }
    // Dragging far past either end stops there.
    Scroll->SetScrollSpeed(96000);
    Flick(100, 900);
    Frames(300);
    EXPECT_NEAR(CameraY(), -5000, 0.05);
    Flick(900, 100);
    Frames(300);
    EXPECT_NEAR(CameraY(), 0, 0.05);
    // A range upside down (a single shaft higher than half a screen): the lower limit wins,
    // and keeps winning frame after frame instead of the target flipping between the two.
    Scroll->SetScrollRange(100, -100);
    Frames(300);
    EXPECT_NEAR(CameraY(), 100, 0.05);
    EXPECT_FLOAT_EQ(Scroll->TargetPosition().Y, 100);
    Scroll->SetCameraPosition(-40);
    EXPECT_FLOAT_EQ(CameraY(), 100);
}

// The mine's own numbers: a 9:16 view 1536 units high, 15000 units per screen height of drag.
class CameraScrollMineTest : public dv::test::RenderTest {
protected:
    void SetUp() override {
        Camera = MakeCamera({0, 0, -10}, 768);
        InputManager::Instance();
        auto* rock = SceneObject::Create("Rock");
        rock->AddComponent<dv::BoxCollider2D>()->Size = {10000, 100000};
        Scroll = SceneObject::Create("Scroller")->AddComponent<CameraScrollController>();
        Scroll->SetScrollRange(-40000, 0);
        Frames(1);
    }
    float CameraY() const { return Camera->Owner()->Position().Y; }
    /// Press, then the pointer travels over inFrames frames with a move only every inEvery-th frame
    /// (a mouse sends none while it rests), then the release; with inReleaseWithLast the last move
    /// arrives in the frame of the release. Returns whether the target ever slid back mid-drag.
    bool DragOver(float inFromY, float inToY, int inFrames, int inEvery, bool inReleaseWithLast = false) {
        Input.PushMouseButton(0, true, {270, inFromY});
        Frames(1);
        bool slidBack = false;
        float last = Scroll->TargetPosition().Y;
        const float direction = inToY > inFromY ? -1.f : 1.f;
        for (int f = 1; f <= inFrames; ++f) {
            const float y =
                inFromY + (inToY - inFromY) * static_cast<float>(f) / static_cast<float>(inFrames);
            if (f % inEvery == 0 || f == inFrames) Input.PushMouseMove({270, y});
            if (f == inFrames && inReleaseWithLast) break;
            Frames(1);
            slidBack |= (Scroll->TargetPosition().Y - last) * direction < -1e-3f;
            last = Scroll->TargetPosition().Y;
        }
        Input.PushMouseButton(0, false, {270, inToY});
        Frames(1);
        return slidBack;
    }

    dv::Camera* Camera = nullptr;
    CameraScrollController* Scroll = nullptr;
};

TEST_F(CameraScrollMineTest, ADragOf600PixelsMovesTheViewByTheScrollSpeedAtAnyPointerRate) {
    const float expected = 15000.f * 600 / 960;  // 9375 units: the whole travel, not the last step
    struct Case {
        const char* Name;
        float FromY, ToY;
        int Frames, Every;
        bool ReleaseWithLast;
    };
    const Case cases[] = {
        {"finger up, a move every frame", 180, 780, 36, 1, false},
        {"finger up, a move every 4th frame", 180, 780, 36, 4, false},
        {"finger down, a move every frame", 780, 180, 36, 1, false},
        {"finger down, a move every 4th frame", 780, 180, 36, 4, false},
        {"finger up, two moves, the last let go in its frame", 180, 780, 2, 1, true},
        {"finger down, moves every 6th frame, the last with the release", 780, 180, 30, 6, true},
    };
    for (const Case& c : cases) {
        Scroll->SetCameraPosition(-20000);
        Frames(1);
        EXPECT_FALSE(DragOver(c.FromY, c.ToY, c.Frames, c.Every, c.ReleaseWithLast))
            << c.Name << ": a frame without movement threw travel away";
        const float sign = c.ToY > c.FromY ? -1.f : 1.f;  // finger up: camera down
        EXPECT_NEAR(Scroll->TargetPosition().Y, -20000 + sign * expected, expected * 0.01f) << c.Name;
        Frames(240);  // four seconds: the smoothing settles, no fling
        EXPECT_NEAR(CameraY(), -20000 + sign * expected, expected * 0.01f) << c.Name;
    }
}

TEST_F(CameraScrollMineTest, TheCameraApproachesSmoothlyWhileTheDragGoesOn) {
    Input.PushMouseButton(0, true, {270, 300});
    Frames(1);
    Input.PushMouseMove({270, 396});  // 96 px: 1500 units down
    Frames(1);
    EXPECT_NEAR(Scroll->TargetPosition().Y, -1500, 0.5f);
    EXPECT_GT(CameraY(), -1500 * 0.2f) << "no jump";
    Frames(18);  // held still for 0.3 s, the smoothing time: the target holds, the camera closes in
    EXPECT_NEAR(Scroll->TargetPosition().Y, -1500, 0.5f);
    EXPECT_LT(CameraY(), -1500 * 0.5f);
    EXPECT_GT(CameraY(), -1500);
    Input.PushMouseButton(0, false, {270, 396});
    Frames(240);
    EXPECT_NEAR(CameraY(), -1500, 0.5f);
}

TEST_F(CameraScrollMineTest, AtALimitTurningBackScrollsAtOnce) {
    Scroll->SetScrollRange(-3000, 0);
    Input.PushMouseButton(0, true, {270, 100});
    Frames(1);
    Input.PushMouseMove({270, 700});  // 9375 units down: held at -3000
    Frames(1);
    EXPECT_FLOAT_EQ(Scroll->TargetPosition().Y, -3000);
    Input.PushMouseMove({270, 604});  // 96 px back: 1500 units up from the limit, not from 9375 down
    Frames(1);
    EXPECT_NEAR(Scroll->TargetPosition().Y, -1500, 0.5f);
    Input.PushMouseMove({270, 0});  // far the other way: held at the top
    Frames(1);
    EXPECT_FLOAT_EQ(Scroll->TargetPosition().Y, 0);
    Input.PushMouseButton(0, false, {270, 0});
    Frames(240);
    EXPECT_NEAR(CameraY(), 0, 0.05f);
}

TEST_F(CameraScrollMineTest, AWheelNotchScrollsAFifthOfTheViewWithinTheRange) {
    const float notch = 0.2f * 1536;
    Scroll->SetScrollRange(-1000, 0);
    Scroll->SetCameraPosition(-500);
    struct Case {
        float Notches, Expected;
    };
    // Away from the player shows what is above; each step starts where the last one aimed.
    for (const Case c : {Case{-1, -500 - notch}, Case{1, -500}, Case{0.5f, -500 + notch / 2}, Case{3, 0},
                         Case{-10, -1000}}) {
        Input.PushWheel({0, c.Notches});
        Frames(1);
        EXPECT_NEAR(Scroll->TargetPosition().Y, c.Expected, 0.01f) << c.Notches;
    }
    Frames(240);
    EXPECT_NEAR(CameraY(), -1000, 0.05f);
    // A notch in the middle of a drag adds to it.
    Scroll->SetScrollRange(-40000, 0);
    Scroll->SetCameraPosition(-20000);
    Input.PushMouseButton(0, true, {270, 300});
    Frames(1);
    Input.PushMouseMove({270, 396});
    Frames(1);
    Input.PushWheel({0, 1});
    Frames(1);
    Input.PushMouseMove({270, 492});
    Frames(1);
    EXPECT_NEAR(Scroll->TargetPosition().Y, -20000 - 3000 + notch, 0.5f);
    Input.PushMouseButton(0, false, {270, 492});
    Frames(1);
}

TEST_F(CameraScrollControllerTest, ScrollSpeedNeverGoesBelowATenth) {
    struct Case {
        float Set, Expected;
    };
    for (const Case c :
         {Case{0, 0.1f}, Case{-50, 0.1f}, Case{0.05f, 0.1f}, Case{0.2f, 0.2f}, Case{15000, 15000}}) {
        Scroll->SetScrollSpeed(c.Set);
        EXPECT_FLOAT_EQ(Scroll->ScrollSpeed(), c.Expected) << c.Set;
    }
}

using CameraScrollControllerAloneTest = dv::test::RenderTest;

TEST_F(CameraScrollControllerAloneTest, WithoutInputManagerItSaysSoAndStaysStill) {
    dv::Camera* cam = MakeCamera({0, 0, -10}, 480);
    auto* rock = SceneObject::Create("Rock");
    rock->AddComponent<dv::BoxCollider2D>()->Size = {10000, 100000};
    cam->Owner()->AddComponent<CameraScrollController>()->SetScrollRange(-1000, 1000);
    Frames(2);
    EXPECT_TRUE(Logs.Contains(
        dv::ELogLevel::Error,
        "InputManager가 존재하지 않습니다. CameraVerticalScroller가 제대로 동작하지 않을 수 있습니다."));
    // A manager made later is not listened to.
    InputManager::Instance();
    Input.PushMouseButton(0, true, {270, 100});
    Frames(1);
    Input.PushMouseMove({270, 900});
    Frames(30);
    Input.PushWheel({0, -3});
    Frames(30);
    EXPECT_FLOAT_EQ(cam->Owner()->Position().Y, 0);
}

}  // namespace
}  // namespace deepvein
