/*
 * Fades and tints sprites, images and canvas groups through the helper functions and checks the
 * values half-way and at the end. It also checks what a fade is tied to when its component is
 * removed.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/support/EngineFixture.h"

namespace dv {
namespace {

class TweenHelpersTest : public test::EngineTest {
protected:
    TweenHelpersTest() : EngineTest(0.1) {}
};

TEST_F(TweenHelpersTest, FadesReachTheirAlphaAndLeaveTheColourAlone) {
    auto* o = SceneObject::Create("thing");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->Tint = {0.2f, 0.4f, 0.6f, 1};
    auto* image = SceneObject::Create("image")->AddComponent<Image>();
    auto* group = SceneObject::Create("group")->AddComponent<CanvasGroup>();
    TweenFades::Fade(sprite, 0, 1)->SetEase(EEase::Linear);
    TweenFades::Fade(image, 0.5f, 1)->SetEase(EEase::Linear);
    TweenFades::Fade(group, 0, 1)->SetEase(EEase::Linear);
    // Half of one second at linear ease: 1 to 0 stands at 0.5, and 1 to 0.5 at 0.75. Red is
    // compared as well, since a fade may touch alpha only.
    Frames(5);
    EXPECT_NEAR(sprite->Tint.A, 0.5f, 1e-4);
    EXPECT_NEAR(image->Tint.A, 0.75f, 1e-4);
    EXPECT_NEAR(group->Alpha, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(sprite->Tint.R, 0.2f);
    Frames(6);
    EXPECT_EQ(sprite->Tint.A, 0);
    EXPECT_EQ(group->Alpha, 0);
}

TEST_F(TweenHelpersTest, AFadeEndsWithItsComponentEvenWhenTheObjectLives) {
    auto* o = SceneObject::Create("thing");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto t = TweenFades::Tint(sprite, Color::Black(), 1);
    Frames(2);
    // Only the component is destroyed. The tween must follow the component rather than the scene
    // object, which the last check finds still alive.
    SceneObject::Destroy(sprite);
    Frames(2);
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(Object::Resolve(o->Id()));
}

}  // namespace
}  // namespace dv
