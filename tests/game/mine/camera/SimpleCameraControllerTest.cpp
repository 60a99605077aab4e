// The free camera: panning by drag, wheel and pinch zoom, the boundary.
#include "game/mine/camera/SimpleCameraController.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/render/RenderFixture.h"

namespace deepvein {
namespace {

using dv::SceneObject;

// Each test starts from a camera at (5, 12, -10) with the controller on the camera's own object
// and one frame already run.
class SimpleCameraControllerTest : public dv::test::RenderTest {
protected:
    void SetUp() override {
        // The screen shape sets the horizontal limits: 540 / 960 is 0.5625, so a view of
        // half-height 6.4 has a half-width of 3.6.
        dv::Screen::SetSize(540, 960);
        Camera = MakeCamera({5, 12, -10}, 1);
        Controller = Camera->Owner()->AddComponent<SimpleCameraController>();
        Frames(1);
    }
    dv::Vector3 CameraPosition() const { return Camera->Owner()->Position(); }
    dv::Camera* Camera = nullptr;
    SimpleCameraController* Controller = nullptr;
};

TEST_F(SimpleCameraControllerTest, StartsAtTheLargestZoomInsideTheBoundary) {
    EXPECT_FLOAT_EQ(Camera->OrthographicSize, 6.4f);
    // Half-width 3.6: x lies in [3.6, 7.2], y in [6.4, 17.6].
    struct Case {
        dv::Vector2 Asked, Expected;
    };
    // The three rows ask for a point inside the limits, one below both and one above both. Z is
    // checked for each, because panning must not move the camera off its depth.
    const Case cases[] = {{{5, 12}, {5, 12}}, {{-3, 0}, {3.6f, 6.4f}}, {{20, 40}, {7.2f, 17.6f}}};
    for (const auto& c : cases) {
        Controller->SetPosition(c.Asked);
        EXPECT_NEAR(CameraPosition().X, c.Expected.X, 1e-4);
        EXPECT_NEAR(CameraPosition().Y, c.Expected.Y, 1e-4);
        EXPECT_FLOAT_EQ(CameraPosition().Z, -10);
    }
    // A boundary narrower than the view: the lower bound wins, and clamping again keeps it.
    Controller->maxBoundary = {5, 24};
    // With the right edge at 5 the upper limit is 5 - 3.6 = 1.4, below the lower limit of 3.6.
    // Applying the upper limit last would give 1.4.
    for (float x : {2.5f, 4.f, 9.f}) {
        const dv::Vector3 once = Controller->Clamp({x, 12, 0});
        EXPECT_NEAR(once.X, 3.6f, 1e-4) << x;
        EXPECT_EQ(Controller->Clamp(once), once);
    }
}

TEST_F(SimpleCameraControllerTest, DraggingPansTheOtherWayAndIsSmoothed) {
    // The start leaves room both ways: the drag's goal of (4, 13) lies inside the limits, so the
    // clamp plays no part in the result.
    Controller->SetPosition({5, 12});
    // 75 pixels is one world unit at this zoom (12.8 units over 960 pixels).
    Input.PushMouseButton(0, true, {270, 480});
    Frames(1);
    Input.PushMouseMove({270 + 75, 480 - 75});
    Frames(1);
    // The target takes the whole drag within one frame while the camera itself trails behind it,
    // so the two are checked apart.
    EXPECT_NEAR(Controller->TargetPosition().X, 4, 1e-3);
    EXPECT_NEAR(Controller->TargetPosition().Y, 13, 1e-3);
    EXPECT_GT(CameraPosition().X, 4);  // moving there, not there yet
    Input.PushMouseButton(0, false, {345, 405});
    // Nothing more is dragged here: the camera has to cover the rest of the way after the button
    // is up.
    Frames(120);
    EXPECT_FALSE(Controller->IsDragging());
    EXPECT_NEAR(CameraPosition().X, 4, 0.01);
    EXPECT_NEAR(CameraPosition().Y, 13, 0.01);
}

TEST_F(SimpleCameraControllerTest, WheelAndPinchZoomWithinLimits) {
    Input.PushWheel({0, 3});  // away from the player: zoom in
    Frames(1);
    // The step is 6.4 x 3 / 60 = 0.32, which leaves a size of 6.08.
    EXPECT_NEAR(Camera->OrthographicSize, 6.4f - 6.4f * 3 / 60, 1e-4);
    // Only 0.68 remains down to the smallest size of 5.4, far less than twenty such turns ask for,
    // so the lower limit must stop the zoom.
    for (int i = 0; i < 20; ++i) {
        Input.PushWheel({0, 5});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(Camera->OrthographicSize, 5.4f);
    // This turn zooms out, away from the limit just reached, so an unchanged size comes from the
    // threshold and not from the clamp.
    Input.PushWheel({0, -0.05f});  // too small a change to count
    Frames(1);
    EXPECT_FLOAT_EQ(Camera->OrthographicSize, 5.4f);

    // Two fingers closing by 120 pixels zoom out by 120 x 0.5 / 60 = 1.
    Input.SetMousePresent(false);
    Input.PushTouch(1, dv::ETouchPhase::Began, {100, 480});
    Input.PushTouch(2, dv::ETouchPhase::Began, {440, 480});
    // This frame lets the controller see the fingers 340 pixels apart before they move to 220. The
    // size then goes from 5.4 to 6.4.
    Frames(1);
    Input.PushTouch(1, dv::ETouchPhase::Moved, {160, 480});
    Input.PushTouch(2, dv::ETouchPhase::Moved, {380, 480});
    Frames(1);
    EXPECT_NEAR(Camera->OrthographicSize, 6.4f, 1e-4);
}

TEST_F(SimpleCameraControllerTest, APointerOverTheInterfaceLeavesTheCameraAlone) {
    SceneObject::Create("EventSystem")->AddComponent<dv::EventSystem>();
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<dv::RectTransform>();
    canvas->AddComponent<dv::Canvas>();
    auto* panel = SceneObject::Create("Panel", canvas);
    // Stretched over the canvas and given an image, the panel lies under the pointer wherever it
    // goes in this test.
    panel->AddComponent<dv::RectTransform>()->Stretch();
    panel->AddComponent<dv::Image>();
    const dv::Vector3 before = Controller->TargetPosition();
    Input.PushMouseButton(0, true, {270, 480});
    Frames(1);
    Input.PushMouseMove({400, 300});
    Input.PushWheel({0, 5});
    Frames(2);
    // The target is compared rather than the camera's position, since smoothing could keep a pan
    // that had begun too small to notice.
    EXPECT_EQ(Controller->TargetPosition(), before);
    EXPECT_FLOAT_EQ(Camera->OrthographicSize, 6.4f);
}

}  // namespace
}  // namespace deepvein
