// Off-screen sprites are switched off ten times a second; the boundary stays visible.
#include "game/mine/camera/CameraCullingManager.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

namespace deepvein {
namespace {

using dv::SceneObject;

class CameraCullingManagerTest : public dv::test::RenderTest {
protected:
    void SetUp() override {
        // Half-height 640 (the base size): margin 100; the view is 1280 tall and 720 wide.
        Camera = MakeCamera({0, -1000, -10}, 640);
        Culling = CameraCullingManager::Instance();
    }
    dv::SpriteRenderer* Sprite(dv::Vector2 inAt) {
        auto* o = SceneObject::Create("Sprite");
        o->SetPosition({inAt.X, inAt.Y, 0});
        auto* r = o->AddComponent<dv::SpriteRenderer>();
        Culling->AddSprite(r);
        return r;
    }
    dv::Camera* Camera = nullptr;
    CameraCullingManager* Culling = nullptr;
};

TEST_F(CameraCullingManagerTest, VisibleUpToHalfTheViewPlusTheMargin) {
    struct Case {
        dv::Vector2 Offset;
        bool Visible;
    };
    const Case cases[] = {
        {{0, 740}, true}, {{0, -740}, true}, {{0, 740.5f}, false}, {{0, -741}, false},
        {{460, 0}, true}, {{-460, 0}, true}, {{461, 0}, false},    {{460, 740}, true},
    };
    std::vector<dv::SpriteRenderer*> sprites;
    for (const auto& c : cases) sprites.push_back(Sprite({c.Offset.X, -1000 + c.Offset.Y}));
    Frames(7);  // a pass is due after 0.1 s
    for (std::size_t i = 0; i < sprites.size(); ++i)
        EXPECT_EQ(sprites[i]->Enabled(), cases[i].Visible) << cases[i].Offset.X << ", " << cases[i].Offset.Y;
    EXPECT_FLOAT_EQ(Culling->ExtraMargin(), 100);

    // The camera comes near: the hidden ones show again at the next pass.
    Camera->Owner()->SetPosition({0, -900, -10});
    Frames(7);
    EXPECT_TRUE(sprites[2]->Enabled());
    EXPECT_FALSE(sprites[1]->Enabled());
}

TEST_F(CameraCullingManagerTest, TheMarginGrowsWithTheCameraSize) {
    Camera->OrthographicSize = 1280;  // twice the base: margin 200
    auto* inside = Sprite({0, -1000 + 1280 + 200});
    auto* outside = Sprite({0, -1000 + 1280 + 201});
    Frames(7);
    EXPECT_FLOAT_EQ(Culling->ExtraMargin(), 200);
    EXPECT_TRUE(inside->Enabled());
    EXPECT_FALSE(outside->Enabled());
}

TEST_F(CameraCullingManagerTest, PassesRunOnlyEveryTenthOfASecond) {
    auto* far = Sprite({0, 5000});
    Frames(5);  // 0.083 s
    EXPECT_TRUE(far->Enabled());
    Frames(2);
    EXPECT_FALSE(far->Enabled());
    far->SetEnabled(true);  // someone shows it: it stays until the next pass
    Frames(3);
    EXPECT_TRUE(far->Enabled());
    Frames(4);
    EXPECT_FALSE(far->Enabled());
}

// A sprite placed between passes is judged where it is at once, by the same bounds.
TEST_F(CameraCullingManagerTest, ARefreshedSpriteIsShownOrHiddenAtOnce) {
    Frames(7);
    auto* moved = Sprite({0, -1000});
    Frames(1);
    moved->Owner()->SetPosition({0, -1000 + 741, 0});
    Culling->Refresh(moved);
    EXPECT_FALSE(moved->Enabled());
    moved->Owner()->SetPosition({0, -1000 + 740, 0});
    Culling->Refresh(moved);
    EXPECT_TRUE(moved->Enabled());
    Culling->Refresh(nullptr);
}

// Frames no one watches show nothing: every sprite goes at the next pass, one added later at once,
// a refreshed one stays hidden, and listeners hear of it; watched again, the view decides.
TEST_F(CameraCullingManagerTest, UnwatchedFramesHideEverySprite) {
    auto* seen = Sprite({0, -1000});
    std::vector<bool> heard;
    auto* told = SceneObject::Create("Told")->AddComponent<dv::SpriteRenderer>();
    told->Owner()->SetPosition({0, -1000, 0});
    Culling->AddSprite(told, [&heard](bool inSeen) { heard.push_back(inSeen); });
    Frames(7);
    ASSERT_TRUE(seen->Enabled());
    dv::Screen::SetWatched(false);
    Frames(7);
    EXPECT_FALSE(seen->Enabled());
    EXPECT_FALSE(told->Enabled());
    auto* late = Sprite({0, -1000});
    EXPECT_FALSE(late->Enabled()) << "added while no one watches";
    seen->SetEnabled(true);
    Culling->Refresh(seen);
    EXPECT_FALSE(seen->Enabled());
    dv::Screen::SetWatched(true);
    Frames(7);
    EXPECT_TRUE(seen->Enabled());
    EXPECT_TRUE(late->Enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(CameraCullingManagerTest, AbsentDuplicateAndDestroyedSpritesAreHandled) {
    auto* a = Sprite({0, -1000});
    Culling->AddSprite(a);
    Culling->AddSprite(nullptr);
    EXPECT_EQ(Culling->ManagedCount(), 1u);
    auto* b = Sprite({0, 9000});
    SceneObject::Destroy(b->Owner());
    Frames(7);  // the destroyed one is skipped, not touched
    EXPECT_EQ(Culling->ManagedCount(), 1u);
    EXPECT_TRUE(a->Enabled());
}

}  // namespace
}  // namespace deepvein
