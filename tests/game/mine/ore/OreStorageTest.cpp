/*
 * Checks a pile of ore items from filling to emptying: where its slots lie, what happens at its
 * limit, and how taking from either end moves the rest. The items are borrowed from one shared
 * pool, so several tests read the pool's queued and lent counts before and after a change to the
 * pile. The later tests switch the physics mode of a whole pile, sway it as if carried, and let it
 * collapse through a global switch. Piles come from the fixture's MakePile, and its Fill leaves
 * each item fixed in its slot.
 */
#include "game/mine/ore/OreStorage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/mine/ore/OreDevSwitches.h"
#include "tests/game/mine/ore/OreFixture.h"

namespace deepvein::test {
namespace {

TEST_F(OreTest, SlotsFillRowsOfFourAroundTheStartAndRiseByARow) {
    // With four to a row and a spacing of 10, x is the start plus (index % 4 - 2) x 10 and y is
    // index / 4 x 10. Index 11 is column 3 of row 2, which gives 100 + 10 = 110 and 20.
    OreStorage* pile = MakePile("Pile", {100, 7, 3});
    struct Case {
        int Index;
        float X, Y;
    };
    // x from the start x, y from 0 (the start y is not added), z from the start.
    for (const Case& c : {Case{0, 80, 0}, Case{1, 90, 0}, Case{2, 100, 0}, Case{3, 110, 0}, Case{4, 80, 10},
                          Case{5, 90, 10}, Case{11, 110, 20}}) {
        const dv::Vector3 slot = pile->SlotPosition(c.Index);
        EXPECT_FLOAT_EQ(slot.X, c.X) << c.Index;
        EXPECT_FLOAT_EQ(slot.Y, c.Y) << c.Index;
        EXPECT_FLOAT_EQ(slot.Z, 3) << c.Index;
    }
    pile->_resourcesPerRow = 0;  // one endless row
    // With no row length nothing is taken off for half a row: 100 + 7 x 10 = 170.
    EXPECT_FLOAT_EQ(pile->SlotPosition(7).X, 170);
    EXPECT_FLOAT_EQ(pile->SlotPosition(7).Y, 0);
    pile->_resourcesPerRow = 3;  // an odd row leans left by its whole-number half
    // Index 4 is column 1 of row 1, and half of 3 is 1 in whole numbers, so x stays at 100 + (1 -
    // 1) x 10.
    EXPECT_FLOAT_EQ(pile->SlotPosition(4).X, 100);
    EXPECT_FLOAT_EQ(pile->SlotPosition(4).Y, 10);
}

TEST_F(OreTest, EnqueuedItemsTakeTheNextSlotAsTheirTarget) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, 5);
    ASSERT_EQ(pile->GetStackCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const dv::Vector3 target = pile->ItemAt(i)->TargetLocalPosition();
        EXPECT_EQ(target, pile->SlotPosition(i)) << i;
    }
    // The next free slot follows from the count, so with items in slots 0 to 4 it is slot 5.
    EXPECT_EQ(pile->CalculateStackLocalPosition(), pile->SlotPosition(5));
}

TEST_F(OreTest, AFullPileSendsTheItemBackToThePool) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, 52);
    ASSERT_TRUE(pile->IsFull());
    OreItem* extra = pile->CreateResource({}, 1);
    // Read after the extra item is lent, so it already counts as active and its return must move
    // exactly one from active to queued.
    const auto [queuedBefore, activeBefore] = Pool()->GetPoolInfo();
    pile->EnqueueResource(extra);
    EXPECT_EQ(pile->GetStackCount(), 52);
    EXPECT_FALSE(extra->Owner()->ActiveSelf());
    EXPECT_EQ(extra->Owner()->Parent(), Pool()->PoolRoot());
    EXPECT_EQ(Pool()->GetPoolInfo(), std::make_pair(queuedBefore + 1, activeBefore - 1));
    // A pile that is allowed more takes it again.
    pile->SetMaxResources(53);
    pile->EnqueueResource(pile->CreateResource({}, 1));
    EXPECT_EQ(pile->GetStackCount(), 53);
}

