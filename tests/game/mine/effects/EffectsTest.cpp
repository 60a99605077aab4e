/*
 * Runs the mine's visual effects on small hand-built scenes and checks what they show while
 * playing and what they put back afterwards. A test builds objects, adds the effect component,
 * starts it, moves engine time on and reads the scene again. Most time checks sit just before and
 * just after a computed moment, so a changed duration shows as a failure. The jiggle tests share
 * one bounce manager and count the sequences of the global tween system. Coin templates have to be
 * registered before a burst plays, and some components need a frame for their Start before they
 * are used.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/mine/effects/BounceEffectManager.h"
#include "game/mine/effects/CoinBurstEffect.h"
#include "game/mine/effects/EffectManager.h"
#include "game/mine/effects/FlashMaterial.h"
#include "game/mine/effects/JiggleEffect.h"
#include "game/mine/effects/RockBreak.h"
#include "game/mine/effects/RockHitEffect.h"
#include "game/mine/effects/ShakePositionComponent.h"
#include "game/mine/ore/OreTemplates.h"
#include "tests/support/EngineFixture.h"

namespace deepvein::test {
namespace {

using EffectsTest = dv::test::EngineTest;

// A stone picture and an interface icon to jiggle, and the manager set to one short bounce
// (0.175 s in all).
struct Jigglers {
    dv::SpriteRenderer* Sprite;
    dv::Image* Image;
    BounceEffectManager* Manager;
};
// The stone and the icon are separate objects, so the manager can be asked about each one on its
// own.
Jigglers MakeJigglers() {
    Jigglers made{dv::SceneObject::Create("Stone")->AddComponent<dv::SpriteRenderer>(),
                  dv::SceneObject::Create("Icon")->AddComponent<dv::Image>(), BounceEffectManager::Instance()};
    // The settings belong to the shared manager, so they are set here and not taken as found. One
    // bounce lasts 0.25 x 0.7 = 0.175 s, and the tests choose their waiting times around that.
    made.Manager->SetBounceDuration(0.25f);
    made.Manager->SetBounceCount(1);
    return made;
}

TEST_F(EffectsTest, TheRockCracksAStageEveryFiveHitsAndIsWholeAfterThirty) {
    auto* rock = dv::SceneObject::Create("Rock");
    auto* animator = rock->AddComponent<dv::Animator>();
    // Each state gets a clip of its own name, so the state that is showing can be told by its
    // name's hash.
    for (const char* state :
         {"Idle", "Break_01", "Break_02", "Break_03", "Break_04", "Break_05", "Break_Last"})
        animator->AddState(state, dv::AnimationClip(state, 0.3f));
    auto* breaker = rock->AddComponent<RockBreak>();
    breaker->_animator = animator;
    // The animator is put into a broken state first. Otherwise the check for Idle would pass even
    // if Start did nothing.
    animator->Play("Break_03");
    Frames(1);  // Start puts it back to Idle
    const auto shows = [&] { return animator->GetCurrentAnimatorStateInfo(0).ShortNameHash; };
    EXPECT_EQ(shows(), dv::Animator::StringToHash("Idle"));
    struct Case {
        int Hit;
        const char* State;
    };
    // The rows take the first and last hits of several stages. Hits 1 to 5 show Break_01 and 26 to
    // 30 show Break_Last; hit 31 shows the whole rock again and hit 32 begins the next round.
    const Case cases[] = {{1, "Break_01"},    {5, "Break_01"},    {6, "Break_02"},  {10, "Break_02"},
                          {11, "Break_03"},   {16, "Break_04"},   {21, "Break_05"}, {25, "Break_05"},
                          {26, "Break_Last"}, {30, "Break_Last"}, {31, "Idle"},     {32, "Break_01"}};
    int hits = 0;
    for (const Case& c : cases) {
        // The hit count runs on from row to row, so the rows must stay in rising order. Going from
        // the row for 1 to the row for 5 adds four hits. No frame runs in between, so the state
        // must change within the hit itself.
        while (hits < c.Hit) {
            breaker->RockHit();
            ++hits;
        }
        EXPECT_EQ(shows(), dv::Animator::StringToHash(c.State)) << c.Hit;
    }
    // After 32 hits the rock is in the first stage of its second round, so the stage number has
    // started again and not gone on from the last one.
    EXPECT_EQ(breaker->currentBreakState, 1);
}

TEST_F(EffectsTest, BounceCountsBelowTwoCountAsOne) {
    BounceEffectManager* manager = BounceEffectManager::Instance();
    // Zero and a negative count are lifted to 1, while 1, 2 and 5 are kept as asked.
    for (auto [asked, kept] :
         {std::pair{0, 1}, std::pair{-3, 1}, std::pair{1, 1}, std::pair{2, 2}, std::pair{5, 5}}) {
        manager->SetBounceCount(asked);
        EXPECT_EQ(manager->_bounceCount, kept) << asked;
    }
}

TEST_F(EffectsTest, ASecondManagerGoesAtOnce) {
    // The first manager must exist before the stray is added, or there would be nothing for the
    // stray to give way to.
    BounceEffectManager* first = BounceEffectManager::Instance();
    auto* stray = dv::SceneObject::Create("Stray")->AddComponent<BounceEffectManager>();
    // No frame has run since the stray was added, so it must have marked itself for destruction
    // while being added.
    EXPECT_TRUE(stray->IsDestroying());
    EXPECT_EQ(BounceEffectManager::Instance(), first);
    EXPECT_EQ(first->Owner()->Name(), "BounceEffectManager");
}

TEST_F(EffectsTest, AJiggleShowsThePictureForItsLengthFlashesAndPutsEverythingBack) {
    auto* object = dv::SceneObject::Create("Stone");
    // A scale other than 1 shows that the pop multiplies the object's own scale: the peak is 2 x
    // 1.15 = 2.3, and the end must be 2 again.
    object->SetLocalScale({2, 2, 1});
    auto* sprite = object->AddComponent<dv::SpriteRenderer>();
    sprite->Image = OreTemplates::OrePieces().front();
    auto* jiggle = object->AddComponent<JiggleEffect>();
    // A rotation is asked for so that the final check for angle 0 has something to be put back.
    jiggle->_rotateAngle = 8;
    EXPECT_FALSE(sprite->Enabled());  // hidden until it plays
    jiggle->Play();
    EXPECT_TRUE(sprite->Enabled());
    TheEngine->RunFor(0.05);  // the pop: 0.2 x 0.25 s
    EXPECT_NEAR(object->LocalScale().X, 2 * 1.15f, 0.05f);
    // The flash is near its strongest, 0.8, at the same moment as the pop's peak.
    EXPECT_NEAR(FlashMaterial::On(object)->FlashAmount(), 0.8f, 0.05f);
    // Defaults: 0.25 x (0.2 + 2 x 0.15 + 0.2) = 0.175 s.
    TheEngine->RunFor(0.11);
    EXPECT_TRUE(sprite->Enabled());
    // The time is now 0.05 + 0.11 = 0.16 s, still short of the end at 0.175 s. This step takes it
    // to 0.19 s, just past the end.
    TheEngine->RunFor(0.03);
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_EQ(object->LocalScale(), (dv::Vector3{2, 2, 1}));
    EXPECT_EQ(object->LocalRotation(), 0);
    EXPECT_EQ(FlashMaterial::On(object)->FlashAmount(), 0);
    // The sequence is kept for its target, and a new jiggle plays after the last one ended.
    jiggle->Play();
    EXPECT_TRUE(sprite->Enabled());
}

TEST_F(EffectsTest, AFlashLaysTheWhiteSilhouetteOfWhatThePictureShowsNowMadeOncePerPicture) {
    auto* object = dv::SceneObject::Create("Miner");
    auto* sprite = object->AddComponent<dv::SpriteRenderer>();
    const auto pieces = OreTemplates::OrePieces();
    ASSERT_GE(pieces.size(), 2u);
    FlashMaterial* flash = FlashMaterial::On(object);
    // Shows a picture, flashes and returns the image on the overlay child, or null when there is
    // no overlay. The picture is set before the flash amount, because the overlay is expected to
    // match what is showing at the moment of the flash.
    const auto overlayShowing = [&](const std::shared_ptr<const dv::Sprite>& inPicture) {
        sprite->Image = inPicture;
        flash->SetFlashAmount(0.5f);
        dv::SceneObject* overlay = object->FindChild("Flash");
        return overlay ? overlay->GetComponent<dv::SpriteRenderer>()->Image : nullptr;
    };
    auto first = overlayShowing(pieces[0]);
    ASSERT_NE(first, nullptr);
    const dv::Texture& white = *first->Image;
    const dv::Texture& source = *pieces[0]->Image;
    // The silhouette must have the source's alpha at each pixel, so its outline and soft edges
    // match the picture.
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) {
            ASSERT_EQ(white.GetPixel(x, y).A, source.GetPixel(x, y).A) << x << "," << y;
            // Pixels with no alpha are left out of the colour check, as their colour cannot be
            // seen.
            if (source.GetPixel(x, y).A > 0) {
                ASSERT_EQ(white.GetPixel(x, y).R, 1.f) << x << "," << y;
            }
        }
    // A weak pointer watches the silhouette without keeping it alive. Once the test's own pointer
    // is reset, it can be locked only while something else still holds the image.
    const std::weak_ptr<const dv::Sprite> made = first;
    first.reset();
    const auto second = overlayShowing(pieces[1]);
    EXPECT_NE(second, made.lock()) << "the overlay follows the picture";
    // Back on the first picture (a walk cycle comes round): the same silhouette, not a new one.
    EXPECT_EQ(overlayShowing(pieces[0]), made.lock());
    // An expired weak pointer stays expired and locks to null. This check therefore shows that the
    // first silhouette was still held while the second picture was up, and that the comparisons
    // above were not made against null.
    EXPECT_NE(made.lock(), nullptr);
}

TEST_F(EffectsTest, ASpriteJiggleIgnoresARepeatAnImageJiggleRestarts) {
    const auto [sprite, image, manager] = MakeJigglers();
    dv::SceneObject* stone = sprite->Owner();
    dv::SceneObject* icon = image->Owner();
    manager->PlaySpriteJiggle(sprite);
    manager->PlayImageJiggle(image);
    TheEngine->RunFor(0.1);
    // Both repeats come at 0.1 s, while the first jiggles, which end at 0.175 s, are still
    // playing.
    manager->PlaySpriteJiggle(sprite);
    manager->PlayImageJiggle(image);
    TheEngine->RunFor(0.1);  // 0.2 s after the first, 0.1 s after the second
    // At 0.2 s the sprite is hidden, as its first jiggle ran out undisturbed; a restart would have
    // kept it showing until 0.275 s. The image did restart, so it is still visible here.
    EXPECT_FALSE(sprite->Enabled());
    EXPECT_FALSE(manager->IsJiggling(stone));
    EXPECT_TRUE(image->Enabled());
    EXPECT_TRUE(manager->IsJiggling(icon));
    // This reaches 0.3 s, past the restarted image's end at 0.275 s.
    TheEngine->RunFor(0.1);
    EXPECT_FALSE(image->Enabled());
}

// Every hit of a shaft jiggles its stone: a thousand jiggles must not leave a thousand finished
// sequences behind in the tween system (an hour of a grown mine piled up hundreds of megabytes).
TEST_F(EffectsTest, RepeatedJigglesKeepOneSequenceEach) {
    const auto [sprite, image, manager] = MakeJigglers();
    dv::SceneObject* stone = sprite->Owner();
    manager->PlaySpriteJiggle(sprite);
    manager->PlayImageJiggle(image);
    TheEngine->RunFor(0.3);
    // The count is taken after one full round and not before it, because a finished sequence may
    // be kept for its target. What must not happen is growth from there.
    const std::size_t afterOne = dv::Tweens::ActiveCount();
    for (int i = 0; i < 1000; ++i) {
        manager->PlaySpriteJiggle(sprite);
        manager->PlayImageJiggle(image);
        // Waiting 0.3 s lets both jiggles end at 0.175 s, so each round is a fresh play and not a
        // repeat the sprite would ignore.
        TheEngine->RunFor(0.3);
    }
    EXPECT_EQ(dv::Tweens::ActiveCount(), afterOne);
    // And each one still plays and puts the picture away.
    manager->PlaySpriteJiggle(sprite);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_TRUE(manager->IsJiggling(stone));
    TheEngine->RunFor(0.3);
    EXPECT_FALSE(sprite->Enabled());
}

TEST_F(EffectsTest, ACoinBurstStaggersItsCoinsAndEachArrivalSparkles) {
    // The burst finds its coin by template name, so the templates are registered before it plays.
    OreTemplates::Register();
    auto* counter = dv::SceneObject::Create("Coin Icon");
    // The counter's position is the coins' goal. It lies far from the burst's start, so arriving
    // there cannot be mistaken for staying put.
    counter->SetPosition({100, 800, 0});
    auto* sparkle = counter->AddComponent<dv::ParticleSystem>();
    auto* burstObject = dv::SceneObject::Create("Warehouse Coins");
    auto* burst = burstObject->AddComponent<CoinBurstEffect>();
    burst->_coinTemplate = OreTemplates::BURST_COIN;
    auto* manager = dv::SceneObject::Create("Effects")->AddComponent<EffectManager>();
    manager->_imgCoin = counter;
    manager->_coinEffect = sparkle;
    manager->_warehouseCoinBurstEffect = burst;
    Frames(1);  // Start hands the goal to the bursts
    EXPECT_EQ(burst->Goal(), (dv::Vector3{100, 800, 0}));
    EXPECT_EQ(manager->CoinPosition(), (dv::Vector2{100, 800}));

    manager->PlayWarehouseCoinBurstEffect({-50, -200});
    // This one is an assertion because the next line reaches for the fifth child. The coins exist
    // as soon as the burst is played, before their own starts.
    ASSERT_EQ(burstObject->ChildCount(), 5u);
    dv::SceneObject* last = burstObject->GetChild(4);
    EXPECT_EQ(last->Position(), (dv::Vector3{-50, -200, 0}));
    // At 0.09 s the fifth coin is still waiting; the next step, to 0.12 s, passes its start at 0.1
    // s.
    TheEngine->RunFor(0.09);
    EXPECT_EQ(last->LocalScale().X, 0);  // the fifth coin starts 4 x 0.025 = 0.1 s after the first
    EXPECT_GT(burstObject->GetChild(0)->LocalScale().X, 0);
    TheEngine->RunFor(0.03);
    EXPECT_GT(last->LocalScale().X, 0);
    EXPECT_FALSE(sparkle->IsPlaying());
    // 0.15 + 0.2 wait... the gather ends at 0.2 + 0.4 and the shrink 0.2 later.
    TheEngine->RunFor(0.6);
    // The time is 0.72 s. The first coin reached the goal at 0.6 s but shrinks until 0.8 s, so all
    // five still count as live.
    EXPECT_EQ(burst->LiveCoinCount(), 5);
    EXPECT_NEAR(burstObject->GetChild(0)->Position().Y, 800, 1);
    // This reaches 1.02 s. The last coin starts at 0.1 s and needs 0.8 s, so it is gone by 0.9 s.
    TheEngine->RunFor(0.3);
    EXPECT_EQ(burst->LiveCoinCount(), 0);
    EXPECT_TRUE(sparkle->IsPlaying());
}

TEST_F(EffectsTest, DestroyingABurstTakesItsCoinsAlong) {
    OreTemplates::Register();
    auto* holder = dv::SceneObject::Create("Holder");
    auto* burst = dv::SceneObject::Create("Coins", holder)->AddComponent<CoinBurstEffect>();
    burst->_coinTemplate = OreTemplates::BURST_COIN;
    burst->PlayCoinBurst({});
    dv::SceneObject* coin = burst->Owner()->GetChild(0);
    // The holder now has two children, the burst's object and this coin. The coin no longer hangs
    // under the burst, so the burst must keep track of it by other means than its child list.
    coin->SetParent(holder);  // even a coin moved elsewhere goes
    dv::SceneObject::Destroy(burst);
    // The frames let the destruction take effect before the children are counted.
    Frames(2);
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(EffectsTest, AShakeJoltsTheRootAndPutsItBackAfterAFifthOfASecond) {
    auto* camera = dv::SceneObject::Create("Camera");
    // The root starts away from the origin, so putting it back to zero instead of its own place
    // would fail.
    camera->SetLocalPosition({0, -400, -10});
    auto* shake = dv::SceneObject::Create("Shaker")->AddComponent<ShakePositionComponent>();
    shake->_root = camera;
    Frames(1);
    shake->ShakeMotion();
    bool moved = false;
    // A shake may pass through its resting place on a given frame, so one displaced frame among
    // the five is enough.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        moved = moved || !(camera->LocalPosition() == dv::Vector3{0, -400, -10});
    }
    EXPECT_TRUE(moved);
    // Five frames and another 0.2 s are together longer than the shake. The position is then
    // compared exactly, so no small offset may remain.
    TheEngine->RunFor(0.2);
    EXPECT_EQ(camera->LocalPosition(), (dv::Vector3{0, -400, -10}));
}

TEST_F(EffectsTest, AHitEffectHidesAtCreationAndAfterItsDuration) {
    auto* object = dv::SceneObject::Create("Hit");
    auto* particle = object->AddComponent<dv::ParticleSystem>();
    // The particle system's own length differs from the 0.5 s given to Co_Play, so hiding at half
    // a second must come from the argument.
    particle->Duration = 2;
    auto* effect = object->AddComponent<RockHitEffect>();
    effect->_uiParticle = particle;
    effect->_psDebris = particle;
    auto dust = std::make_shared<dv::Sprite>();
    // The dust is the second entry, and it is the one the particle system must show once the
    // effect plays.
    effect->_fxMaterialList = {std::make_shared<dv::Sprite>(), dust};
    EXPECT_FALSE(object->ActiveSelf());

    auto* shaft = dv::SceneObject::Create("Shaft")->AddComponent<dv::SpriteRenderer>();
    object->SetActive(true);
    // The routine runs on the shaft and not on the effect's own object, which gets switched off at
    // the end. The checks below run without a frame, so the routine's opening steps must happen
    // inside this call.
    shaft->StartRoutine(effect->Co_Play(0.5f));
    EXPECT_EQ(particle->Image, dust);
    EXPECT_FLOAT_EQ(effect->_duration, 0.5f);
    EXPECT_TRUE(particle->IsEmitting());
    // At 0.45 s the effect is still within its 0.5 s; the next step takes it to 0.55 s.
    TheEngine->RunFor(0.45);
    EXPECT_TRUE(object->ActiveSelf());
    TheEngine->RunFor(0.1);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace deepvein::test
