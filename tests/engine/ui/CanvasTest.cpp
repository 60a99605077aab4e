// What the interface layout takes in: branches left out of it, and the components it finds
// by their kind (graphics, groups, masks).
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace dv::test {
namespace {

class CanvasTest : public UiTest {
protected:
    static std::vector<std::string> LaidOut() {
        std::vector<std::string> names;
        for (const auto& g : Canvas::LayOutAll().Graphics) names.push_back(g.Target->Owner()->Name());
        return names;
    }
    static std::string TopAt(Vector2 inScreen) {
        const auto hits = EventSystem::RaycastAll(inScreen);
        return hits.empty() ? "" : hits.front().Object->Name();
    }
};

// A branch marked to skip layout is neither drawn nor hit, its siblings are; clearing the mark
// brings it back.
TEST_F(CanvasTest, ABranchThatSkipsLayoutIsNeitherDrawnNorHit) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* root = canvas->Owner();
    Button* back = MakeButton(root, "back", {100, 100}, {100, 100});
    Image* panel = MakeImage(root, "panel", {100, 100}, {100, 100});
    Button* inner = MakeButton(panel->Owner(), "inner", {0, 0}, {100, 100});
    MakeImage(root, "after", {300, 300}, {50, 50});
    // Its graphic is met before its rectangle, and still left out.
    auto* badge = SceneObject::Create("badge", root);
    badge->AddComponent<Image>();
    badge->AddComponent<RectTransform>()->SkipLayout = true;
    int backClicks = 0, innerClicks = 0;
    back->OnClick.Add([&] { ++backClicks; });
    inner->OnClick.Add([&] { ++innerClicks; });
    auto* panelRect = panel->Owner()->GetComponent<RectTransform>();
    auto* innerRect = inner->Owner()->GetComponent<RectTransform>();
    const struct {
        const char* Name;
        bool PanelSkips, InnerSkips;
        std::vector<std::string> Expected;
        std::string Top;
    } cases[] = {
        {"nothing skipped", false, false, {"back", "panel", "inner", "after"}, "inner"},
        {"the panel and so its child", true, false, {"back", "after"}, "back"},
        {"only the child", false, true, {"back", "panel", "after"}, "panel"},
        {"both", true, true, {"back", "after"}, "back"},
        {"cleared again", false, false, {"back", "panel", "inner", "after"}, "inner"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.Name);
        panelRect->SkipLayout = tc.PanelSkips;
        innerRect->SkipLayout = tc.InnerSkips;
        EXPECT_EQ(LaidOut(), tc.Expected);
        Frames(1);
        EXPECT_EQ(Null.Commands().size(), tc.Expected.size());
        EXPECT_EQ(TopAt({150, 150}), tc.Top);
        EXPECT_EQ(TopAt({320, 320}), "after");
        const int backBefore = backClicks, innerBefore = innerClicks;
        Click({150, 150});
        EXPECT_EQ(backClicks - backBefore, tc.Top == "back" ? 1 : 0);
        EXPECT_EQ(innerClicks - innerBefore, tc.Top == "inner" ? 1 : 0);
    }
}

// A graphic of a class made outside the interface module, under a group and a mask: the walk
// still finds it, fades it by the group and clips it by the mask, while each is switched on.
TEST_F(CanvasTest, GraphicsGroupsAndMasksAreFoundByTheirKind) {
    struct Swatch : Image {
        void DrawPlaced(IRenderer& inRenderer, const GraphicPlacement& inPlace) override {
            DrawnAlpha = inPlace.Alpha;
            Image::DrawPlaced(inRenderer, inPlace);
        }
        float DrawnAlpha = -1;
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* groupObject = SceneObject::Create("group", canvas->Owner());
    groupObject->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {540, 960}, {0, 0});
    auto* group = groupObject->AddComponent<CanvasGroup>();
    group->Alpha = 0.5f;
    Image* window = MakeImage(groupObject, "window", {100, 100}, {100, 100});
    auto* mask = window->Owner()->AddComponent<RectMask>();
    auto* swatchObject = SceneObject::Create("swatch", window->Owner());
    swatchObject->AddComponent<RectTransform>()->Place({0, 0}, {-50, -50}, {300, 300}, {0, 0});
    auto* swatch = swatchObject->AddComponent<Swatch>();
    const Rect windowRect = window->ScreenRect();
    for (bool groupOn : {true, false}) {
        for (bool maskOn : {true, false}) {
            SCOPED_TRACE(std::string(groupOn ? "group on" : "group off") +
                         (maskOn ? ", mask on" : ", mask off"));
            group->SetEnabled(groupOn);
            mask->SetEnabled(maskOn);
            const auto& graphics = Canvas::LayOutAll().Graphics;
            ASSERT_EQ(graphics.size(), 2u);
            const auto& placed = graphics[1];
            ASSERT_EQ(placed.Target, swatch);
            const float alpha = groupOn ? 0.5f : 1.f;
            EXPECT_FLOAT_EQ(placed.Place.Alpha, alpha);
            EXPECT_FLOAT_EQ(graphics[0].Place.Alpha, alpha);
            ASSERT_EQ(placed.Clip.has_value(), maskOn);
            if (maskOn) {
                EXPECT_FLOAT_EQ(placed.Clip->X, windowRect.X);
                EXPECT_FLOAT_EQ(placed.Clip->Y, windowRect.Y);
                EXPECT_FLOAT_EQ(placed.Clip->W, windowRect.W);
                EXPECT_FLOAT_EQ(placed.Clip->H, windowRect.H);
            }
            EXPECT_FALSE(graphics[0].Clip) << "a mask clips what is below it, not itself";
            Frames(1);
            EXPECT_FLOAT_EQ(swatch->DrawnAlpha, alpha);
            // Outside the window but on the swatch: hit only while nothing clips it.
            EXPECT_EQ(TopAt({60, 60}), maskOn ? "" : "swatch");
        }
    }
    group->BlocksRaycasts = false;  // only while the group is on
    EXPECT_TRUE(Canvas::LayOutAll().Graphics[1].TakesPointer);
    group->SetEnabled(true);
    EXPECT_FALSE(Canvas::LayOutAll().Graphics[1].TakesPointer);
    EXPECT_EQ(TopAt({150, 150}), "");
}

}  // namespace
}  // namespace dv::test
