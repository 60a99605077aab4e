// A scroll view of rows: dragging, limits, normalised position, inertia.
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        Canvas* canvas = MakeCanvas("Canvas");
        Image* view = MakeImage(canvas->Owner(), "Scroll View", {100, 100}, {300, 400});  // y 100..500
        view->Owner()->AddComponent<RectMask>();
        Scroll = view->Owner()->AddComponent<ScrollRect>();
        Scroll->Horizontal = false;
        auto* contentObject = SceneObject::Create("Content", view->Owner());
        Content = contentObject->AddComponent<RectTransform>();
        // Thirty rows of 50 hanging from the top of the view.
        Content->AnchorMin = {0, 1};
        Content->AnchorMax = {1, 1};
        Content->Pivot = {0.5f, 1};
        Content->SizeDelta = {0, 1500};
        for (int i = 0; i < 30; ++i) {
            auto* row = SceneObject::Create("Row" + std::to_string(i), contentObject);
            auto* rt = row->AddComponent<RectTransform>();
            rt->AnchorMin = {0, 1};
            rt->AnchorMax = {1, 1};
            rt->Pivot = {0.5f, 1};
            rt->AnchoredPosition = {0, -50.f * static_cast<float>(i)};
            rt->SizeDelta = {0, 50};
            row->AddComponent<Image>();
        }
        Scroll->Content = Content;
        Scroll->OnValueChanged.Add([this](Vector2 p) { Changes.push_back(p.Y); });
    }
    ScrollRect* Scroll = nullptr;
    RectTransform* Content = nullptr;
    std::vector<float> Changes;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsLimits) {
    Scroll->Inertia = false;
    EXPECT_FLOAT_EQ(Scroll->VerticalNormalizedPosition(), 1);  // top shown
    // The content follows the finger from where the drag started (240), not from the press.
    Drag({200, 200}, {200, 400});
    EXPECT_NEAR(Content->AnchoredPosition.Y, 160, 1e-3);
    EXPECT_FALSE(Scroll->IsDragging());
    ASSERT_FALSE(Changes.empty());
    EXPECT_NEAR(Changes.back(), 1 - 160.f / 1100.f, 1e-4);
    // Pulling the top further down than it goes holds it at the top.
    Drag({200, 450}, {200, 150});
    EXPECT_NEAR(Content->AnchoredPosition.Y, 0, 1e-3);
    for (int i = 0; i < 4; ++i) Drag({200, 120}, {200, 490}, 10);
    EXPECT_NEAR(Content->AnchoredPosition.Y, 1100, 1e-3);  // the last row at the bottom of the view
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollRectTest, NormalisedPositionSetsTheContentAndIsClamped) {
    Scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.Y, 550);
    Scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.Y, 1100);
    EXPECT_FLOAT_EQ(Changes.back(), 0);
}

TEST_F(ScrollRectTest, AfterAFlingTheContentGlidesAndSlowsDown) {
    Input.PushMouseButton(0, true, {200, 150});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        Input.PushMouseMove({200, 150.f + 40.f * static_cast<float>(i)});
        Frames(1);
    }
    Input.PushMouseButton(0, false, {200, 310});
    Frames(1);
    const float released = Content->AnchoredPosition.Y;
    EXPECT_GT(Scroll->Velocity().Y, 100);
    Frames(30);
    const float later = Content->AnchoredPosition.Y;
    EXPECT_GT(later, released);
    const float speed = Scroll->Velocity().Y;
    EXPECT_LT(speed, 2400);
    Frames(600);
    EXPECT_FLOAT_EQ(Scroll->Velocity().Y, 0);
    EXPECT_LE(Content->AnchoredPosition.Y, 1100);
    // Without inertia the content stops where the finger let go.
    Scroll->Inertia = false;
    Scroll->SetVerticalNormalizedPosition(1);
    Drag({200, 150}, {200, 310}, 4);
    const float stopped = Content->AnchoredPosition.Y;
    Frames(10);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.Y, stopped);
}

TEST_F(ScrollRectTest, TheMaskClipsTheRowsAndTheWheelScrolls) {
    Frames(1);
    int clipped = 0;
    for (const auto& c : Null.Commands())
        if (c.Clip) {
            ++clipped;
            EXPECT_FLOAT_EQ(c.Clip->Y, 100);
            EXPECT_FLOAT_EQ(c.Clip->H, 400);
        }
    // Eight rows fit the view; the other twenty-two are clipped away wholly and never reach the backend.
    EXPECT_EQ(clipped, 8);
    EXPECT_EQ(Null.Commands().size(), 9u);  // the view's own image, unclipped, and the rows
    // Rows hidden by the mask do not take the pointer: below the view is nothing.
    EXPECT_TRUE(EventSystem::RaycastAll({200, 50}).empty());
    Input.PushMouseMove({200, 300});
    Input.PushWheel({0, -3});  // towards the player: further down the list
    Frames(1);
    EXPECT_FLOAT_EQ(Content->AnchoredPosition.Y, 3 * Scroll->ScrollSensitivity);
}

}  // namespace
}  // namespace dv::test
