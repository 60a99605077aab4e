// Placement of interface rectangles: anchors, pivot, position, size, scale.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

using RectTransformTest = UiTest;

// Checks how a rectangle's place on screen follows from its parent. The anchors pick a part of the
// parent, SizeDelta is added to the size of that part, and AnchoredPosition moves the pivot, with
// Y growing upwards. Each test builds a small tree under a canvas, sets the fields and reads
// ScreenRect or ScaleFactor at once, with no frame run in between. Local scale and canvas scale
// then come on top of the same sums.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* parentObject = SceneObject::Create("Panel", canvas->Owner());
    auto* parent = parentObject->AddComponent<RectTransform>();
    parent->Place({0, 0}, {40, 60}, {400, 200}, {0, 0});  // (40,60)-(440,260) on screen
    struct Case {
        Vector2 AnchorMin, AnchorMax, Pivot, Position, Size;
        Rect Expected;
    };
    // In the top-right case the anchor is the corner (440, 260), the offset puts the pivot at
    // (430, 250), and taking off the size gives (380, 230). In the stretched case the size is 400
    // - 20 by 200 - 20.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {190, 135, 100, 50}},   // centred
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {380, 230, 50, 20}},                 // top-right, inset
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {50, 70, 380, 180}},            // stretched with margins
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {40, 65, 400, 30}},                   // a bar along the bottom
    };
    // One child serves all the cases, so the loop must set all five fields; one left out would
    // carry over from the case before.
    auto* child = SceneObject::Create("Child", parentObject)->AddComponent<RectTransform>();
    for (const auto& c : cases) {
        child->AnchorMin = c.AnchorMin;
        child->AnchorMax = c.AnchorMax;
        child->Pivot = c.Pivot;
        child->AnchoredPosition = c.Position;
        child->SizeDelta = c.Size;
        const Rect r = child->ScreenRect();
        EXPECT_NEAR(r.X, c.Expected.X, 1e-3);
        EXPECT_NEAR(r.Y, c.Expected.Y, 1e-3);
        EXPECT_NEAR(r.W, c.Expected.W, 1e-3);
        EXPECT_NEAR(r.H, c.Expected.H, 1e-3);
    }
}

TEST_F(RectTransformTest, ScaleWorksAboutThePivotAndCarriesToChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* panelObject = SceneObject::Create("Panel", canvas->Owner());
    auto* panel = panelObject->AddComponent<RectTransform>();
    panel->Place({0, 0}, {100, 100}, {200, 100}, {0, 0});
    panelObject->SetLocalScale({0.5f, 0.5f, 1});
    const Rect r = panel->ScreenRect();
    EXPECT_FLOAT_EQ(r.X, 100);  // the pivot (bottom left) stays put
    EXPECT_FLOAT_EQ(r.W, 100);
    auto* child = SceneObject::Create("Child", panelObject)->AddComponent<RectTransform>();
    // The halved panel spans (100, 100) to (200, 150), so the child's 20 units shrink to 10 and
    // end at that corner.
    child->Place({1, 1}, {0, 0}, {20, 20}, {1, 1});  // in the panel's top-right corner
    const Rect c = child->ScreenRect();
    EXPECT_FLOAT_EQ(c.XMax(), 200);
    EXPECT_FLOAT_EQ(c.YMax(), 150);
    EXPECT_FLOAT_EQ(c.W, 10);
}

TEST_F(RectTransformTest, ACanvasWithAReferenceSizeScalesEverything) {
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->ReferenceResolution = {1080, 1920};
    canvas->MatchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);  // 960 of 1920
    auto* child = SceneObject::Create("Child", canvas->Owner())->AddComponent<RectTransform>();
    child->Place({0.5f, 0.5f}, {100, 0}, {200, 100});
    const Rect r = child->ScreenRect();
    EXPECT_FLOAT_EQ(r.W, 100);
    EXPECT_FLOAT_EQ(r.Center().X, 270 + 50);
    Screen::SetSize(1080, 960);  // twice as wide as the design: matching width gives 1
    canvas->MatchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f);
    canvas->MatchWidthOrHeight = 0.5f;
    // The ratios, 1 by width and 0.5 by height, blend as a geometric mean, about 0.707; a plain
    // average would give 0.75.
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(0.5f), 1e-5);
}

}  // namespace
}  // namespace dv::test
