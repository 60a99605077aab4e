// Drawing order, mirroring, culling and picking of world sprites.
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteFactory.h"
#include "tests/engine/render/RenderFixture.h"

namespace dv::test {
namespace {

class SpriteRendererTest : public RenderTest {
protected:
    SpriteRenderer* MakeSprite(const std::string& inName, Vector3 inAt, std::string inLayer = "Default",
                               int inOrder = 0, Vector2 inSize = {10, 10}) {
        auto* o = SceneObject::Create(inName);
        o->SetPosition(inAt);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->Size = inSize;
        r->SortingLayerName = std::move(inLayer);
        r->SortingOrder = inOrder;
        return r;
    }
};

TEST_F(SpriteRendererTest, DrawsByLayerThenOrderThenCreation) {
    SortingLayers::Add("Ground");
    SortingLayers::Add("Front");
    MakeCamera();
    // Each sprite is told apart by its x position; the expected order is by the third column.
    struct Case {
        const char* Layer;
        int Order;
        int ExpectedRank;
    };
    const Case cases[] = {
        {"Front", 0, 5},   {"Default", 5, 1}, {"Ground", -3, 2},
        {"Default", 0, 0}, {"Ground", 7, 4},  {"Ground", -3, 3},
    };
    for (int i = 0; i < 6; ++i)
        MakeSprite("s" + std::to_string(i), {static_cast<float>(i * 20), 0, 0}, cases[i].Layer,
                   cases[i].Order);
    Frames(1);
    const auto& commands = Null.Commands();
    ASSERT_EQ(commands.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const float expectedX =
            270.f + static_cast<float>(i * 20) - 5.f;  // screen centre + world x - half size
        EXPECT_FLOAT_EQ(commands[static_cast<std::size_t>(cases[i].ExpectedRank)].Area.X, expectedX)
            << "sprite " << i;
    }
}

TEST_F(SpriteRendererTest, NegativeScaleMirrorsAboutThePivot) {
    MakeCamera();
    auto image = SpriteFactory::NewTexture(20, 10, "pic");
    // Pivot at the left edge: the unmirrored picture extends to the right of its position.
    auto sprite = SpriteFactory::MakeSprite(image, 1, {0, 0.5f});
    auto* r = MakeSprite("mirror", {0, 0, 0});
    r->Image = sprite;
    Frames(1);
    ASSERT_EQ(Null.Commands().size(), 1u);
    EXPECT_FALSE(Null.Commands()[0].Sprite.FlipX);
    EXPECT_FLOAT_EQ(Null.Commands()[0].Area.X, 270);

    r->Owner()->SetLocalScale({-2, 1, 1});
    Frames(1);
    ASSERT_EQ(Null.Commands().size(), 1u);
    const auto& draw = Null.Commands()[0].Sprite;
    EXPECT_TRUE(draw.FlipX);
    EXPECT_FALSE(draw.FlipY);
    EXPECT_FLOAT_EQ(draw.Target.X, 270 - 40);  // twice as wide, now to the left
    EXPECT_FLOAT_EQ(draw.Target.W, 40);
    EXPECT_TRUE(r->ContainsWorldPoint({-30, 0}));
    EXPECT_FALSE(r->ContainsWorldPoint({10, 0}));
}

// The world box is kept between frames while nothing moves: a move, scale or turn of the object
// or of any object above it, a new parent or a new box size shows in the next box and draw.
TEST_F(SpriteRendererTest, TheWorldBoxFollowsEveryChangeAboveTheSprite) {
    MakeCamera();
    auto* top = SceneObject::Create("top");
    auto* middle = SceneObject::Create("middle", top);
    middle->SetLocalPosition({10, 0, 0});
    auto* r = MakeSprite("box", {0, 0, 0});
    r->Owner()->SetParent(middle, false);
    const struct {
        const char* Name;
        std::function<void()> Change;
        Rect Expected;  // world box: x, y, width, height
    } steps[] = {
        {"as made", [] {}, {5, -5, 10, 10}},
        {"the top moved",
         [&] {
             top->SetLocalPosition({0, 20, 0});
         },
         {5, 15, 10, 10}},
        {"the middle scaled",
         [&] {
             middle->SetLocalScale({2, 2, 1});
         },
         {0, 10, 20, 20}},
        {"the top turned a quarter", [&] { top->SetLocalRotation(90); }, {-10, 20, 20, 20}},
        {"the box made narrow",
         [&] {
             r->Size = {4, 10};
         },
         {-10, 26, 20, 8}},
        {"the middle moved out to the root", [&] { middle->SetParent(nullptr, false); }, {6, -10, 8, 20}},
        {"the sprite itself moved",
         [&] {
             r->Owner()->SetLocalPosition({0, 5, 0});
         },
         {6, 0, 8, 20}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        for (int pass = 0; pass < 2; ++pass) {  // once as changed, once more with nothing changed
            Frames(1);
            const Rect box = r->WorldBounds();
            EXPECT_NEAR(box.X, step.Expected.X, 1e-3);
            EXPECT_NEAR(box.Y, step.Expected.Y, 1e-3);
            EXPECT_NEAR(box.W, step.Expected.W, 1e-3);
            EXPECT_NEAR(box.H, step.Expected.H, 1e-3);
            ASSERT_EQ(Null.Commands().size(), 1u);
            // Drawn where the object is now: the box's centre, in pixels from the screen's centre.
            const Rect& area = Null.Commands()[0].Area;
            EXPECT_NEAR(area.X + area.W / 2, 270 + box.X + box.W / 2, 1e-3);
            EXPECT_NEAR(area.Y + area.H / 2, 480 + box.Y + box.H / 2, 1e-3);
        }
    }
}

TEST_F(SpriteRendererTest, SkipsDisabledInactiveAndOffScreenSprites) {
    MakeCamera({0, 0, -10}, 100);  // view: y -100..100, x -56.25..56.25
    MakeSprite("shown", {0, 0, 0});
    MakeSprite("disabled", {0, 0, 0})->SetEnabled(false);
    MakeSprite("inactive", {0, 0, 0})->Owner()->SetActive(false);
    MakeSprite("far above", {0, 200, 0});
    MakeSprite("touching the edge", {0, 104, 0});  // its lower edge at 99
    MakeSprite("invisible", {0, 0, 0})->Tint.A = 0;
    Frames(1);
    EXPECT_EQ(Null.Commands().size(), 2u);
    EXPECT_EQ(Render.LastFrame().SpritesDrawn, 2);
    EXPECT_EQ(Render.LastFrame().SpritesCulled, 2);
}

TEST_F(SpriteRendererTest, DestroyedSpritesLeaveTheRegistry) {
    MakeCamera();
    auto* r = MakeSprite("gone", {0, 0, 0});
    const auto before = SpriteRenderer::All().size();
    SceneObject::Destroy(r->Owner());
    Frames(1);
    EXPECT_EQ(SpriteRenderer::All().size(), before - 1);
    EXPECT_TRUE(Null.Commands().empty());
}

TEST_F(SpriteRendererTest, PickTopmostFollowsTheDrawingOrderAndRotation) {
    auto* low = MakeSprite("low", {0, 0, 0}, "Default", 0, {100, 100});
    auto* high = MakeSprite("high", {30, 0, 0}, "Default", 1, {20, 20});
    EXPECT_EQ(SpriteRenderer::PickTopmost({30, 0}), high);
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), low);
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 80}), nullptr);
    // A long thin bar turned a quarter turn covers points above it, not beside it.
    auto* bar = MakeSprite("bar", {200, 0, 0}, "Default", 0, {100, 4});
    bar->Owner()->SetRotation(90);
    EXPECT_EQ(SpriteRenderer::PickTopmost({200, 40}), bar);
    EXPECT_EQ(SpriteRenderer::PickTopmost({240, 0}), nullptr);
    const Rect bounds = bar->WorldBounds();
    EXPECT_NEAR(bounds.H, 100, 1e-3);
    EXPECT_NEAR(bounds.W, 4, 1e-3);
}

