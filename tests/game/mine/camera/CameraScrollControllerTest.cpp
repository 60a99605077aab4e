// Vertical camera scrolling: drag direction, limits, speed floor, no manager.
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
    EXPECT_FLOAT_EQ(cam->Owner()->Position().Y, 0);
}

}  // namespace
}  // namespace deepvein
