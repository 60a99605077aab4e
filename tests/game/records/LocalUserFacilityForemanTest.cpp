/*
 * Walks a foreman through boost and cooldown: activation stamps a wall-clock time, and the active
 * state and the remaining seconds are then read back as time moves on. The fixture makes the wall
 * clock a fixed start plus the engine's game time, so setting one number moves both. Two tests
 * shift the start instead, which imitates a device clock set back in the middle of a boost or a
 * cooldown. The closing tests check the factor a boost gives a miner, the constant tables, and the
 * way modifiers combine.
 */
#include "game/records/LocalUserFacilityForeman.h"

#include <gtest/gtest.h>

#include "tests/game/records/SimulatedWallClock.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// Wall is a member, so it is destroyed before the EngineTest base and hands the previous clock
// source back after each test.
class ForemanTest : public dv::test::EngineTest {
protected:
    // Sets the game clock as if that much game time had passed since start; the wall clock
    // the foremen are stamped with runs with it from T0.
    void ClockAt(double inSeconds) { TheEngine->MutableClock().GameTime = inSeconds; }
    // A whole number of seconds, so T0 plus the halves and quarters used below is exact in a
    // double and the stamps can be compared with EXPECT_EQ.
    static constexpr double T0 = test::SimulatedWallClock::DEFAULT_START;
    test::SimulatedWallClock Wall{T0};
};

TEST_F(ForemanTest, NewForemanIsReadyAtOnce) {
    ClockAt(100);
    LocalUserFacilityForeman junior(1, FacilityType::Shaft, 1, EForemanRank::Junior,
                                    EForemanBoostType::MiningSpeedBoost, 1);
    EXPECT_EQ(junior.GetKey(), "1_1_1");
    // Zero stands for no boost so far. Against a wall clock near 1.8 billion seconds even the
    // longest cooldown, 3000 s, would be long over.
    EXPECT_EQ(junior.LastDeactivationTime, 0);
    EXPECT_TRUE(junior.CanActivate()) << "hired, it need not wait a cooldown it never had";
    EXPECT_FALSE(junior.IsOnCooldown());
    EXPECT_EQ(junior.GetRemainingCooldown(), 0);
    junior.Activate();
    EXPECT_TRUE(junior.IsActive());
    EXPECT_EQ(junior.LastActivationTime, T0 + 100);
}

TEST_F(ForemanTest, AJuniorWaitsAFullCooldownAfterItsBoost) {
    LocalUserFacilityForeman junior(1, FacilityType::Shaft, 1, EForemanRank::Junior,
                                    EForemanBoostType::MiningSpeedBoost, 1);
    // Together the two stamps describe a finished boost, begun 60 s before T0 and ended at T0. At
    // game time 100 the junior's 300 s cooldown therefore has 200 s left.
    junior.LastActivationTime = T0 - 60;
    junior.LastDeactivationTime = T0;  // its last boost ended at the game clock's 0
    ClockAt(100);
    EXPECT_FALSE(junior.CanActivate());
    EXPECT_TRUE(junior.IsOnCooldown());
    EXPECT_FLOAT_EQ(junior.GetRemainingCooldown(), 200);
    junior.Activate();
    EXPECT_FALSE(junior.IsActive()) << "activation before 300 s does nothing";
    ClockAt(299.9);
    EXPECT_FALSE(junior.CanActivate());
    // The end of the cooldown is inclusive: 299.9 s is still too early, exactly 300 s is enough.
    ClockAt(300);
    EXPECT_TRUE(junior.CanActivate());
    EXPECT_FALSE(junior.IsOnCooldown());
    EXPECT_EQ(junior.GetRemainingCooldown(), 0);
}

