// A piece of interface pinned to a world point follows it on screen, and is left out of
// the layout while the point lies a screen height or more beyond the top or bottom edge.
#include "game/mine/scene/WorldAnchor.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace deepvein {
namespace {

using namespace dv;

class WorldAnchorTest : public dv::test::UiTest {};

TEST_F(WorldAnchorTest, FollowsItsPointAndSkipsLayoutFarOffScreen) {
    // 540 x 960 pixels showing 960 world units: one unit a pixel, the view's centre at y 0.
    Camera* camera = MakeCamera({0, 0, -10}, 480);
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage(canvas->Owner(), "panel", {0, 0}, {50, 50});
    auto* target = SceneObject::Create("target");
    auto* anchor = panel->Owner()->AddComponent<WorldAnchor>();
    anchor->_target = target;
    auto* rect = panel->Owner()->GetComponent<RectTransform>();
    const struct {
        const char* Name;
        float WorldY;
        float ScreenY;
        bool Skips;
    } cases[] = {
        {"centre of the view", 0, 480, false},
        {"just above the top", 600, 1080, false},
        {"a screen height above the top, nearly", 1430, 1910, false},
        {"more than a screen height above the top", 1500, 1980, true},
        {"back on screen", -200, 280, false},
        {"a little below the bottom", -1400, -920, false},
        {"more than a screen height below the bottom", -1500, -1020, true},
        {"on screen again", 100, 580, false},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        target->SetPosition({0, tc.WorldY, 0});
        Frames(1);
        EXPECT_NEAR(rect->AnchoredPosition.Y, tc.ScreenY, 0.5f);
        EXPECT_EQ(rect->SkipLayout, tc.Skips);
        bool laidOut = false;
        for (const auto& g : Canvas::LayOutAll().Graphics) laidOut = laidOut || g.Target == panel;
        EXPECT_EQ(laidOut, !tc.Skips);
    }
    // The camera moving to the point brings the piece back as well.
    target->SetPosition({0, 3000, 0});
    Frames(1);
    EXPECT_TRUE(rect->SkipLayout);
    camera->Owner()->SetPosition({0, 3000, -10});
    Frames(1);
    EXPECT_FALSE(rect->SkipLayout);
    EXPECT_NEAR(rect->AnchoredPosition.Y, 480, 0.5f);
    // Moved onto a canvas laid out for twice the screen: that canvas's units from then on.
    Canvas* large = MakeCanvas("Large");
    large->ReferenceResolution = {1080, 1920};
    panel->Owner()->SetParent(large->Owner(), false);
    Frames(1);
    EXPECT_NEAR(rect->AnchoredPosition.Y, 960, 0.5f);
}

}  // namespace
}  // namespace deepvein
