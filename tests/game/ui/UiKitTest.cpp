// The interface kit: where its builders put their rectangles on a scaled canvas,
// and that a face button built from it takes a click through the root's event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UiTemplates.h"
#include "tests/engine/render/RenderFixture.h"

namespace deepvein {
namespace {
using dv::Color;
using dv::SceneObject;
using dv::Vector2;

class UiKitTest : public dv::test::RenderTest {
protected:
    // A portrait reference of twice the 540 x 960 screen: one canvas unit is half a pixel.
    UiKitTest() { Root = UiTemplates::InterfaceRoot("Canvas", {1080, 1920}); }

    // A rectangle given in canvas units from the canvas's middle, as the screen shows it.
    static dv::Rect OnScreen(float inLeft, float inBottom, float inWidth, float inHeight) {
        return {270 + inLeft / 2, 480 + inBottom / 2, inWidth / 2, inHeight / 2};
    }
    static dv::Rect ScreenRectOf(const SceneObject* inObject) {
        return inObject->GetComponent<dv::RectTransform>()->ScreenRect();
    }

    SceneObject* Root;
};

TEST_F(UiKitTest, EachBuilderPlacesItsRectangleWhereItsArgumentsSay) {
    // The parent: 400 x 200 units around the canvas's middle.
    SceneObject* parent = UiTemplates::Centered("Parent", Root, {0, 0}, {400, 200});
    struct Case {
        const char* What;
        SceneObject* Built;
        dv::Rect Expected;
    };
    const Case cases[] = {
        {"centred, moved right and down", UiTemplates::Centered("A", parent, {50, -20}, {100, 40}),
         OnScreen(0, -40, 100, 40)},
        {"hung from the top left corner",
         UiTemplates::Rect("B", parent, {0, 1}, {10, -10}, {100, 40}, {0, 1}), OnScreen(-190, 50, 100, 40)},
        {"stretched", UiTemplates::Stretched("C", parent), OnScreen(-200, -100, 400, 200)},
        {"stretched and moved", UiTemplates::Stretched("D", parent, {30, 5}), OnScreen(-170, -95, 400, 200)},
        {"label in its own box",
         UiTemplates::LabelAt(parent, "E", "text", {0, 50}, {200, 60}, 30, Color::White())->Owner(),
         OnScreen(-100, 20, 200, 60)},
        {"label filling its parent", UiTemplates::Label(parent, "text", 30, Color::White())->Owner(),
         OnScreen(-200, -100, 400, 200)},
    };
    Frames(1);
    EXPECT_EQ(ScreenRectOf(parent), OnScreen(-200, -100, 400, 200));
    for (const Case& c : cases) {
        const dv::Rect r = ScreenRectOf(c.Built);
        EXPECT_EQ(r, c.Expected) << c.What << ": got " << r.X << ", " << r.Y << ", " << r.W << " x " << r.H;
        EXPECT_EQ(c.Built->Parent(), parent) << c.What;
    }
}

TEST_F(UiKitTest, AFaceButtonUnderItsCaptionTakesTheClickAndOnlyInsideItsFace) {
    // 300 x 120 units at the middle: 150 x 60 pixels around (270, 480).
    SceneObject* o = UiTemplates::Centered("Button", Root, {0, 0}, {300, 120});
    dv::Button* button = UiTemplates::FaceButton(o, nullptr, Color::FromBytes(150, 230, 120));
    UiTemplates::Label(o, "PRESS", 40, Color::White());
    int clicks = 0;
    button->OnClick.Add([&clicks] { ++clicks; });
    Frames(1);

    const struct {
        Vector2 At;
        int Clicks;
    } cases[] = {{{270, 480}, 1}, {{340, 505}, 2}, {{350, 480}, 2}, {{270, 520}, 2}};
    for (const auto& c : cases) {
        Click(c.At);
        EXPECT_EQ(clicks, c.Clicks) << "a click at " << c.At.X << ", " << c.At.Y;
    }
}

}  // namespace
}  // namespace deepvein