TEST_F(ForemanTest, ExecutiveCycleOnTheWallClock) {
    LocalUserFacilityForeman exec(1, FacilityType::Elevator, 1, EForemanRank::Executive,
                                  EForemanBoostType::WalkingSpeedBoost, 3);
    // A whole cooldown before the activation at 1000 s has passed since its last boost.
    exec.LastDeactivationTime = T0 - 2000;
    ClockAt(1000);
    exec.Activate();
    ASSERT_TRUE(exec.IsActive());
    EXPECT_EQ(exec.LastActivationTime, T0 + 1000);
    EXPECT_FLOAT_EQ(exec.GetRemainingDuration(), 600);
    EXPECT_EQ(exec.GetRemainingCooldown(), 0) << "no cooldown while active";
    EXPECT_FALSE(exec.CanActivate());
    EXPECT_FALSE(exec.IsOnCooldown());

    // Half a second before 1000 + 600, Update must leave the boost running.
    ClockAt(1599.5);
    exec.Update();
    EXPECT_TRUE(exec.IsActive());
    EXPECT_FLOAT_EQ(exec.GetRemainingDuration(), 0.5f);

    ClockAt(1600);
    exec.Update();
    exec.Update();  // twice in a frame: harmless
    EXPECT_FALSE(exec.IsActive());
    EXPECT_EQ(exec.LastDeactivationTime, T0 + 1600);
    EXPECT_EQ(exec.GetRemainingDuration(), 0);
    EXPECT_FLOAT_EQ(exec.GetRemainingCooldown(), 3000);
    EXPECT_TRUE(exec.IsOnCooldown());

    // The cooldown counts from 1600 for 3000 s, so at 4599 the attempt is ignored and 4600 is the
    // first moment that works.
    ClockAt(4599);
    exec.Activate();
    EXPECT_FALSE(exec.IsActive());
    ClockAt(4600);
    EXPECT_TRUE(exec.CanActivate());
    exec.Activate();
    EXPECT_TRUE(exec.IsActive());
    EXPECT_EQ(exec.LastActivationTime, T0 + 4600);
}

TEST_F(ForemanTest, ALateUpdateStampsTheMomentTheBoostEnded) {
    // Frames of 0.25 s with a time scale of 100 (25 game seconds each): the boost is over
    // at 1080 s, whichever frame notices it, and the cooldown counts from there.
    LocalUserFacilityForeman senior(1, FacilityType::Shaft, 2, EForemanRank::Senior,
                                    EForemanBoostType::LoadExpansion, 1);
    // From 900 the frames land on 925, 950 and so on to 1075 and 1100. None of them hits 1080, so
    // the end has to be worked out from the start stamp and the duration.
    Clock->SetStep(0.25);
    dv::Time::SetTimeScale(100);
    ClockAt(900);
    senior.Activate();
    ASSERT_TRUE(senior.IsActive());
    while (senior.IsActive()) {
        Frames(1);
        senior.Update();
    }
    EXPECT_DOUBLE_EQ(dv::Time::GameTime(), 1100) << "the first frame past the end";
    EXPECT_EQ(senior.LastDeactivationTime, T0 + 1080);
    // The cooldown of 900 s from 1080 ends at 1980, which leaves 880 at 1100. Counted from the
    // frame that noticed the end, it would be 900.
    EXPECT_FLOAT_EQ(senior.GetRemainingCooldown(), 880);
}

TEST_F(ForemanTest, DeactivateEndsABoostAtOnce) {
    LocalUserFacilityForeman f(2, FacilityType::Warehouse, 1, EForemanRank::Junior,
                               EForemanBoostType::CostReduction, 1);
    ClockAt(300);
    // A stamp written here would start a cooldown, and the Activate that follows would then do
    // nothing.
    f.Deactivate();
    EXPECT_EQ(f.LastDeactivationTime, 0) << "an inactive foreman is left alone";
    f.Activate();
    ClockAt(310);
    f.Deactivate();
    EXPECT_FALSE(f.IsActive());
    // Ended by hand, the boost is stamped with the moment of the call, and the junior's full 300 s
    // cooldown starts there.
    EXPECT_EQ(f.LastDeactivationTime, T0 + 310);
    EXPECT_FLOAT_EQ(f.GetRemainingCooldown(), 300);
}

TEST_F(ForemanTest, AnOldSavesGameClockReadingsReadAsReady) {
    // Saves made before the stamps were wall-clock times hold small game-clock readings.
    struct Case {
        double Activation, Deactivation;
    };
    // In {7800, 0} and {5e8, 4e8} the activation is the later stamp, the shape of a boost still
    // running. Both lie over a billion seconds before T0, so they must read as finished all the
    // same.
    const Case cases[] = {{0, 0}, {7200, 7800}, {7800, 0}, {0, 12.5}, {5e8, 4e8}};
    ClockAt(5);
    for (const Case& c : cases) {
        LocalUserFacilityForeman f(1, FacilityType::Shaft, 1, EForemanRank::Executive,
                                   EForemanBoostType::MiningSpeedBoost, 1);
        f.LastActivationTime = c.Activation;
        f.LastDeactivationTime = c.Deactivation;
        EXPECT_FALSE(f.IsActive()) << c.Activation << " / " << c.Deactivation;
        EXPECT_TRUE(f.CanActivate()) << c.Activation << " / " << c.Deactivation;
        EXPECT_EQ(f.GetRemainingCooldown(), 0);
        EXPECT_EQ(f.GetRemainingDuration(), 0);
    }
}