std::vector<std::string> Names(const std::vector<SpriteRenderer*>& inSprites) {
    std::vector<std::string> names;
    for (const SpriteRenderer* r : inSprites) names.push_back(r->Owner()->Name());
    return names;
}

// Drawing and picking see exactly the enabled sprites on active objects, in drawing order,
// through any run of switches, destroys and returns.
TEST_F(SpriteRendererTest, DrawingAndPickingSeeTheShownSpritesThroughChurn) {
    MakeCamera();
    std::map<std::string, SpriteRenderer*> s;
    for (int i = 0; i < 5; ++i) {
        const std::string name(1, static_cast<char>('a' + i));
        s[name] = MakeSprite(name, {0, 0, 0}, "Default", i);  // all over one point: e on top
    }
    const struct {
        const char* Name;
        std::function<void()> Change;
        std::vector<std::string> Expected;
    } steps[] = {
        {"top disabled", [&] { s["e"]->SetEnabled(false); }, {"a", "b", "c", "d"}},
        {"another object off", [&] { s["b"]->Owner()->SetActive(false); }, {"a", "c", "d"}},
        {"the top one destroyed", [&] { SceneObject::Destroy(s["d"]->Owner()); }, {"a", "c"}},
        {"the disabled one back", [&] { s["e"]->SetEnabled(true); }, {"a", "c", "e"}},
        {"a sprite alone destroyed", [&] { SceneObject::Destroy(s["a"]); }, {"c", "e"}},
        {"the object back on", [&] { s["b"]->Owner()->SetActive(true); }, {"b", "c", "e"}},
        {"off and on, then a parent off",
         [&] {
             s["c"]->SetEnabled(false);
             s["c"]->SetEnabled(true);
             s["e"]->Owner()->SetParent(s["b"]->Owner());
             s["b"]->Owner()->SetActive(false);
         },
         {"c"}},
        {"the parent on, c destroyed while disabled",
         [&] {
             s["b"]->Owner()->SetActive(true);
             s["c"]->SetEnabled(false);
             SceneObject::Destroy(s["c"]->Owner());
         },
         {"b", "e"}},
        {"a new one",
         [&] {
             s["f"] = MakeSprite("f", {0, 0, 0}, "Default", 2);
         },
         {"b", "f", "e"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        // Asked at once (the destroyed ones are still there, going) and after the frame.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(Names(SpriteRenderer::Visible()), step.Expected);
            SpriteRenderer* top = SpriteRenderer::PickTopmost({0, 0});
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->Owner()->Name(), step.Expected.back());
            Frames(1);
            EXPECT_EQ(Null.Commands().size(), step.Expected.size());
        }
    }
}

