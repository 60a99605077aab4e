// Orthographic and perspective mapping between the world and the screen.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

namespace dv::test {
namespace {

using CameraTest = RenderTest;

TEST_F(CameraTest, OrthographicMappingGoesBothWays) {
    Camera* cam = MakeCamera({100, -300, -10}, 480);  // one world unit per pixel on a 960-pixel screen
    struct Case {
        Vector3 World;
        Vector2 Screen;
    };
    const Case cases[] = {
        {{100, -300, 0}, {270, 480}},   // the camera's point is the screen's centre
        {{-170, -780, 0}, {0, 0}},      // bottom-left corner
        {{370, 180, 0}, {540, 960}},    // top-right corner
        {{150, -290, 5}, {320, 490}},
    };
    for (const auto& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.World);
        EXPECT_NEAR(s.X, c.Screen.X, 1e-3);
        EXPECT_NEAR(s.Y, c.Screen.Y, 1e-3);
        const Vector3 back = cam->ScreenToWorldPoint(c.Screen, c.World.Z);
        EXPECT_NEAR(back.X, c.World.X, 1e-3);
        EXPECT_NEAR(back.Y, c.World.Y, 1e-3);
        EXPECT_FLOAT_EQ(back.Z, c.World.Z);
    }
    // The view follows the screen's shape.
    Screen::SetSize(960, 960);
    EXPECT_FLOAT_EQ(cam->HalfWidth(), 480);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0}).X, 100 - 480, 1e-3);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* other = SceneObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // Every enabled camera draws, lowest depth first.
    other->Depth = 5;
    second->Depth = -1;
    const auto all = Camera::AllEnabled();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], second);
    EXPECT_EQ(all[1], other);
}

TEST_F(CameraTest, PerspectiveRaysMeetPlanesInFrontOnly) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->Orthographic = false;
    cam->FieldOfView = 90;  // the top edge of the screen looks up at 45 degrees
    const Vector3 top = cam->ScreenToWorldPoint({270, 960}, 0);
    EXPECT_NEAR(top.X, 0, 1e-3);
    EXPECT_NEAR(top.Y, 10, 1e-3);
    const Vector3 s = cam->WorldToScreenPoint(top);
    EXPECT_NEAR(s.Y, 960, 1e-2);
    // A plane behind the camera is never met.
    const Vector3 behind = cam->ScreenToWorldPoint({270, 960}, -20);
    EXPECT_FLOAT_EQ(behind.Z, -10);
}

}  // namespace
}  // namespace dv::test