TEST_F(ForemanTest, AClockSetBackCannotStretchABoostOrACooldown) {
    LocalUserFacilityForeman f(1, FacilityType::Shaft, 1, EForemanRank::Senior,
                               EForemanBoostType::WalkingSpeedBoost, 1);
    ClockAt(1000);
    f.Activate();
    // The activation stamp now lies 86400 s ahead of the clock, so the elapsed time comes out
    // negative. Unlimited, the remaining time would read 180 + 86400.
    Wall.SetStart(T0 - 86400);  // the device clock goes back a day
    EXPECT_TRUE(f.IsActive());
    EXPECT_FLOAT_EQ(f.GetRemainingDuration(), 180) << "never more than the rank's duration";
    f.Update();
    EXPECT_EQ(f.LastActivationTime, T0 - 86400 + 1000) << "the stamp follows the clock back";
    // With the stamp moved back by Update, the boost ends at game time 1000 + 180 as if the clock
    // had been left alone.
    ClockAt(1180);
    f.Update();
    EXPECT_FALSE(f.IsActive()) << "the boost lasts its 180 s on the clock as it now reads";
    EXPECT_FLOAT_EQ(f.GetRemainingCooldown(), 900);

    Wall.SetStart(T0 - 2 * 86400);
    EXPECT_FLOAT_EQ(f.GetRemainingCooldown(), 900) << "never more than the rank's cooldown";
    // The cooldown's stamp is brought back in the same way. This happens at game time 1180, so the
    // 900 s run out at 2080.
    f.Update();
    ClockAt(2080);
    EXPECT_TRUE(f.CanActivate()) << "900 s after the clock went back again";
}

TEST_F(ForemanTest, AClockSetBackKeepsTheBoostsAndTheCooldownsRemainingTime) {
    LocalUserFacilityForeman f(1, FacilityType::Shaft, 1, EForemanRank::Senior,
                               EForemanBoostType::WalkingSpeedBoost, 1);
    ClockAt(1000);
    f.Activate();
    struct Step {
        double GameTime;   // the wall clock runs with it from wherever it was last set
        double SetBackBy;  // the device clock then goes back this far
        float Remaining;   // boost seconds left, before and after the frame's Update
    };
    // Adds up the set-backs, since each one starts from wherever the clock was last put. After the
    // loop it is T0 - 90010, and the cooldown check below goes back another day from there.
    double start = T0;
    // The boost runs from 1000 to 1180, so the remaining time is 1180 less the step's game time:
    // 120 at 1060, 80 at 1100, 30 at 1150. The set-backs range from a day down to 10 s, and the
    // last step has none.
    for (Step s : {Step{1060, 3600, 120}, Step{1100, 86400, 80}, Step{1100, 10, 80}, Step{1150, 0, 30}}) {
        ClockAt(s.GameTime);
        // Shows the foreman the clock just before the set-back. The remaining time is then read
        // both before and after the next Update, because a frame may ask for it ahead of that
        // call.
        f.Update();
        start -= s.SetBackBy;
        Wall.SetStart(start);
        EXPECT_FLOAT_EQ(f.GetRemainingDuration(), s.Remaining) << "at " << s.GameTime << ", before Update";
        f.Update();
        EXPECT_FLOAT_EQ(f.GetRemainingDuration(), s.Remaining) << "at " << s.GameTime << ", after Update";
    }
    ClockAt(1180);
    f.Update();
    EXPECT_FALSE(f.IsActive()) << "180 s of boost in all, however the clock went";
    // The boost ended at 1180, so 300 of the 900 cooldown seconds are used up here.
    ClockAt(1480);
    f.Update();
    EXPECT_FLOAT_EQ(f.GetRemainingCooldown(), 600);
    Wall.SetStart(start - 86400);
    f.Update();
    EXPECT_FLOAT_EQ(f.GetRemainingCooldown(), 600) << "a set-back neither ends nor restarts the cooldown";
    ClockAt(2080);
    EXPECT_TRUE(f.CanActivate());
}

