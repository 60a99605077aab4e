// The reward box: a swing shows it by chance, one in the whole mine, with three loads of
// the shaft's capacity; a tap opens it and pays that reward once, before any new box.
#include "game/mine/facilities/TrasureBoxEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"

#include "tests/game/mine/scene/MineSceneFixture.h"

namespace deepvein {
namespace {

class RewardBoxTest : public test::MineSceneTest {
protected:
    void OpenWithBoxes(int inShafts) {
        Statics(test::Row{}, test::Row{}, test::Row{});
        SaveShafts(inShafts);
        OpenMine();
        Shaft::SetRewardBox(false);  // the fixture keeps boxes away; these tests want them
    }
    TrasureBoxEffect* Box(int inStep) { return ShaftAt(inStep)->_trasureBoxEffect.Get(); }
    // Swings at the shaft until its box shows; false when a thousand swings showed none.
    bool SwingUntilBox(int inStep) {
        for (int swing = 0; swing < 1000; ++swing) {
            ShaftAt(inStep)->CheckForReward();
            if (Box(inStep)->IsWaiting()) return true;
        }
        return false;
    }
    BigNumber Gold() { return Facade()->GetCurrentGold(); }
};

TEST_F(RewardBoxTest, ATappedBoxPaysTheRewardItShowedOnceThoughSwingsComeWhileItOpens) {
    OpenWithBoxes(1);
    ASSERT_TRUE(SwingUntilBox(1));
    const BigNumber reward = Box(1)->Reward();
    EXPECT_EQ(reward, BigNumber(300)) << "three loads of the row's capacity of 100";
    const BigNumber before = Gold();
    Box(1)->Open();
    // Swings go on while "Open" plays: none shows a box over the reward not yet paid.
    int frames = 0;
    while (Box(1)->IsOpening() && frames++ < 600) {
        for (int swing = 0; swing < 5; ++swing) ShaftAt(1)->CheckForReward();
        EXPECT_FALSE(Box(1)->IsWaiting());
        EXPECT_TRUE(Shaft::IsRewardBox());
        Frames(1);
    }
    ASSERT_FALSE(Box(1)->IsOpening()) << "the box was never put away";
    EXPECT_EQ(Gold(), before + reward);
    EXPECT_FALSE(Shaft::IsRewardBox());
    Frames(120);
    EXPECT_EQ(Gold(), before + reward) << "paid once";
    // Paid, the mine may show the next box.
    EXPECT_TRUE(SwingUntilBox(1));

    // A quit saves the reward; the next launch has it, and no box to open again.
    const BigNumber atQuit = Gold();
    dv::Application::Quit();
    Frames(1);
    NextStart();
    EXPECT_EQ(Gold(), atQuit);
    EXPECT_GE(Gold(), before + reward);
}

TEST_F(RewardBoxTest, ABoxShownWhileTheLastOneFinishesOpeningStays) {
    OpenWithBoxes(1);
    ASSERT_TRUE(SwingUntilBox(1));
    Box(1)->Open();
    while (Box(1)->IsOpening()) Frames(1);
    // The reward is paid and the clip still plays: a swing now shows the next box at once.
    ASSERT_TRUE(SwingUntilBox(1));
    const BigNumber next = Box(1)->Reward();
    Frames(120);
    EXPECT_TRUE(Box(1)->IsWaiting()) << "the old clip's end put the new box away";
    EXPECT_TRUE(Box(1)->Owner()->ActiveSelf());
    EXPECT_EQ(Box(1)->Reward(), next);
}

TEST_F(RewardBoxTest, OneBoxShowsInTheWholeMine) {
    OpenWithBoxes(2);
    ASSERT_TRUE(SwingUntilBox(1));
    for (int swing = 0; swing < 200; ++swing) ShaftAt(2)->CheckForReward();
    EXPECT_FALSE(Box(2)->IsWaiting());
}

TEST_F(RewardBoxTest, ASwingShowsABoxOnceInFourTimes) {
    OpenWithBoxes(1);
    int shown = 0;
    constexpr int SWINGS = 4000;
    for (int swing = 0; swing < SWINGS; ++swing) {
        ShaftAt(1)->CheckForReward();
        if (!Box(1)->IsWaiting()) continue;
        ++shown;
        Box(1)->Open();
        Box(1)->EndRewards();  // paid and put away at once, so the next swing may show one
    }
    EXPECT_NEAR(static_cast<double>(shown) / SWINGS, 0.25, 0.03);
}

TEST_F(RewardBoxTest, ABoxTappedAndGoneBeforeItsRewardMomentStillPaysOnce) {
    OpenWithBoxes(1);
    ASSERT_TRUE(SwingUntilBox(1));
    const BigNumber reward = Box(1)->Reward();
    const BigNumber before = Gold();
    Box(1)->Open();
    dv::SceneObject::Destroy(ShaftAt(1)->Owner());
    Frames(3);
    EXPECT_EQ(Gold(), before + reward);
    EXPECT_FALSE(Shaft::IsRewardBox()) << "the next shaft may show a box";
}

}  // namespace
}  // namespace deepvein