TEST_F(OreTest, TakingTheBottomItemClosesTheGapTakingTheTopDoesNot) {
    OreStorage* pile = MakePile("Pile", {0, 0, 0});
    Fill(pile, {1, 2, 3});
    OreItem* bottom = pile->ItemAt(0);
    OreItem* middle = pile->ItemAt(1);
    OreItem* top = pile->ItemAt(2);
    const int base = bottom->GetSortingOrder();  // the template's own order, before any restacking
    // Far from slot 0 at (-20, 0), so the item still has a way to go once the gap below it closes.
    middle->Owner()->SetLocalPosition({50, 50, 0});

    const auto [taken, slot] = pile->GetNextResource();
    EXPECT_EQ(taken, bottom);
    EXPECT_EQ(slot, pile->SlotPosition(0));
    ASSERT_EQ(pile->GetStackCount(), 2);
    EXPECT_EQ(pile->ItemAt(0), middle);
    EXPECT_EQ(middle->TargetLocalPosition(), pile->SlotPosition(0));
    EXPECT_EQ(top->TargetLocalPosition(), pile->SlotPosition(1));
    EXPECT_TRUE(middle->IsMovingToTarget());
    // The order above the template's own is the new index plus one, so restacking draws higher
    // items in front of lower ones.
    EXPECT_EQ(middle->GetSortingOrder(), base + 1);
    EXPECT_EQ(top->GetSortingOrder(), base + 2);

    const auto [latest, latestSlot] = pile->GetLatestResource();
    EXPECT_EQ(latest, top);
    EXPECT_EQ(latestSlot, pile->SlotPosition(1));
    // Nothing lay above the item taken, so the one below keeps its target.
    EXPECT_EQ(middle->TargetLocalPosition(), pile->SlotPosition(0));
    EXPECT_EQ(pile->GetStackCount(), 1);

    pile->GetNextResource();
    EXPECT_EQ(pile->GetNextResource().first, nullptr);
    EXPECT_EQ(pile->GetLatestResource().first, nullptr);
}

TEST_F(OreTest, ItemsDestroyedUnderThePileAreSkipped) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, {1, 2, 3});
    OreItem* bottom = pile->ItemAt(0);
    OreItem* top = pile->ItemAt(2);
    dv::SceneObject::Destroy(bottom->Owner());
    Frames(1);
    EXPECT_EQ(pile->GetStackCount(), 2);
    EXPECT_FALSE(pile->IsFull());
    // The destroyed bottom item had step 1, so the first live one has step 2. Taking it leaves
    // only the top item, whose destruction then empties the pile.
    EXPECT_EQ(pile->GetNextResource().first->Step, 2);
    dv::SceneObject::Destroy(top->Owner());
    Frames(1);
    EXPECT_EQ(pile->GetLatestResource().first, nullptr);
}

TEST_F(OreTest, StepsAreDrawnFromThePileAndSorted) {
    OreStorage* pile = MakePile("Pile");
    // An empty pile has no steps to draw from, so the result is empty however many are asked for.
    EXPECT_TRUE(pile->GetSteps(3).empty());
    Fill(pile, {2, 5, 2});
    const std::vector<int> three = pile->GetSteps(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_TRUE(std::is_sorted(three.begin(), three.end()));
    for (int step : three) EXPECT_TRUE(step == 2 || step == 5) << step;
    // Drawn with repetition, so many draws see both steps, and more steps than items come back.
    const std::vector<int> many = pile->GetSteps(60);
    ASSERT_EQ(many.size(), 60u);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
    // The list is sorted, so a 2 in front and a 5 at the back prove that both steps were drawn.
    EXPECT_EQ(many.front(), 2);
    EXPECT_EQ(many.back(), 5);
}

TEST_F(OreTest, EachPilePrimesThePoolOnceAndClearGivesEverythingBack) {
    OreStorage* first = MakePile("First");
    MakePile("Second");
    first->Initialize();  // a second Initialize of the same pile adds nothing
    // Two piles queue 100 items each; a repeated share would show up as 300.
    EXPECT_EQ(Pool()->GetPoolInfo(), std::make_pair(200, 0));
    Fill(first, 7);
    EXPECT_EQ(Pool()->GetPoolInfo(), std::make_pair(193, 7));
    first->Clear();
    EXPECT_EQ(first->GetStackCount(), 0);
    EXPECT_EQ(Pool()->GetPoolInfo(), std::make_pair(200, 0));
    EXPECT_EQ(first->CalculateStackLocalPosition(), first->SlotPosition(0));
}

TEST_F(OreTest, PhysicsModesReachEveryItemOfThePile) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, 3);
    pile->NormalPhysics();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pile->ItemAt(i)->_rigidbody->BodyType(), dv::EBodyType::Dynamic);
    pile->CollapsePhysics();
    // Normal mode is dynamic as well, so the gravity scale is what tells a collapse apart.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(pile->ItemAt(i)->_rigidbody->GravityScale, 120);
    pile->StaticPhysics();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pile->ItemAt(i)->_rigidbody->BodyType(), dv::EBodyType::Static);
}