TEST_F(ForemanTest, MinerModifierRaisesOnlyTheBoostedMultiplier) {
    struct Case {
        EForemanRank Rank;
        EForemanBoostType Type;
        LocalMinerModifier Expected;
    };
    // Leaves the cost factor at its default, so the comparisons also require that it stays 1.
    auto with = [](float inWalk, float inMine, float inLoad) {
        LocalMinerModifier m;
        m.WalkingSpeedMultiplier = inWalk;
        m.MiningSpeedMultiplier = inMine;
        m.LoadCapacityMultiplier = inLoad;
        return m;
    };
    // The last three types have no walking, mining or load factor to raise, so the modifier stays
    // at 1 throughout even while their boost is active.
    const Case cases[] = {
        {EForemanRank::Senior, EForemanBoostType::LoadExpansion, with(1, 1, 5)},
        {EForemanRank::Executive, EForemanBoostType::WalkingSpeedBoost, with(7, 1, 1)},
        {EForemanRank::Junior, EForemanBoostType::MiningSpeedBoost, with(1, 3, 1)},
        {EForemanRank::Executive, EForemanBoostType::CostReduction, with(1, 1, 1)},
        {EForemanRank::Senior, EForemanBoostType::LoadingSpeedBoost, with(1, 1, 1)},
        {EForemanRank::Junior, EForemanBoostType::MovementSpeedBoost, with(1, 1, 1)},
    };
    ClockAt(10000);
    for (const Case& c : cases) {
        LocalUserFacilityForeman f(1, FacilityType::Shaft, 1, c.Rank, c.Type, 1);
        EXPECT_EQ(f.GetMinerModifier(), LocalMinerModifier()) << "inactive: all 1";
        f.Activate();
        ASSERT_TRUE(f.IsActive());
        EXPECT_EQ(f.GetMinerModifier(), c.Expected) << static_cast<int>(c.Type);
    }
}

TEST(ForemanConstantsTest, EveryPairHasItsFactor) {
    EXPECT_EQ(ForemanConstants::EffectDuration().at(EForemanRank::Senior), 180);
    EXPECT_EQ(ForemanConstants::Cooldown().at(EForemanRank::Executive), 3000);
    // Three ranks times six boost types; at() would throw for a missing pair.
    EXPECT_EQ(ForemanConstants::BoostMultiplier().size(), 18u);
    EXPECT_EQ(ForemanConstants::BoostMultiplier().at(
                  {EForemanRank::Executive, EForemanBoostType::LoadingSpeedBoost}),
              8);
    // A cost factor lies below 1, unlike the speed factors checked around it, because it is
    // multiplied in just as they are.
    EXPECT_EQ(
        ForemanConstants::BoostMultiplier().at({EForemanRank::Junior, EForemanBoostType::CostReduction}),
        0.4f);
    EXPECT_EQ(
        ForemanConstants::BoostMultiplier().at({EForemanRank::Senior, EForemanBoostType::MovementSpeedBoost}),
        4);
}

TEST(LocalMinerModifierTest, CombineMultipliesFieldByField) {
    // An empty list gives the neutral modifier, so a miner without foremen needs no special case.
    EXPECT_EQ(LocalMinerModifier::Combine({}), LocalMinerModifier());
    LocalMinerModifier a, b;
    a.WalkingSpeedMultiplier = 3;
    a.LoadCapacityMultiplier = 2;
    b.WalkingSpeedMultiplier = 0.5f;
    b.CostReductionMultiplier = 0.4f;
    const LocalMinerModifier c = LocalMinerModifier::Combine({a, b});
    // 3 * 0.5; a field that one side leaves at 1 keeps the other side's value.
    EXPECT_EQ(c.WalkingSpeedMultiplier, 1.5f);
    EXPECT_EQ(c.MiningSpeedMultiplier, 1);
    EXPECT_EQ(c.LoadCapacityMultiplier, 2);
    EXPECT_EQ(c.CostReductionMultiplier, 0.4f);
}

}  // namespace
}  // namespace deepvein