// The layer a sprite is on can change after it was drawn, or its layer be added after: the
// order follows the layer as it is now.
TEST_F(SpriteRendererTest, ALayerChangeAfterDrawingReordersTheSprite) {
    SortingLayers::Add("Under Everything Test");  // above Default: the names say where they go
    SortingLayers::Add("Over Everything Test");
    MakeCamera();
    auto* a = MakeSprite("a", {0, 0, 0}, "Default");
    auto* b = MakeSprite("b", {0, 0, 0}, "Under Everything Test");
    auto* late = MakeSprite("late", {0, 0, 0}, "Layer Added Later Test", 1);
    Frames(1);
    EXPECT_EQ(Names(SpriteRenderer::Visible()), (std::vector<std::string>{"a", "late", "b"}));
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), b);
    a->SortingLayerName = "Over Everything Test";
    EXPECT_EQ(Names(SpriteRenderer::Visible()), (std::vector<std::string>{"late", "b", "a"}));
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), a);
    Frames(1);
    a->SortingLayerName = "Default";
    b->SortingLayerName = "No Such Layer Test";  // unknown: sorts as Default
    EXPECT_EQ(Names(SpriteRenderer::Visible()), (std::vector<std::string>{"a", "b", "late"}));
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), late);
    Frames(1);
    late->SortingOrder = -1;
    EXPECT_EQ(Names(SpriteRenderer::Visible()), (std::vector<std::string>{"late", "a", "b"}));
    Frames(1);
    // Its name unchanged, its layer now known: it goes on top.
    SortingLayers::Add("Layer Added Later Test");
    EXPECT_EQ(Names(SpriteRenderer::Visible()), (std::vector<std::string>{"a", "b", "late"}));
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), late);
    late->SortingLayerName = "Default";
    EXPECT_EQ(SpriteRenderer::PickTopmost({0, 0}), b);
}

}  // namespace
}  // namespace dv::test