TEST_F(OreTest, ACarriedPileSwaysHigherRowsMoreAndStopsFrozen) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, 9);  // rows 0, 1 and 2
    // Fill leaves the items fixed. Without this change the check for static bodies at the end
    // could pass even if stopping did nothing.
    pile->NormalPhysics();
    pile->StartShakeAnimation();
    ASSERT_TRUE(pile->IsSwaying());
    TheEngine->RunFor(0.5);
    const float bottom = pile->ItemAt(0)->Owner()->LocalRotation();
    const float top = pile->ItemAt(8)->Owner()->LocalRotation();
    // The ratio below divides by this angle, so the sway must not be caught upright.
    ASSERT_NE(bottom, 0);
    // Row 2 swings (0.2 x 2 + 1) times as far as row 0, the same way.
    EXPECT_NEAR(top / bottom, 1.4f, 1e-4f);
    EXPECT_LE(std::fabs(bottom), 30.f);
    const dv::Vector3 slot = pile->SlotPosition(8);
    const dv::Vector3 at = pile->ItemAt(8)->Owner()->LocalPosition();
    // The sideways shift follows the item's own tilt: at 30 degrees it would be 0.8 x 0.5 = 0.4
    // units.
    EXPECT_NEAR(at.X, slot.X + 2 * 0.4f * std::sin(top * dv::Mathf::DEG_TO_RAD), 1e-3f);
    EXPECT_GE(at.Y, slot.Y);
    // The lift stays between zero and 0.205 units, so a swaying item never dips below its slot.
    EXPECT_LE(at.Y, slot.Y + 0.41f * 0.5f + 1e-4f);

    pile->StopShakeAnimation();
    EXPECT_FALSE(pile->IsSwaying());
    const float stopped = pile->ItemAt(8)->Owner()->LocalRotation();
    TheEngine->RunFor(0.2);
    EXPECT_EQ(pile->ItemAt(8)->Owner()->LocalRotation(), stopped);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(pile->ItemAt(i)->_rigidbody->BodyType(), dv::EBodyType::Static);
}

TEST_F(OreTest, TheCollapseSwitchTurnsTheNextSwayIntoACollapse) {
    OreStorage* pile = MakePile("Pile");
    Fill(pile, 4);
    const float startY = pile->ItemAt(3)->Owner()->Position().Y;
    OreDevSwitches::Current().IsCollapse = true;
    pile->StartShakeAnimation();
    // Starting the sway uses the switch up, so one setting causes one collapse.
    EXPECT_FALSE(OreDevSwitches::Current().IsCollapse);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(pile->ItemAt(i)->_rigidbody->GravityScale, 120);
    TheEngine->RunFor(0.2);
    EXPECT_LT(pile->ItemAt(3)->Owner()->Position().Y, startY - 10);  // nothing holds it: it falls
    EXPECT_EQ(pile->ItemAt(3)->Owner()->LocalRotation(), 0);         // and is not swayed
    // A failed EXPECT does not end the test, so this still turns the global switch off if the
    // start did not.
    OreDevSwitches::Current().IsCollapse = false;
}

}  // namespace
}  // namespace deepvein::test
